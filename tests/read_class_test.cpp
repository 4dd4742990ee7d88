#include "read_class.h"

#include <gtest/gtest.h>

#include <istream>
#include <list>
#include <locale>
#include <sstream>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "diagnostics.h"
#include "record_testing.h"
#include "scripted_source.h"

namespace {

std::string diagnostics_of(const Class_reading& reading) {
  std::ostringstream err;
  write_reading_diagnostics(err, reading);
  return err.str();
}

// A class, and the diagnostics it must give.
struct Diagnosis_case {
  std::string input;
  std::string err;
};

void expect_diagnoses(const std::vector<Diagnosis_case>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    std::istringstream in(c.input);
    EXPECT_EQ(diagnostics_of(read_class(in)), c.err);
  }
}

const std::string ignored =
    "; this record and the rest of the input were ignored\n";

TEST(ReadClass, SaysWhereAGradeIsReadFromAWordThatGoesOn) {
  const std::string warning = "failing-students: line 1: warning: ";
  expect_diagnoses({
      {"Ann 50 50 1,5 1 1 1\n",
       warning + "'1,5' was read as '1' followed by ',5'\n"},
      {"Ann 50 50 1.2.3.4 5\n",
       warning + "'1.2.3.4' was read as '1.2' followed by '.3.4'\n"},
      {"Ann 50 50 0x10 1 1 1\nBo 5-3 50 -5x 1 1 1\nCy 50 50 12e3x 1 1 1\n",
       warning + "'0x10' was read as '0' followed by 'x10'\n" +
           "failing-students: line 2: warning: '5-3' was read as '5' "
           "followed by '-3'\n"
           "failing-students: line 2: warning: '-5x' was read as '-5' "
           "followed by 'x'\n"
           "failing-students: line 3: warning: '12e3x' was read as '12e3' "
           "followed by 'x'\n"},
      {"Ann 90 80 70 3rd 60 50 40\n",
       warning + "'3rd' was read as '3' followed by 'rd'\n"},
      {"Cy 1 1 1\nAnn 5x yy\n",
       "failing-students: line 2: warning: '5x' was read as '5' followed by "
       "'x'\nfailing-students: line 2: Ann: the midterm or final grade is "
       "missing or not a number" +
           ignored},
      {"Ann 50 50 5-\n",
       warning + "'5-' was read as '5' followed by '-'\n" +
           "failing-students: line 1: Ann: a homework grade is not a number" +
           ignored},
      {"Ann 50 50 5x", warning + "'5x' was read as '5' followed by 'x'\n" +
                           "failing-students: line 1: x: the midterm or "
                           "final grade is missing or not a number" +
                           ignored},
      {"Ann 50 50 1" + std::string(200, 'x') + " 1 1 1\n",
       warning + "'1" + std::string(99, 'x') +
           "... (201 bytes)' was read as "
           "'1' followed by '" +
           std::string(100, 'x') + "... (200 bytes)'\n"},
      {"Ann 50 50 " + std::string(150, '1') + ", 1 1 1\n",
       warning + "'" + std::string(100, '1') +
           "... (151 bytes)' was read as '" + std::string(100, '1') +
           "... (150 bytes)' followed by ','\n"},
      {"Ann 50 50 1\x1b[2J 1 1 1\n",
       warning + "'1\\x1b[2J' was read as '1' followed by '\\x1b[2J'\n"},
      {"Ann 50 50 50 1e+x 5\n",
       "failing-students: line 1: Ann: a homework grade is not a number" +
           ignored},
  });
}

