#include "read_class.h"

#include <gtest/gtest.h>

#include <istream>
#include <list>
#include <locale>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "diagnostics.h"
#include "expected_texts.h"
#include "record_testing.h"
#include "scripted_source.h"

namespace {

using expected::at_line;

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

// Checks each case read as one block, and in every cut into two and three
// reads: a rule that holds only within a block fails here.
void expect_diagnoses(const std::vector<Diagnosis_case>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input.substr(0, 60));
    std::istringstream in(c.input);
    const Class_reading whole = read_class(in);
    EXPECT_EQ(diagnostics_of(whole), c.err);
    if (c.input.size() > 80) continue;
    for (const auto& pieces : cuts_of(c.input)) {
      Scripted_source source(pieces);
      std::istream cut(&source);
      const Class_reading reading = read_class(cut);
      ASSERT_EQ(diagnostics_of(reading), c.err)
          << "read as " << ::testing::PrintToString(pieces);
      ASSERT_EQ(reading.students, whole.students)
          << "read as " << ::testing::PrintToString(pieces);
    }
  }
}

TEST(ReadClass, SaysWhereAGradeIsReadFromAWordThatGoesOn) {
  using expected::split_word;
  expect_diagnoses({
      {"Ann 50 50 1,5 1 1 1\n", at_line(1, split_word("1,5", "1", ",5"))},
      {"Ann 50 50 1.2.3.4 5\n",
       at_line(1, split_word("1.2.3.4", "1.2", ".3.4"))},
      {"Ann 50 50 0x10 1 1 1\nBo 5-3 50 -5x 1 1 1\nCy 50 50 12e3x 1 1 1\n",
       at_line(1, split_word("0x10", "0", "x10")) +
           at_line(2, split_word("5-3", "5", "-3")) +
           at_line(2, split_word("-5x", "-5", "x")) +
           at_line(3, split_word("12e3x", "12e3", "x"))},
      {"Ann 90 80 70 3rd 60 50 40\n", at_line(1, split_word("3rd", "3", "rd"))},
      {"Cy 1 1 1\nAnn 5x yy\n",
       at_line(2, split_word("5x", "5", "x")) +
           at_line(2, expected::not_a_number("Ann", "final", "x"))},
      {"Ann 50 50 5-\n",
       at_line(1, split_word("5-", "5", "-")) +
           at_line(1, expected::not_a_number("Ann", "homework", "-"))},
      {"Ann 50 50 5x",
       at_line(1, split_word("5x", "5", "x")) +
           at_line(1, expected::input_ends_before("x", "midterm"))},
      {"Ann 50 50 1" + std::string(200, 'x') + " 1 1 1\n",
       at_line(1, split_word("1" + std::string(99, 'x') + "... (201 bytes)",
                             "1", std::string(100, 'x') + "... (200 bytes)"))},
      {"Ann 50 50 " + std::string(150, '1') + ", 1 1 1\n",
       at_line(1, split_word(std::string(100, '1') + "... (151 bytes)",
                             std::string(100, '1') + "... (150 bytes)", ","))},
      {"Ann 50 50 1\x1b[2J 1 1 1\n",
       at_line(1, split_word("1\\x1b[2J", "1", "\\x1b[2J"))},
      {"Ann 50 50 50 1e+x 5\n",
       at_line(1, expected::not_a_number("Ann", "homework", "1e+x"))},
  });
}

TEST(ReadClass, SaysWhereARecordBeginsInTheMiddleOfALine) {
  using expected::record_mid_line;
  expect_diagnoses({
      {"Kim 58 55 40 O 72 75 70 68\n", at_line(1, record_mid_line("O"))},
      // One warning a line, naming its first such record.
      {"A 1 1 1 B 2 2 2 C 3 3 3\nD 4 4 4\nE 5 5 5 F 6 6 6\n",
       at_line(1, record_mid_line("B")) + at_line(3, record_mid_line("F"))},
      // Only a line feed ends a line, even at the start of one.
      {"Ann 1 1 1\r\nBob 2 2 2\rCy 3 3 3\v\fDi 4 4 4\n\rEd 5 5 5\n",
       at_line(2, record_mid_line("Cy"))},
      {"Ann 1 1 1\n  \t Bob 2 2 2\n", ""},
      // The rest of a split word is warned about as such, not here; a
      // record after it on the line is.
      {"Ann 1 1 1,5 1 1 1 Bob 2 2 2\n",
       at_line(1, expected::split_word("1,5", "1", ",5")) +
           at_line(1, record_mid_line("Bob"))},
      // Diagnostics come in input order, each at the word it names.
      {"Bo 1 2x 3 4\n", at_line(1, expected::no_homework("Bo")) +
                            at_line(1, expected::split_word("2x", "2", "x")) +
                            at_line(1, expected::no_homework("x")) +
                            expected::no_report(2)},
      {"Ann 1 1 1 Bob 2 2x\n",
       at_line(1, record_mid_line("Bob")) +
           at_line(1, expected::no_homework("Bob")) +
           at_line(1, expected::split_word("2x", "2", "x")) +
           at_line(1, expected::input_ends_before("x", "midterm")) +
           expected::no_report(1)},
      {"Ann 50 50 50 end\n",
       at_line(1, record_mid_line("end")) +
           at_line(1, expected::input_ends_before("end", "midterm"))},
  });
}

