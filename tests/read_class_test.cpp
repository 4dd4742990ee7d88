#include "words/read_class.h"

#include <gtest/gtest.h>

#include <istream>
#include <iterator>
#include <list>
#include <sstream>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "diagnostics/messages.h"
#include "expected_texts.h"
#include "reading_text.h"
#include "record_testing.h"
#include "report/command_line.h"
#include "scripted_source.h"

using namespace failing_students;

namespace {

using expected::at_line;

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
    EXPECT_EQ(text_of(whole), c.err);
    if (c.input.size() > 80) continue;
    for (const auto& pieces : cuts_of(c.input)) {
      Scripted_source source(pieces);
      std::istream cut(&source);
      const Class_reading reading = read_class(cut);
      ASSERT_EQ(text_of(reading), c.err)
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
      {"Ann 50 50 0x10 1 1 1\nBo 5-3 50 -5x 1 1 1\nCy 50 50 1e1x 1 1 1\n",
       at_line(1, split_word("0x10", "0", "x10")) +
           at_line(2, split_word("5-3", "5", "-3")) +
           at_line(2, split_word("-5x", "-5", "x")) +
           at_line(3, split_word("1e1x", "1e1", "x"))},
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
      {"Ann 50 50 " + std::string(150, '0') + ", 1 1 1\n",
       at_line(1, split_word(std::string(100, '0') + "... (151 bytes)",
                             std::string(100, '0') + "... (150 bytes)", ","))},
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
      // A line ends at LF, CR LF or a lone CR, as old Macs wrote them.
      {"Ann 1 1 1\r\nBob 2 2 2\rCy 3 3 3\v\fDi 4 4 4\n\rEd 5 5 5\n",
       at_line(3, record_mid_line("Di"))},
      {"Ann 50 50 50\rBob 40 40 40\r", ""},
      {"Ann 1 1 1\n  \t Bob 2 2 2\n", ""},
      // The rest of a split word is warned about as such, not here; a
      // record after it on the line is.
      {"Ann 1 1 1,5 1 1 1 Bob 2 2 2\n",
       at_line(1, expected::split_word("1,5", "1", ",5")) +
           at_line(1, record_mid_line("Bob"))},
      // Diagnostics come in input order, each at the word it names.
      {"Bo 1 2x 3 4\n", at_line(1, expected::no_homework("Bo")) +
                            at_line(1, expected::split_word("2x", "2", "x")) +
                            at_line(1, expected::no_homework("x"))},
      {"Ann 1 1 1 Bob 2 2x\n",
       at_line(1, record_mid_line("Bob")) +
           at_line(1, expected::no_homework("Bob")) +
           at_line(1, expected::split_word("2x", "2", "x")) +
           at_line(1, expected::input_ends_before("x", "midterm"))},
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
      // Nor is it carried over from the record above.
      {"Ann 1 1 1\nBob 2 2\n3\n", ""},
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
               2, expected::line_begins_with_grade("20231002", "20231001", 1)) +
           at_line(2, expected::above_maximum("20231001", "homework",
                                              "20231002", "100", "20231010"))},
      {"\n-x 1 1 1\n", at_line(2, first_name_like_number("-x"))},
      {".5 1 1\n", at_line(1, first_name_like_number(".5")) +
                       at_line(1, expected::no_homework(".5"))},
      {"x20231001 55 60 40\n", ""},
  });
}