TEST(ReadClass, SaysWhereARecordBeginsInTheMiddleOfALine) {
  const std::string text =
      " is not a grade, so it begins a new record in the middle of the line\n";
  expect_diagnoses({
      {"Kim 58 55 40 O 72 75 70 68\n",
       "failing-students: line 1: warning: 'O'" + text},
      // One warning a line, naming its first such record.
      {"A 1 1 1 B 2 2 2 C 3 3 3\nD 4 4 4\nE 5 5 5 F 6 6 6\n",
       "failing-students: line 1: warning: 'B'" + text +
           "failing-students: line 3: warning: 'F'" + text},
      // Only a line feed ends a line.
      {"Ann 1 1 1\r\nBob 2 2 2\rCy 3 3 3\v\fDi 4 4 4\n",
       "failing-students: line 2: warning: 'Cy'" + text},
      {"Ann 1 1 1\n  \t Bob 2 2 2\n", ""},
      // The rest of a split word is warned about as such, not here; a
      // record after it on the line is.
      {"Ann 1 1 1,5 1 1 1 Bob 2 2 2\n",
       "failing-students: line 1: warning: '1,5' was read as '1' followed by "
       "',5'\nfailing-students: line 1: warning: 'Bob'" +
           text},
      // Notes come in input order, each at the word it names.
      {"Bo 1 2x 3 4\n",
       "failing-students: line 1: Bo: student has done no homework\n"
       "failing-students: line 1: warning: '2x' was read as '2' followed by "
       "'x'\n"
       "failing-students: line 1: x: student has done no homework\n"},
      {"Ann 1 1 1 Bob 2 2x\n",
       "failing-students: line 1: warning: 'Bob'" + text +
           "failing-students: line 1: Bob: student has done no homework\n"
           "failing-students: line 1: warning: '2x' was read as '2' "
           "followed by 'x'\n"
           "failing-students: line 1: x: the midterm or final grade is "
           "missing or not a number" +
           ignored},
      {"Ann 50 50 50 end\n",
       "failing-students: line 1: warning: 'end'" + text +
           "failing-students: line 1: end: the midterm or final grade is "
           "missing or not a number" +
           ignored},
  });
}

TEST(ReadClass, PutsARecordCutShortByTheEndAtItsLastWord) {
  struct Case {
    std::string input;
    std::uintmax_t line;
  };
  // Whitespace of every kind after the last word, the tab included, and
  // more than a block of it.
  const Case cases[] = {
      {"Ann 50 50 50\nBob 70\t", 2},
      {"Ann 50 50 50\nBob\n\t70\t\n\t\r\v\f ", 3},
      {"Bob\t" + std::string(100000, '\t'), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input.substr(0, 30));
    std::istringstream in(c.input);
    const Class_reading reading = read_class(in);
    ASSERT_TRUE(reading.stop);
    EXPECT_EQ(reading.stop->reason, Stop_reason::exam_grade);
    EXPECT_EQ(reading.stop->name.head, "Bob");
    EXPECT_EQ(reading.stop->line, c.line);
  }
}

TEST(ReadClass, KeepsAStudentWithoutHomeworkAmongTheStudents) {
  std::istringstream in("Ann 90 80\nBob 1 2 3\n");
  const Class_reading reading = read_class(in);
  EXPECT_EQ(reading.students,
            (std::list<Student_info>{{"Ann", 90, 80, {}}, {"Bob", 1, 2, {3}}}));
  ASSERT_EQ(reading.notes.size(), 1U);
  const auto* note = std::get_if<Student_without_homework>(&reading.notes[0]);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->name.head, "Ann");
  EXPECT_EQ(note->line, 1U);
}

// Numbers as a decimal-comma locale writes them.
struct Decimal_comma : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

TEST(ReadClass, ReadsInTheClassicLocaleWhateverTheGlobalOne) {
  const std::locale before = std::locale::global(
      std::locale(std::locale::classic(), new Decimal_comma));
  std::istringstream in("Ann 50.5 1e2 72.25\n");
  const Class_reading reading = read_class(in);
  std::locale::global(before);
  EXPECT_EQ(reading.students,
            (std::list<Student_info>{{"Ann", 50.5, 100, {72.25}}}));
  EXPECT_TRUE(reading.notes.empty());
  EXPECT_FALSE(reading.stop);
}

TEST(ReadClass, AFailedReadDropsTheRecordItInterrupts) {
  struct Case {
    const char* label;
    std::string input;
    std::list<Student_info> students;
  };
  // Whatever a record looks like where the read fails, the words after it
  // might have belonged to it.
  const Case cases[] = {
      {"inside a homework grade",
       "Ann 50 50 50\nBob 50 50 5",
       {{"Ann", 50, 50, {50}}}},
      {"inside an exam grade", "Ann 50 50 50\nBob 5", {{"Ann", 50, 50, {50}}}},
      {"after a record that looks whole",
       "Ann 50 50 50\nBob 50 50 50\n",
       {{"Ann", 50, 50, {50}}}},
      {"inside a name", "Ann 50 50 50\nBo", {{"Ann", 50, 50, {50}}}},
      {"before any homework", "Ann 50 50", {}},
  };
  const std::string reason =
      std::make_error_code(std::errc::io_error).message();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Scripted_source source({c.input}, Scripted_source::After::read_error);
    std::istream in(&source);
    const Class_reading reading = read_class(in);
    EXPECT_EQ(reading.students, c.students);
    EXPECT_EQ(diagnostics_of(reading),
              "failing-students: cannot read standard input: " + reason + "\n");
  }
}

}  // namespace