TEST(ReadClass, SaysWhereALineBeginsWithAGrade) {
  using expected::line_begins_with_grade;
  expect_diagnoses({
      {"Ann 40 40 40\n70 80 90 85\nBob 50 50 50\n",
       at_line(2, line_begins_with_grade("70", "Ann", 1))},
      // One a line, for every such line.
      {"Ann 40 40 40\n70 80\n\n 90 85\n",
       at_line(2, line_begins_with_grade("70", "Ann", 1)) +
           at_line(4, line_begins_with_grade("90", "Ann", 1))},
      // The name's line holds no homework grade: a record written a word a
      // line, or its homework begun on the next line.
      {"Ann\n50\n60\n70\n80\n", ""},
      {"Ann 50 60\n70\n80\n", ""},
      // A word that stops reading gets the stop line only.
      {"Ann 40 40 40\n1e 2\n",
       at_line(2, expected::not_a_number("Ann", "homework", "1e"))},
      // Of the same word, this warning comes before the split.
      {"Ann 40 40 40\n7x 1 1 1\n",
       at_line(2, line_begins_with_grade("7x", "Ann", 1)) +
           at_line(2, expected::split_word("7x", "7", "x"))},
  });
}

TEST(ReadClass, SaysThatTheFirstNameBeginsLikeANumber) {
  using expected::first_name_like_number;
  expect_diagnoses({
      {"20231001 55 60 40\n20231002 80 85 90\n",
       at_line(1, first_name_like_number("20231001")) +
           at_line(
               2, expected::line_begins_with_grade("20231002", "20231001", 1))},
      {"\n-x 1 1 1\n", at_line(2, first_name_like_number("-x"))},
      {".5 1 1\n", at_line(1, first_name_like_number(".5")) +
                       at_line(1, expected::no_homework(".5")) +
                       expected::no_report(1)},
      {"x20231001 55 60 40\n", ""},
  });
}

TEST(ReadClass, SkipsAByteOrderMarkAtTheStartOfEveryLine) {
  const std::string mark = "\xEF\xBB\xBF";
  expect_diagnoses({
      // Lines keep their numbers.
      {mark + "Ann 1 1 1\n" + mark + "Bob 2 x\n",
       at_line(2, expected::not_a_number("Bob", "final", "x"))},
      {mark + "\n" + mark + "\n" + mark + "Bob 2 x\n",
       at_line(3, expected::not_a_number("Bob", "final", "x"))},
      // Anywhere else it belongs to its word.
      {"Ann 1 1 1 " + mark + "Bob 2 2 2\n",
       at_line(1, expected::record_mid_line("\\xef\\xbb\\xbfBob"))},
      {" " + mark + "Bob 2 2\n",
       at_line(1, expected::no_homework("\\xef\\xbb\\xbfBob")) +
           expected::no_report(1)},
  });
}

TEST(ReadClass, PutsARecordCutShortByTheEndAtItsLastWord) {
  // Whitespace of every kind after the last word, the tab included, and
  // more than a block of it.
  expect_diagnoses({
      {"Ann 50 50 50\nBob 70\t",
       at_line(2, expected::input_ends_before("Bob", "final"))},
      {"Ann 50 50 50\nBob\n\t70\t\n\t\r\v\f ",
       at_line(3, expected::input_ends_before("Bob", "final"))},
      {"Bob\t" + std::string(100000, '\t'),
       at_line(1, expected::input_ends_before("Bob", "midterm"))},
  });
}