TEST(ReadClass, LeavesOutAFirstLineThatNamesTheColumns) {
  const std::string left_out =
      "failing-students: line 1: note: the first line names the columns; it "
      "was left out\n";
  const std::string stop_at_midterm =
      "failing-students: line 1: Name: the midterm grade 'Midterm' is not a "
      "number; this record and the rest of the input were ignored\n";
  // A line of tabs is an export's header, for --csv.
  expect_diagnoses({
      {"Name Midterm Final Homework\nAnn 60 70 82\n", left_out},
      {"\xef\xbb\xbfName  Midterm Final HW\r\nAnn 60 70 82\n", left_out},
      {"Nom Partiel Examen final Devoir\rAnn 60 70 82\r", left_out},
      {"Nachname Klausur Abschlusspr\xc3\xbc"
       "fung Hausaufgabe\nAnn 1 2 3\n",
       left_out},
      // The first record after it is the first name of the class.
      {"Name Midterm Final Homework\n7a 1 1 1\n",
       left_out + "failing-students: line 2: warning: the first name '7a' "
                  "begins like a number; anywhere else such a word would be "
                  "taken for a grade\n"},
      {"Name Midterm Final Homework\n",
       left_out + "failing-students: warning: the input holds no student "
                  "records\n"},
      // In any language: no word of it is a number.
      {"Name Midterm Final Comments\nAnn 60 70 82\n", left_out},
      {"Jm\xc3\xa9no Pololet\xc3\xad Zkou\xc5\xa1ka\nAnn 60 70 82\n", left_out},
      // A line with a number in it is records.
      {"Ann abs 50 60 70\n",
       "failing-students: line 1: Ann: the midterm grade 'abs' is not a "
       "number; this record and the rest of the input were ignored\n"},
      {"Name Midterm Final 2026\nAnn 60 70 82\n", stop_at_midterm},
      {"2026 Midterm Final\nAnn 60 70 82\n",
       "failing-students: line 1: warning: the first name '2026' begins like "
       "a number; anywhere else such a word would be taken for a grade\n"
       "failing-students: line 1: 2026: the midterm grade 'Midterm' is not a "
       "number; this record and the rest of the input were ignored\n"},
      {"Name Midterm Final\tHomework\nAnn 60 70 82\n", stop_at_midterm},
      // Only the first line.
      {"Ann 60 70 82\nName Midterm Final Homework\n",
       "failing-students: line 2: Name: the midterm grade 'Midterm' is not a "
       "number; this record and the rest of the input were ignored\n"},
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
       at_line(1, expected::record_mid_line("\\xef\\xbb\\xbfBob")) +
           at_line(1, expected::hidden_space("\\xef\\xbb\\xbfBob"))},
      {" " + mark + "Bob 2 2\n",
       at_line(1, expected::hidden_space("\\xef\\xbb\\xbfBob")) +
           at_line(1, expected::no_homework("\\xef\\xbb\\xbfBob"))},
      // UTF-16 is refused only at the very start of the input.
      {"\n\xFF\xFEx 1 1 1\n", ""},
      {mark + "\xFF\xFEx 1 1 1\n", ""},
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
       at_line(1, expected::input_ends_before("Bob", "midterm")) +
           expected::looks_like_export},
      // A line that holds only a byte-order mark holds no word.
      {"Ann 50 50 50\nBob 70\n\xEF\xBB\xBF\n",
       at_line(2, expected::input_ends_before("Bob", "final"))},
  });
}