TEST(ReadClass, GoesOnAtTheNextLineThatBeginsWithANameInACheck) {
  struct Check_case {
    std::string input;
    std::vector<std::string> names;
    std::string err;
  };
  const Check_case cases[] = {
      {"Ann 1 1 1\nBob 1 x 5\nCy 2 2 2\n",
       {"Ann", "Cy"},
       at_line(2, expected::not_a_number("Bob", "final", "x")) +
           expected::diagnostic("checked 3 records: 1 error, 0 warnings")},
      // Not on the stop's own line, nor at a line that begins with a
      // grade.
      {"Bob 1 x Cy 2 2 2\n12 3 4\n  Di 3 3 3 Ed 4 4 4\n",
       {"Di", "Ed"},
       at_line(1, expected::not_a_number("Bob", "final", "x")) +
           at_line(3, expected::record_mid_line("Ed")) +
           expected::diagnostic("checked 3 records: 1 error, 1 warning")},
      // Not at the word that stopped reading, were it a name.
      {"Bob 1\nx 5 5 5\nCy 2 2 2\n",
       {"Cy"},
       at_line(2, expected::not_a_number("Bob", "final", "x")) +
           expected::diagnostic("checked 2 records: 1 error, 0 warnings")},
      {"Bob 1 1 -\nCy 1 x\nDi\n",
       {},
       at_line(1, expected::not_a_number("Bob", "homework", "-")) +
           at_line(2, expected::not_a_number("Cy", "final", "x")) +
           at_line(3, expected::input_ends_before("Di", "midterm")) +
           expected::diagnostic("checked 3 records: 3 errors, 0 warnings")},
      {"Ann 1 1 1\n",
       {"Ann"},
       expected::diagnostic("checked 1 record: no problems")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    std::istringstream in(c.input);
    const Class_reading reading = read_class(in, After_stop::resume);
    std::vector<std::string> names;
    for (const auto& s : reading.students) names.push_back(s.name);
    EXPECT_EQ(names, c.names);
    std::ostringstream err;
    write_reading_diagnostics(err, reading, Reading_use::check);
    EXPECT_EQ(err.str(), c.err);
  }
}

TEST(ReadClass, KeepsAStudentWithoutHomeworkAmongTheStudents) {
  std::istringstream in("Ann 90 80\nBob 1 2 3\n");
  const Class_reading reading = read_class(in);
  EXPECT_EQ(reading.students,
            (std::list<Student_info>{{"Ann", 90, 80, {}}, {"Bob", 1, 2, {3}}}));
  ASSERT_EQ(reading.errors.without_homework.size(), 1U);
  EXPECT_EQ(reading.errors.without_homework[0].name.head, "Ann");
  EXPECT_EQ(reading.errors.without_homework[0].line, 1U);
  EXPECT_TRUE(reading.warnings.empty());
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
  EXPECT_TRUE(reading.warnings.empty());
  EXPECT_TRUE(reading.errors.stops.empty());
}

TEST(ReadClass, AFailedReadDropsTheRecordItInterrupts) {
  struct Interrupted_case {
    const char* label;
    std::string input;
    std::list<Student_info> students;
    std::string warnings = "";
  };
  // Whatever a record looks like where the read fails, the words after it
  // might have belonged to it; nothing of it is reported.
  const Interrupted_case cases[] = {
      {"inside a homework grade",
       "Ann 50 50 50\nBob 50 50 5",
       {{"Ann", 50, 50, {50}}}},
      {"inside an exam grade", "Ann 50 50 50\nBob 5", {{"Ann", 50, 50, {50}}}},
      {"after a record that looks whole",
       "Ann 50 50 50\nBob 50 50 50\n",
       {{"Ann", 50, 50, {50}}}},
      {"inside a name", "Ann 50 50 50\nBo", {{"Ann", 50, 50, {50}}}},
      {"inside the rest of a split grade",
       "Ann 50 50 50\nBob 50 50 5x",
       {{"Ann", 50, 50, {50}}, {"Bob", 50, 50, {5}}},
       at_line(2, expected::split_word("5x", "5", "x"))},
      {"before any homework", "Ann 50 50", {}},
      {"after slips in the record",
       "Ann 50 50 50 Bob 1.2.3 50 50",
       {{"Ann", 50, 50, {50}}}},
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
              c.warnings + expected::read_error(reason));
  }
}

}  // namespace