TEST(ReadClass, GoesOnAtTheNextLineThatBeginsWithANameInACheck) {
  using expected::checked;
  using expected::not_a_number;
  struct Check_case {
    std::string input;
    std::vector<std::string> names;
    std::string err;
    int status = 1;
  };
  const Check_case cases[] = {
      {"Ann 1 1 1\nBob 1 x 5\nCy 2 2 2\n",
       {"Ann", "Cy"},
       at_line(2, not_a_number("Bob", "final", "x", true)) +
           checked("3 records: 1 error, 0 warnings")},
      // Not on the stop's own line, nor at a line that begins with a
      // grade.
      {"Bob 1 x Cy 2 2 2\n12 3 4\n  Di 3 3 3 Ed 4 4 4\n",
       {"Di", "Ed"},
       at_line(1, not_a_number("Bob", "final", "x", true)) +
           at_line(3, expected::record_mid_line("Ed")) +
           checked("3 records: 1 error, 1 warning")},
      // Not at the word that stopped reading, were it a name.
      {"Bob 1\nx 5 5 5\nCy 2 2 2\n",
       {"Cy"},
       at_line(2, not_a_number("Bob", "final", "x", true)) +
           checked("2 records: 1 error, 0 warnings")},
      {"Bob 1 1 -\nCy 1 x\nDi\n",
       {},
       at_line(1, not_a_number("Bob", "homework", "-", true)) +
           at_line(2, not_a_number("Cy", "final", "x", true)) +
           at_line(3, expected::input_ends_before("Di", "midterm")) +
           checked("3 records: 3 errors, 0 warnings")},
      {"Ann 1 1 1\n", {"Ann"}, checked("1 record: no problems"), 0},
      // What looks like a spreadsheet export is said at the first stop.
      {"Ann,1 1 x\nBob 1 y\n",
       {},
       at_line(1, not_a_number("Ann,1", "final", "x", true)) +
           expected::looks_like_export +
           at_line(2, not_a_number("Bob", "final", "y", true)) +
           checked("2 records: 2 errors, 0 warnings")},
      // Warnings alone fail a check, and so does an empty input.
      {"Ann 1 1 1 Bob 2 2 2\n",
       {"Ann", "Bob"},
       at_line(1, expected::record_mid_line("Bob")) +
           checked("2 records: 0 errors, 1 warning")},
      {" \n",
       {},
       expected::no_records + checked("0 records: 0 errors, 1 warning")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    std::istringstream in(c.input);
    const Class_reading reading = read_class(in, After_stop::resume);
    std::vector<std::string> names;
    for (const auto& s : reading.students) names.push_back(s.name);
    EXPECT_EQ(names, c.names);
    std::istringstream again(c.input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = run({"--check"}, again, out, err);
    EXPECT_EQ(err.str(), c.err);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(out.str(), "");
  }
}

TEST(ReadClass, KeepsAStudentWithoutHomeworkOutOfTheClass) {
  std::istringstream in("Bob 1 2 3\n Ann 90 80\nCy 4 5 6\n");
  const Class_reading reading = read_class(in);
  EXPECT_EQ(reading.students,
            (std::list<Student_info>{{"Bob", 1, 2, {3}}, {"Cy", 4, 5, {6}}}));
  EXPECT_EQ(reading.records, 3U);
  ASSERT_EQ(reading.diagnostics.size(), 1U);
  const Diagnostic& d = reading.diagnostics[0];
  EXPECT_EQ(kind_of(d), Diagnostic_kind::error);
  EXPECT_EQ(d.line, 2U);
  EXPECT_EQ(d.offset, 11U);
  ASSERT_TRUE(std::holds_alternative<Student_without_homework>(d.what));
  EXPECT_EQ(std::get<Student_without_homework>(d.what).name.head, "Ann");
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
      {"after a hidden space in the name",
       "Ann 50 50 50\nBob\xc2\xa0"
       "40 50 50 50",
       {{"Ann", 50, 50, {50}}}},
      // A word cut short could have gone on to read as a number, and a
      // record cut short could have gone on.
      {"inside a word that does not read as a number yet",
       "Ann 50 50 50\nBob 50 5e",
       {{"Ann", 50, 50, {50}}}},
      {"before the final grade",
       "Ann 50 50 50\nBob 50 ",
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
    EXPECT_EQ(text_of(reading), c.warnings + expected::read_error(reason));
  }
}

TEST(ReadClass, SaysWhereANameHoldsASpaceThatDoesNotSeparateWords) {
  using expected::hidden_space;
  expect_diagnoses({
      // A no-break space pasted between a name and a grade.
      {"Bob\xc2\xa0"
       "40 55 51 48\n",
       at_line(1, hidden_space("Bob\\xc2\\xa040"))},
      // Unicode's other spaces, and the zero-width ones; one warning a name.
      {"A\xe2\x80\x89"
       "B\xe2\x80\x8b 1 1 1\nC\xe3\x80\x80 2 2 2\n"
       "D\xe2\x81\xa0 3 3 3\nE\xe2\x80\xaf 4 4 4\nF\xe1\x9a\x80 5 5 5\n"
       "G\xe2\x81\x9f 6 6 6\nH\xe2\x80\x80 7 7 7\nI\xe2\x80\x8d 8 8 8\n",
       at_line(1, hidden_space("A\\xe2\\x80\\x89"
                               "B\\xe2\\x80\\x8b")) +
           at_line(2, hidden_space("C\\xe3\\x80\\x80")) +
           at_line(3, hidden_space("D\\xe2\\x81\\xa0")) +
           at_line(4, hidden_space("E\\xe2\\x80\\xaf")) +
           at_line(5, hidden_space("F\\xe1\\x9a\\x80")) +
           at_line(6, hidden_space("G\\xe2\\x81\\x9f")) +
           at_line(7, hidden_space("H\\xe2\\x80\\x80")) +
           at_line(8, hidden_space("I\\xe2\\x80\\x8d"))},
      // Other invisible characters, and letters, are no spaces.
      {"A\xe2\x80\x8e 1 1 1\nB\xc2\xad 2 2 2\nZo\xc3\xab 3 3 3\n"
       "\xe2\x80\x8f\xe2\x80\xa8 4 4 4\nC\xe2\x80x 5 5 5\n",
       ""},
      // After the warnings of where the name stands.
      {"Ann 1 1 1 Bo\xc2\xa0 2 2\n",
       at_line(1, expected::record_mid_line("Bo\\xc2\\xa0")) +
           at_line(1, hidden_space("Bo\\xc2\\xa0")) +
           at_line(1, expected::no_homework("Bo\\xc2\\xa0"))},
  });
}

TEST(ReadClass, SaysWhenTheInputLooksLikeASpreadsheetExport) {
  using expected::looks_like_export;
  using expected::not_a_number;
  expect_diagnoses({
      {"Name,Midterm,Final,HW\nAnn,1,2,3\n",
       at_line(2,
               not_a_number("Name,Midterm,Final,HW", "midterm", "Ann,1,2,3")) +
           looks_like_export},
      {"Name\tMidterm\tFinal\tHW\nAnn\t1\t2\t3\n",
       at_line(1, not_a_number("Name", "midterm", "Midterm")) +
           looks_like_export},
      {"Name;Midterm;Final\n",
       at_line(1,
               expected::input_ends_before("Name;Midterm;Final", "midterm")) +
           looks_like_export},
      // Not where the stop is on a later line, the first line holds no
      // tab and its first word no ',' or ';', or a tab is on a later line.
      {"A,b 1 1 1\nB 2 2 2\nC 3 x\n",
       at_line(3, not_a_number("C", "final", "x"))},
      {"Ann 1 x;y\n", at_line(1, not_a_number("Ann", "final", "x;y"))},
      {"Ann 1 1 1\nBob\tx\n", at_line(2, not_a_number("Bob", "midterm", "x"))},
  });
}

// A grade above the maximum is an error at its word and keeps its record
// out; the records around it are read.
TEST(ReadClass, KeepsOutARecordWithAGradeAboveTheMaximum) {
  using expected::above_maximum;
  struct Case {
    std::string input;
    double out_of;
    std::vector<std::string> names;  // of the records kept
    std::string err;
  };
  const std::vector<Case> cases{
      {"Ahmed 20241725 36 40 41 38\nBea 50 60 70\n",
       100,
       {"Bea"},
       at_line(1, above_maximum("Ahmed", "midterm", "20241725", "100",
                                "20241730"))},
      {"Ann 50 100.5 70\nBea 100 100 100\n",
       100,
       {"Bea"},
       at_line(1, above_maximum("Ann", "final", "100.5", "100", "110"))},
      {"Ann 50 60 70 80\n 105\nBea 1 1 1\n",
       100,
       {"Bea"},
       at_line(2, expected::line_begins_with_grade("105", "Ann", 1)) +
           at_line(2, above_maximum("Ann", "homework", "105", "100", "110"))},
      {"Ann 20 20 20\nBea 21 1 1\n",
       20,
       {"Ann"},
       at_line(2, above_maximum("Bea", "midterm", "21", "20", "30"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    for (const auto& pieces : cuts_of(c.input)) {
      Scripted_source source(pieces);
      std::istream in(&source);
      const Class_reading reading = read_class(in, After_stop::end, c.out_of);
      ASSERT_EQ(text_of(reading), c.err);
      std::vector<std::string> names;
      for (const Student_info& s : reading.students) names.push_back(s.name);
      ASSERT_EQ(names, c.names);
    }
  }
}

// Grades out of another maximum count as their percentages of it.
TEST(ReadClass, GivesEachRecordTheMaximumItsGradesAreOutOf) {
  std::istringstream in("Ann 10 16 12 18 20\nBea 8 9 10\nCy 1 2 3\n");
  const Class_reading reading = read_class(in, After_stop::end, 20);
  ASSERT_EQ(reading.students.size(), 3U);
  EXPECT_EQ(text_of(reading), "");
  const Student_info& ann = reading.students.front();
  ASSERT_TRUE(ann.maxima);
  EXPECT_EQ(*ann.maxima, (Grade_maxima{20, 20, {20, 20, 20}}));
  const Student_info& bea = *std::next(reading.students.begin());
  const Student_info& cy = reading.students.back();
  ASSERT_TRUE(bea.maxima);
  EXPECT_EQ(*bea.maxima, (Grade_maxima{20, 20, {20}}));
  // Records of one count of homework grades share their maxima.
  EXPECT_EQ(bea.maxima, cy.maxima);
}

}  // namespace
