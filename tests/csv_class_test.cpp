/*
 * Pins down what read_csv_class gives for a class exported as CSV: the students in their order and
 * the exact text of the diagnostics. A test is mostly a table of labelled inputs handed to
 * expect_exports, which reads an input as one stream and reads a short one again in pieces, so
 * that a result cannot depend on where a read ends. The expected text is built by joining the
 * expected:: helpers, most of them wrapped in at_line, and the order of joining is the order in
 * which the reader must speak. A case that passes Table_options checks what the command's options
 * change. Tests share no state, so they can run in any order.
 */
#include "csv/csv_class.h"

#include <gtest/gtest.h>

#include <istream>
#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "expected_texts.h"
#include "reading_text.h"
#include "record_testing.h"
#include "scripted_source.h"

using namespace failing_students;

namespace {

using expected::at_line;
using expected::cell_not_a_number;
using expected::empty_cell;

// An export, the students it holds and the diagnostics it must give.
struct Export_case {
  // Not owned, so it must outlive the case; the cases here give string literals, which do.
  const char* label;
  // Holds raw bytes. A plain literal turned into a std::string ends at its first zero byte, so
  // UTF-16 text has to be built with an explicit length.
  std::string input;
  // Compared as a list, so a student out of order fails as much as a wrong grade does. The values
  // are written as name, midterm, final and the homework grades.
  std::list<Student_info> students;
  // The whole text, compared for equality. A case that leaves it out therefore expects silence,
  // not "whatever was said".
  std::string err = "";
};

// Checks each case read as one block, and short ones in every cut into two
// and three reads.
void expect_exports(const std::vector<Export_case>& cases,
                    const Table_options& options = {}) {
  for (const auto& c : cases) {
    // Adds the label to any failure reported until the end of this round of the loop; without it a
    // failure would point at the same lines for every case.
    SCOPED_TRACE(c.label);
    std::istringstream in(c.input);
    const Class_reading reading = read_csv_class(in, options);
    // EXPECT rather than ASSERT here, so that a wrong list of students still lets the diagnostics
    // be compared and printed, and the two together show what went wrong.
    EXPECT_EQ(reading.students, c.students);
    EXPECT_EQ(text_of(reading), c.err);
    // The limit counts bytes, and 40 itself is still cut. The number of cuts grows with the square
    // of the length: 40 bytes can be split into three non-empty pieces in 39 * 38 / 2 = 741 ways.
    // A case longer than this is read in one block only, so a rule about bytes that meet across
    // two reads needs a short input to be tested.
    if (c.input.size() > 40) continue;
    for (const auto& pieces : cuts_of(c.input)) {
      // Made anew for each cut, since reading uses a source up. It is declared before the stream
      // that points to it, so it is destroyed after that stream.
      Scripted_source source(pieces);
      std::istream cut(&source);
      const Class_reading in_pieces = read_csv_class(cut, options);
      // ASSERT ends expect_exports at the first cut that fails, as hundreds of cuts would likely
      // fail alike. It also skips the cases that come after, while the calling test goes on with
      // its next statement. ASSERT needs the function to return void.
      ASSERT_EQ(in_pieces.students, c.students)
          << ::testing::PrintToString(pieces);
      // Prints the pieces, as the label alone does not tell which cut gave the wrong text.
      ASSERT_EQ(text_of(in_pieces), c.err) << ::testing::PrintToString(pieces);
    }
  }
}

TEST(CsvClass, ReadsQuotedCellsAsRfc4180Has) {
  // The first case needs no diagnostic about the scale because it holds a 40; the cases with
  // nothing above 3 and more than bare 1s expect all_at_most("10"). A faulty quote costs one row
  // and reading goes on at the next line, but a quote that never closes takes the rest of the
  // input with it, so nothing after it can be read.
  expect_exports({
      {"a separator, a line end and a doubled quote in quotes",
       "\"O'Neil, Mary\",40,40,40\n\"Ann \"\"Red\"\" Lee\",\"1\",2,\"3\"\n"
       "\"Line\nBreak\",5,5,5\nZed,6,6,6\n",
       {{"O'Neil, Mary", 40, 40, {40}},
        {"Ann \"Red\" Lee", 1, 2, {3}},
        {"Line Break", 5, 5, {5}},
        {"Zed", 6, 6, {6}}},
       at_line(3, expected::name_line_ends("Line Break"))},
      // As spreadsheets read it.
      {"a quote inside a cell that does not begin with one is a character",
       "Ann,1,1,1\nB\"ob,2,2,2\nCy,3,3,3\n",
       {{"Ann", 1, 1, {1}}, {"B\"ob", 2, 2, {2}}, {"Cy", 3, 3, {3}}},
       expected::all_at_most("10")},
      {"text after a closing quote",
       "\"Ann\"x,1,1,1\nCy,3,3,3\n",
       {{"Cy", 3, 3, {3}}},
       at_line(1, "Ann: " + expected::bad_quotes("column 1")) +
           expected::all_at_most("10")},
      {"a quoted cell the input ends inside",
       "Ann,1,1,1\nBob,2,\"2,2\n",
       {{"Ann", 1, 1, {1}}},
       at_line(2, "Bob: " + expected::unclosed_quote("column 3"))},
  });
}

// Where two separators cut equally many lines, the tab goes before the semicolon and the semicolon
// before the comma. "Ann,Lee;4;5;6" is one line cut by both ';' and ',', so ';' wins and the comma
// stays in the name. A separator named by "sep=" is used without such a count.
TEST(CsvClass, FindsTheSeparatorThatCutsLinesAlike) {
  expect_exports({
      {"a tab", "Ann;x\t1\t1\t1\n", {{"Ann;x", 1, 1, {1}}}},
      {"a tab in quotes is no separator",
       "\"A\tB\";1;1;1\n",
       {{"A\tB", 1, 1, {1}}}},
      {"a semicolon",
       "Ann,Lee;4;5;6\n",
       {{"Ann,Lee", 4, 5, {6}}},
       expected::all_at_most("10")},
      {"a comma",
       "Ann,4,5,6\n",
       {{"Ann", 4, 5, {6}}},
       expected::all_at_most("10")},
      // Read as one line, it would be cut by ';' as often as by ','.
      {"a lone CR ends a line where the separator is looked for",
       "Ann,7,8,9\rBo;b,4,5,6\n",
       {{"Ann", 7, 8, {9}}, {"Bo;b", 4, 5, {6}}},
       expected::all_at_most("10")},
      {"named by a first line without a line end",
       "sep=;",
       {},
       expected::no_records},
      {"not named by a line end",
       "sep=\n",
       {},
       expected::diagnostic(expected::no_separator)},
      {"nor by a byte a spreadsheet does not write",
       "sep=x\nAnnx1x2x3\n",
       {},
       at_line(1, expected::unknown_separator("x"))},
      // On the most lines, and on at least half of them.
      {"a class file of words",
       "Ann 1 2 3\nBob 4 5 6\n",
       {},
       expected::diagnostic(expected::no_separator)},
      {"too few lines alike",
       "Ann,1,2,3\nBob\nCy\nDi\n",
       {},
       expected::diagnostic(expected::no_separator)},
      {"a tie goes to the tab",
       "A;n\t4\t5\t6\n",
       {{"A;n", 4, 5, {6}}},
       expected::all_at_most("10")},
      {"named by a first line",
       "sep=|\r\nAnn|4|5|6\r\nBob|x|1|1\r\n",
       {{"Ann", 4, 5, {6}}},
       at_line(3, "Bob: " + cell_not_a_number("x", "column 2")) +
           expected::all_at_most("10")},
  });
}

TEST(CsvClass, EndsRowsAtCrLfLfOrCr) {
  expect_exports({
      {"every kind",
       "Ann,1,1,1\r\nBob,2,2,2\nCy,3,3,3\rDi,x,4,4\n",
       {{"Ann", 1, 1, {1}}, {"Bob", 2, 2, {2}}, {"Cy", 3, 3, {3}}},
       at_line(4, "Di: " + cell_not_a_number("x", "column 2")) +
           expected::all_at_most("10")},
      {"no line end at the end", "Ann,1,1,1", {{"Ann", 1, 1, {1}}}},
      {"rows with every cell empty are skipped, and counted as lines",
       ",,,\r\n\r\n , \r\nAnn,1,1,x\n",
       {},
       at_line(4, "Ann: " + cell_not_a_number("x", "column 4"))},
  });
}

// A column is called by its header's text in diagnostics, and by its number where that text is
// empty or there is no header. A role whose column is found by its place and not by its words is
// announced with columns_read, so that a wrong guess can be seen.
TEST(CsvClass, TakesAFirstRowWithTextForGradesAsTheHeader) {
  // In the fourth case Ann is refused for the 'x' in column 3, yet her 1 and 2 still lead to
  // all_at_most("10"): grades that read well count towards the scale even when their row gives no
  // student. In the last case the row without a name is an error, not a row to skip, as it holds
  // grades.
  expect_exports({
      {"named columns",
       "Name,Midterm,Final,HW 1\nAnn,,1,abs\n",
       {},
       at_line(2, "Ann: " + empty_cell("midterm grade", "column 'Midterm'")) +
           at_line(2, "Ann: " + cell_not_a_number("abs", "column 'HW 1'"))},
      {"text in the third cell alone",
       "Name,1,Final,HW\nAnn,1,2,3\n",
       {{"Ann", 1, 2, {3}}},
       at_line(1, expected::columns_read(
                      "midterm '1' (column 2, by its place), final 'Final', "
                      "homework 'HW'")) +
           expected::all_at_most("10")},
      {"a first cell that names a column of names",
       "Name,,1,2\nAnn,1,2,3\n",
       {{"Ann", 1, 2, {3}}},
       at_line(1, expected::columns_read(
                      "midterm column 2 (by its place), final '1' (column 3, "
                      "by its place), homework '2' (column 4, by its place)")) +
           expected::all_at_most("10")},
      {"an empty header cell names its column by number",
       "Name,Midterm,,HW\nAnn,1,x,2\n",
       {},
       at_line(1, expected::columns_read(
                      "midterm 'Midterm', final column 3 (by its place), "
                      "homework 'HW'")) +
           at_line(2, "Ann: " + cell_not_a_number("x", "column 3")) +
           expected::all_at_most("10")},
      {"no header",
       "Ann,7,8,9\n,4,5,6\n",
       {{"Ann", 7, 8, {9}}},
       at_line(2, empty_cell("name", "column 1")) +
           expected::all_at_most("10")},
  });
}

// Without a word of the table, a first row is a header only where its
// cells after the first are distinct texts, none a placeholder for a grade
// nor a letter grade: a student's row of those is a student's.
TEST(CsvClass, TakesAStudentsRowOfPlaceholdersForAStudent) {
  // Taken for a header, the row of Ann Lee would give no errors for its cells and her absence
  // would go unseen. Read as a student's, each of the three cells gets its own error and Bob Stone
  // is still read. "Who,Exam,Exam,HW" repeats a text and is a header all the same, since it does
  // have words of the table; the repeated 'Exam' is then told apart by order.
  expect_exports({
      {"placeholders",
       "Ann Lee,abs,abs,abs\nBob Stone,40,50,60\n",
       {{"Bob Stone", 40, 50, {60}}},
       at_line(1, "Ann Lee: " + cell_not_a_number("abs", "column 2")) +
           at_line(1, "Ann Lee: " + cell_not_a_number("abs", "column 3")) +
           at_line(1, "Ann Lee: " + cell_not_a_number("abs", "column 4"))},
      {"letter grades",
       "Ann Lee,B+,C,A\nBob Stone,40,50,60\n",
       {{"Bob Stone", 40, 50, {60}}},
       at_line(1, "Ann Lee: " + cell_not_a_number("B+", "column 2")) +
           at_line(1, "Ann Lee: " + cell_not_a_number("C", "column 3")) +
           at_line(1, "Ann Lee: " + cell_not_a_number("A", "column 4"))},
      {"distinct texts of no list",
       "Navn,Midtvejs,Eksamen,Opgave\nAnn,1,2,3\n",
       {{"Ann", 1, 2, {3}}},
       at_line(1, expected::header_row("','")) +
           at_line(1, expected::columns_read(
                          "name 'Navn' (column 1, by its place), midterm "
                          "'Midtvejs' (column 2, by its place), final "
                          "'Eksamen' (column 3, by its place), homework "
                          "'Opgave' (column 4, by its place)")) +
           expected::all_at_most("10")},
      {"one text twice",
       "Who,Exam,Exam,HW\nAnn,1,2,3\n",
       {{"Ann", 1, 2, {3}}},
       at_line(1, expected::columns_read(
                      "name 'Who' (column 1, by its place), midterm 'Exam' "
                      "(column 2, the first of the two exams), final 'Exam' "
                      "(column 3, the second of the two exams), homework "
                      "'HW'")) +
           expected::all_at_most("10")},
  });
}

// A header under a row that groups its columns may leave its first cell
// empty, where it holds more of the table's words than the row above.
TEST(CsvClass, TakesAHeaderWithAnEmptyFirstCellUnderItsGroups) {
  expect_exports({
      {"groups above",
       "Name;Exams;;Homework\n;Midterm;Final;HW 1\nBob Stone;40;55;51\n",
       {{"Bob Stone", 40, 55, {51}}},
       at_line(1, expected::group_row) +
           at_line(2, expected::columns_read(
                          "name column 1 (by its place), midterm 'Midterm', "
                          "final 'Final', homework 'HW 1'"))},
      {"a class under a header",
       "Name;Midterm;Final;HW 1\n;abs;abs;abs\nBob Stone;40;55;51\n",
       {{"Bob Stone", 40, 55, {51}}},
       at_line(2, expected::row_of_text)},
  });
}

// A comma can be a decimal sign only in a cell that the separator leaves whole: "8,5" between
// semicolons or tabs, or in quotes between commas, reads as 8.5. A second comma makes the cell no
// number, so "1,2,3" is an error and not 1.2 or 123.
TEST(CsvClass, ReadsADecimalCommaWhereTheSeparatorIsNotAComma) {
  // A percent sign does not scale the value: "85%" is 85 and not 0.85, and blanks or a no-break
  // space may stand before the sign. A lone "%" is an error. The case with tabs around its cells
  // names its separator with "sep=;", because the tab also cuts that line and would win the tie.
  expect_exports({
      {"with semicolons",
       "Ann;8,5;1;1,25\n",
       {{"Ann", 8.5, 1, {1.25}}},
       expected::all_at_most("10")},
      {"with tabs",
       "Ann\t8,5\t1\t1\n",
       {{"Ann", 8.5, 1, {1}}},
       expected::all_at_most("10")},
      {"with commas, in a quoted cell only",
       "Name,Midterm,Final,HW\nAnn,\"8,5\",1,1\n",
       {{"Ann", 8.5, 1, {1}}},
       expected::all_at_most("10")},
      {"a grade must read whole, a percent sign aside",
       "Ann;1;1;85%;1,2,3;x%;%;9 %\n",
       {},
       at_line(1, "Ann: " + cell_not_a_number("1,2,3", "column 5")) +
           at_line(1, "Ann: " + cell_not_a_number("x%", "column 6")) +
           at_line(1, "Ann: " + cell_not_a_number("%", "column 7"))},
      {"a percent sign after a grade",
       "Ann;1;1;85%;9\xc2\xa0%\n",
       {{"Ann", 1, 1, {85, 9}}}},
      {"tabs around a cell",
       "sep=;\n\tAnn\t;\t4\t;5;6\t\n",
       {{"Ann", 4, 5, {6}}},
       expected::all_at_most("10")},
      {"blanks around a cell",
       "  Ann Lee ; 4 ;  5 ; 6 \n",
       {{"Ann Lee", 4, 5, {6}}},
       expected::all_at_most("10")},
  });
}

// An empty homework cell adds no 0: Ann's list holds the one grade she has, and a note names the
// column she lacks. The note is due only for a column where another student has a grade, so 'HW
// 3', empty for everyone, is not named.
TEST(CsvClass, LeavesEmptyHomeworkCellsOutOfTheMedian) {
  expect_exports({
      {"a note where others have a grade",
       "Name;Midterm;Final;HW 1;HW 2;HW "
       "3\nAnn;1;1;;2;\nBob;1;1;1;1;\nCy;1;1;;;\n",
       {{"Ann", 1, 1, {2}}, {"Bob", 1, 1, {1, 1}}},
       // Once every row is known.
       at_line(4, expected::no_homework("Cy")) +
           at_line(2, expected::missing_grades("Ann", "'HW 1'")) +
           expected::all_at_most("10")},
      {"columns by number without a header",
       "Ann,1,1,,,3\nBob,1,1,1,1,1\n",
       {{"Ann", 1, 1, {3}}, {"Bob", 1, 1, {1, 1, 1}}},
       at_line(1, expected::missing_grades("Ann", "column 4, column 5")) +
           expected::all_at_most("10")},
      {"a separator at the very end is an empty last cell",
       "Bob,1,1,1,1\nAnn,1,2,3,",
       {{"Bob", 1, 1, {1, 1}}, {"Ann", 1, 2, {3}}},
       at_line(2, expected::missing_grades("Ann", "column 5")) +
           expected::all_at_most("10")},
      {"a midterm or final cell left out",
       "Bob,1\nCy,,2,3\n",
       {},
       at_line(1, "Bob: " + empty_cell("final grade", "column 3")) +
           at_line(2, "Cy: " + empty_cell("midterm grade", "column 2")) +
           expected::all_at_most("10")},
  });
}

// The same small table is written in UTF-8 and in both byte orders of UTF-16, and has to give one
// and the same student. Names come out in UTF-8 whatever the input was.
TEST(CsvClass, ReadsUtf8AndUtf16) {
  // 33 bytes, and 36 with the byte-order mark, so this form is also read in pieces, with cuts
  // inside the mark and inside the two bytes of the accented letter. The UTF-16 forms take 66
  // bytes and are read as one block only.
  const std::string text = "Name\tMidterm\tFinal\tHW\nZo\xc3\xab\t1\t2\t3\n";
  std::string little = "\xFF\xFE";
  std::string big = "\xFE\xFF";
  // Setting a zero byte after or before each character makes UTF-16 only for ASCII, where the code
  // unit equals the byte. The accented letter takes two bytes in UTF-8, so it cannot go through
  // this loop and is added by hand below.
  for (const char c : std::string("Name\tMidterm\tFinal\tHW\nZo")) {
    little += c;
    little += '\0';
    big += '\0';
    big += c;
  }
  // U+00EB, then the rest.
  little += std::string("\xEB\0", 2);
  // Without the length this would be an empty string, as its first byte is zero, and every later
  // code unit would then follow the two letters with the accented one missing.
  big += std::string("\0\xEB", 2);
  for (const char c : std::string("\t1\t2\t3\n")) {
    little += c;
    little += '\0';
    big += '\0';
    big += c;
  }
  // One expected list for all three encodings, so the cases cannot come to expect different things
  // of the same table.
  const std::list<Student_info> zoe{{"Zo\xc3\xab", 1, 2, {3}}};
  // A hex escape takes in every hex digit after it, so literals are split where a letter such as
  // 'B' or 'e' follows: "\xe9" "e Roy" is the byte E9 and then an 'e'. The position in
  // invalid_utf16 counts from 1 and includes the mark: FF FE, 'A' with its zero, then the bad unit
  // at byte 5. Once valid UTF-8 has been seen, as in the last case, a stray E9 stays in the name
  // as it is and is not converted.
  expect_exports({
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + text, zoe,
       expected::all_at_most("10")},
      {"UTF-16, little-endian", little, zoe, expected::all_at_most("10")},
      {"UTF-16, big-endian", big, zoe, expected::all_at_most("10")},
      // A high surrogate that no low one follows, at the fifth byte.
      {"UTF-16 that does not decode",
       std::string("\xFF\xFE"
                   "A\0\x00\xD8"
                   "B\0\n\0",
                   10),
       {},
       expected::diagnostic(expected::invalid_utf16(5))},
      // As Excel saves "CSV" on Windows, and on an old Mac; said once every
      // row is read.
      {"Windows-1252",
       "Name;Midterm;Final;HW\nRen\xe9"
       "e Roy;40;50;60,5\nBob;;;\n",
       {{"Ren\xc3\xa9"
         "e Roy",
         40,
         50,
         {60.5}}},
       at_line(3, expected::no_grade_at_all("Bob")) +
           expected::diagnostic(expected::legacy_encoding("Windows-1252"))},
      {"Mac Roman",
       "Name;Midterm;Final;HW\rRen\x8e"
       "e Roy;40;50;60,5\r",
       {{"Ren\xc3\xa9"
         "e Roy",
         40,
         50,
         {60.5}}},
       expected::diagnostic(expected::legacy_encoding(
           "Mac Roman, as its lines end at carriage returns"))},
      {"UTF-8, then a byte that is not",
       "Name;Midterm;Final;HW\nZo\xc3\xab;1;2;3\nRen\xe9"
       "e;1;2;3\n",
       {{"Zo\xc3\xab", 1, 2, {3}},
        {"Ren\xe9"
         "e",
         1,
         2,
         {3}}},
       expected::diagnostic(expected::mixed_encoding) +
           expected::all_at_most("10")},
  });
}

// Rows are told from students' by several means: words in the name cell, the values beside a name
// such as Max, a status or role column, or the lack of any grade. Most of these leave the row out
// with a message and keep the rest of the class.
TEST(CsvClass, LeavesOutRowsThatAreNotStudents) {
  using expected::cells_beyond_header;
  const std::string header = "Name,Midterm,Final,HW 1\n";
  expect_exports({
      {"rows that platforms add",
       header +
           "Points Possible,100,100,100\nAnn,60,70,8\nCLASS AVERAGE,1,2,3\n"
           "  total ,1,2,3\n",
       {{"Ann", 60, 70, {8}}},
       at_line(2, expected::not_a_student("Points Possible")) +
           at_line(4, expected::not_a_student("CLASS AVERAGE")) +
           at_line(5, expected::not_a_student("total"))},
      // Max and Min are first names too.
      {"Max and Min under the class, as statistics",
       header + "Ann,60,70,82\nBob,40,55,51\nMax,60,70,82\nMinimum,40,55,51\n",
       {{"Ann", 60, 70, {82}}, {"Bob", 40, 55, {51}}},
       "failing-students: line 4: note: the row of 'Max' holds the highest "
       "grade of each column above it; it was left out\n"
       "failing-students: line 5: note: the row of 'Minimum' holds the "
       "lowest grade of each column above it; it was left out\n"},
      {"Max and Min as students",
       header + "Max,60,70,82\nAnn,60,70,83\nMax,60,70,82\nMin,60,70,83\n",
       {{"Max", 60, 70, {82}},
        {"Ann", 60, 70, {83}},
        {"Max", 60, 70, {82}},
        {"Min", 60, 70, {83}}},
       "failing-students: line 4: warning: 'Max' was read as a student's "
       "name, as the row's grades are not the highest of the rows above\n"
       "failing-students: line 5: warning: 'Min' was read as a student's "
       "name, as the row's grades are not the lowest of the rows above\n"
       "failing-students: line 4: warning: the name of this row is on line 2 "
       "too\n"},
      {"students who left, by a status column",
       "Name,Status,Midterm,Final,HW 1\nAnn,Active,60,70,80\n"
       "Bob,Withdrawn,,,\nCid, abgemeldet ,1,1,1\nDan,,1,1,1\n",
       {{"Ann", 60, 70, {80}}, {"Dan", 1, 1, {1}}},
       "failing-students: line 3: note: the row of 'Bob' says the student "
       "left ('Withdrawn'); it was left out\n"
       "failing-students: line 4: note: the row of 'Cid' says the student "
       "left ('abgemeldet'); it was left out\n"},
      {"the course's staff, by a role column in any language",
       "Name,Rolle,Midterm,Final,HW 1\nAnn,Student,60,70,80\n"
       "Tom,TA,0,0,0\nUte, Lehrkraft ,1,1,1\nVic,,50,50,50\n",
       {{"Ann", 60, 70, {80}}, {"Vic", 50, 50, {50}}},
       "failing-students: line 3: note: the row of 'Tom' is one of the "
       "course's staff ('TA'); it was left out\n"
       "failing-students: line 4: note: the row of 'Ute' is one of the "
       "course's staff ('Lehrkraft'); it was left out\n"},
      // Of no role, whatever its place, and no column left unused.
      {"a status column after homework taken by their places",
       "Nom;Partiel;Examen final;TP 1;TP "
       "2;Statut\nAnn;60;70;80;90;Retir\xc3\xa9\n"
       "Bob;40;50;60;70;inscrit\n",
       {{"Bob", 40, 50, {60, 70}}},
       "failing-students: line 1: note: columns read: midterm 'Partiel', "
       "final 'Examen final', homework 'TP 1', 'TP 2' (by their places)\n"
       "failing-students: line 2: note: the row of 'Ann' says the student "
       "left ('Retir\xc3\xa9'); it was left out\n"},
      {"a student without any grade",
       header + "Bob Stone,,-,\nAnn,60,70,8\n",
       {{"Ann", 60, 70, {8}}},
       at_line(2, expected::no_grade_at_all("Bob Stone"))},
      {"statistics under the class",
       header + "Ann Lee,60,70,82\nBob Stone,40,55,51\nHighest,60,70,82\n"
                "Lowest,40,55,51\nStd. Dev.,14.1,10.6,22.0\n"
                "Highest Score,60,70,82\n\xc3\x89"
                "cart type,1,1,1\n",
       {{"Ann Lee", 60, 70, {82}}, {"Bob Stone", 40, 55, {51}}},
       at_line(4, expected::not_a_student("Highest")) +
           at_line(5, expected::not_a_student("Lowest")) +
           at_line(6, expected::not_a_student("Std. Dev.")) +
           at_line(7, expected::not_a_student("Highest Score")) +
           at_line(8, expected::not_a_student("\xc3\x89"
                                              "cart type"))},
      {"a platform's test student, and rows that describe the columns",
       header + "Category,Exams,Exams,Homework\nDue,,,\"Oct 1, 2026\"\n"
                "\"Student, Test\",50,50,50\nAnn,60,70,8\n",
       {{"Ann", 60, 70, {8}}},
       at_line(2, expected::not_a_student("Category")) +
           at_line(3, expected::not_a_student("Due")) +
           at_line(4, expected::not_a_student("Student, Test"))},
      {"a row of text without a name",
       header + ",Exams,Exams,Homework\nAnn,60,70,8\n,,,5\n",
       {{"Ann", 60, 70, {8}}},
       at_line(2, expected::row_of_text) +
           at_line(4, expected::empty_cell("name", "column 'Name'")) +
           at_line(4,
                   expected::empty_cell("midterm grade", "column 'Midterm'")) +
           at_line(4, expected::empty_cell("final grade", "column 'Final'"))},
      // Empty cells at the end of the row or of the header aside.
      {"a cell too many",
       header + "Bob,40,40,55,51\nAnn,1,1,1,,\nCy,2,2,2\n",
       {{"Ann", 1, 1, {1}}, {"Cy", 2, 2, {2}}},
       at_line(2, "Bob: " + cells_beyond_header("5 cells", 4)) +
           expected::all_at_most("10")},
      {"a row of one cell under a header of several",
       header + "Eve 50 60 70\n",
       {},
       at_line(2, "Eve 50 60 70: " + cells_beyond_header("1 cell", 4))},
  });
}

// Each form of "no grade" must leave a cell empty rather than raise an error, and a change of
// scale must apply to the class as a whole, never to single cells.
TEST(CsvClass, ReadsCellsAsPlatformsWriteThem) {
  // In the first case only 70 is left as homework, and no note is due for the other columns, as no
  // other student has a grade there. Fractions need every grade to be at most 1: one midterm of 2
  // leaves 0.85 as 0.85. In the last case Ann is told of 'HW2', which Bob has, but not of 'HW3',
  // where the only grade is in Cy's refused row.
  expect_exports({
      {"dashes, EX, excused and n/a are no grade",
       "Ann;50;60;-;\xe2\x80\x93;\xe2\x80\x94;EX;Excused;N/A;70\n",
       {{"Ann", 50, 60, {70}}}},
      {"no-break spaces around a cell",
       "\xc2\xa0"
       "Ann\xe2\x80\xaf;\xc2\xa0"
       "4;5;6\n",
       {{"Ann", 4, 5, {6}}},
       expected::all_at_most("10")},
      // Percentages saved as fractions, read exactly as percentages:
      // 0.57 * 100 is not 57 in doubles.
      {"a class of fractions",
       "Name;Midterm;Final;HW\nAnn;0,85;0,57;0,4\nBob;0,2;0,3;0,25\n",
       {{"Ann", 85, 57, {40}}, {"Bob", 20, 30, {25}}},
       expected::diagnostic(expected::grades_as_fractions)},
      {"a class with one grade above 1",
       "Name;Midterm;Final;HW\nAnn;0,85;0,5;0,4\nBob;2;0,3;0,25\n",
       {{"Ann", 0.85, 0.5, {0.4}}, {"Bob", 2, 0.3, {0.25}}},
       expected::all_at_most("10")},
      // Only rows that can be used say which columns students have grades
      // in; a row that ends before the header's last column has empty
      // cells there.
      {"the notes of empty cells",
       "Name,Midterm,Final,HW1,HW2,HW3\nAnn,1,1,1\nBob,2,2,2,2\nCy,x,3,3,3,3\n",
       {{"Ann", 1, 1, {1}}, {"Bob", 2, 2, {2, 2}}},
       at_line(4, "Cy: " + cell_not_a_number("x", "column 'Midterm'")) +
           at_line(2, expected::missing_grades("Ann", "'HW2'")) +
           expected::all_at_most("10")},
  });
}

// The header need not be the first row. Rows above it are reported as titles or groups, it may
// appear again among the students, and its columns hold for the rows on both sides of the repeat.
TEST(CsvClass, TakesTheRowThatNamesTheColumnsAsTheHeader) {
  using expected::header_row;
  expect_exports({
      {"titles and a group row above it, and the header again below",
       "Fall term\n,Exams,,Homework\nName,Midterm,Final,HW 1\n"
       "Ann,60,70,80\nName,Midterm,Final,HW 1\nBob,40,40,40\n",
       {{"Ann", 60, 70, {80}}, {"Bob", 40, 40, {40}}},
       at_line(1, expected::title_row("Fall term")) +
           at_line(2, expected::group_row) +
           at_line(5, expected::repeated_header)},
      {"cells that count the columns",
       "Name,1,2,3\nAnn Lee,60,70,82\n",
       {{"Ann Lee", 60, 70, {82}}},
       at_line(1, expected::columns_read(
                      "midterm '1' (column 2, by its place), final '2' "
                      "(column 3, by its place), homework '3' (column 4, by "
                      "its place)"))},
      // A grade that is not a number does not make a header.
      {"a first row of grades",
       "Bob Stone,abs,55,51\nAnn Lee,60,70,82\n",
       {{"Ann Lee", 60, 70, {82}}},
       at_line(1, "Bob Stone: " + cell_not_a_number("abs", "column 2"))},
      // Found by its text alone, it is said.
      {"a header in words of no list",
       "Navn;Midtvejs;Eksamen;Opgave\nAnn;1;1;1\n",
       {{"Ann", 1, 1, {1}}},
       at_line(1, header_row("';'")) +
           at_line(1, expected::columns_read(
                          "name 'Navn' (column 1, by its place), midterm "
                          "'Midtvejs' (column 2, by its place), final "
                          "'Eksamen' (column 3, by its place), homework "
                          "'Opgave' (column 4, by its place)"))},
      {"a header with a word of the lists",
       "Who;Midterm;Final;X\nAnn;1;1;1\n",
       {{"Ann", 1, 1, {1}}},
       at_line(1, expected::columns_read(
                      "name 'Who' (column 1, by its place), midterm 'Midterm', "
                      "final 'Final', homework 'X' (column 4, by its place)"))},
      {"text, then a number, makes no header",
       "Who;A;B;4\nAnn;1;1;1\n",
       {{"Ann", 1, 1, {1}}},
       at_line(1, "Who: " + cell_not_a_number("A", "column 2")) +
           at_line(1, "Who: " + cell_not_a_number("B", "column 3")) +
           expected::all_at_most("10")},
  });
}

// Roles follow the header and not the position: with homework before the exams, Ann Lee's cells
// 82, 75, 60, 70 give midterm 60, final 70 and homework 82, 75. Columns of no role are named in a
// note and their cells are not checked, so the 'x' under 'Total' is no error.
TEST(CsvClass, ReadsEachRoleFromTheColumnItsHeaderNames) {
  using expected::unused_columns;
  // Errors follow the order of cells in the row, so 'HW 1' comes before 'Midterm'. Bob Stone's 42
  // stands under 'ID' and is no grade, so he counts as having none. Two name columns are joined as
  // they stand: last name first gives "Stone, Bob", first name first gives "Ann Marie Lee", and
  // where one part is empty the other stands alone without a comma.
  expect_exports({
      {"exams after the homework, and columns of no role",
       "ID,Name,HW 1,HW 2,Midterm,Final,Total\n"
       "7,Ann Lee,82,75,60,70,99\n9,Dan Ruiz,30,35,90,85,x\n",
       {{"Ann Lee", 60, 70, {82, 75}}, {"Dan Ruiz", 90, 85, {30, 35}}},
       at_line(1, unused_columns("'ID', 'Total'"))},
      // In the order of the row.
      {"the errors of a row",
       "Name,HW 1,Midterm,Final\nAnn,x,,y\n",
       {},
       at_line(2, "Ann: " + cell_not_a_number("x", "column 'HW 1'")) +
           at_line(2,
                   "Ann: " + empty_cell("midterm grade", "column 'Midterm'")) +
           at_line(2, "Ann: " + cell_not_a_number("y", "column 'Final'"))},
      {"a row with grades in no grade column",
       "Name,ID,Midterm,Final,HW\nBob Stone,42,,,\nAnn,1,2,3,4\n",
       {{"Ann", 2, 3, {4}}},
       at_line(1, unused_columns("'ID'")) +
           at_line(2, expected::no_grade_at_all("Bob Stone")) +
           expected::all_at_most("10")},
      {"a first and a last name, the last first",
       "Last name,First name,Midterm,Final,HW\nStone,Bob,40,55,51\n"
       ",Cher,1,1,1\nLee,,2,2,2\n",
       {{"Stone, Bob", 40, 55, {51}}, {"Cher", 1, 1, {1}}, {"Lee", 2, 2, {2}}}},
      {"a first and a last name over lines",
       "First name,Last name,Midterm,Final,HW\n\"Ann\nMarie\",Lee,1,1,1\n",
       {{"Ann Marie Lee", 1, 1, {1}}},
       at_line(2, expected::name_line_ends("Ann Marie Lee"))},
      {"the homework columns of a header, and no other",
       "Name,Midterm,Final,HW 1,HW 2\nAnn,1,1,,2\nBob,2,2,2,\n",
       {{"Ann", 1, 1, {2}}, {"Bob", 2, 2, {2}}},
       at_line(2, expected::missing_grades("Ann", "'HW 1'")) +
           at_line(3, expected::missing_grades("Bob", "'HW 2'")) +
           expected::all_at_most("10")},
  });
}

// Guessing between two columns could swap grades without a sign of it, so a role that is not
// settled stops the reading before any student.
TEST(CsvClass, ReadsNoRowWhereItsColumnsAreNotKnown) {
  expect_exports({
      {"a role that two columns fit",
       "Name,Final project,Final paper,Midterm,HW\nAnn,1,2,3,4\nBob,x\n",
       {},
       at_line(1, expected::unsettled_column(
                      "the final grades", "--final",
                      "column 2 'Final project' or column 3 'Final paper'"))},
      {"titles alone have no columns to find",
       "sep=,\nFall term\n",
       {},
       at_line(2, expected::title_row("Fall term")) + expected::no_records},
  });
  // One set of options serves two calls in turn; the final column must be set anew before each, as
  // expect_exports only reads it.
  Table_options choice;
  // Without a header there is no text to match "Exam" against, so the reader refuses the table and
  // does not fall back on the places of the columns.
  choice.columns.final = "Exam";
  expect_exports(
      {{"a column named that is not there",
        "Ann,4,5,6\n",
        {},
        at_line(1, expected::unmatched_column("--final", "Exam", "4"))}},
      choice);
  // The match ignores case: "final EXAM" finds 'Final exam' in column 3. This also settles the tie
  // with 'Final project', which would otherwise fit the final too and is now reported as unused.
  // Ann's 1, 2, 3, 4 then give final 2, midterm 3 and homework 4.
  choice.columns.final = "final EXAM";
  expect_exports({{"a column named, whatever the words of the others",
                   "Name,Final project,Final exam,Midterm,HW\nAnn,1,2,3,4\n",
                   {{"Ann", 3, 2, {4}}},
                   at_line(1, expected::unused_columns("'Final project'")) +
                       expected::all_at_most("10")}},
                 choice);
}

TEST(CsvClass, WarnsOfANameOnTwoRows) {
  expect_exports({
      // Once every row is known, after the notes of empty cells said at
      // their rows.
      {"each row after the first",
       "Name,Midterm,Final,HW1,HW2\nBob,1,1,1,1\nAnn,2,2,,2\nBob,3,3,3,3\nCy,4,"
       "4,,4\n"
       "Bob,5,5,5,5\n",
       {{"Bob", 1, 1, {1, 1}},
        {"Ann", 2, 2, {2}},
        {"Bob", 3, 3, {3, 3}},
        {"Cy", 4, 4, {4}},
        {"Bob", 5, 5, {5, 5}}},
       at_line(3, expected::missing_grades("Ann", "'HW1'")) +
           at_line(5, expected::missing_grades("Cy", "'HW1'")) +
           at_line(4, expected::repeated_name(2)) +
           at_line(6, expected::repeated_name(2)) +
           expected::all_at_most("10")},
      // An empty cell in a column that no row holds a grade in makes the
      // row's note wait for the end, among the names.
      {"among the notes that wait for the end",
       "Name,Midterm,Final,HW1,HW2,HW3\nBob,1,1,1,1,\nAnn,2,2,,2,\n"
       "Bob,3,3,3,3,\nCy,4,4,,4,\n",
       {{"Bob", 1, 1, {1, 1}},
        {"Ann", 2, 2, {2}},
        {"Bob", 3, 3, {3, 3}},
        {"Cy", 4, 4, {4}}},
       at_line(3, expected::missing_grades("Ann", "'HW1'")) +
           at_line(4, expected::repeated_name(2)) +
           at_line(5, expected::missing_grades("Cy", "'HW1'")) +
           expected::all_at_most("10")},
      {"names alike but for case are two",
       "Bob,1,1,1\nbob,2,2,2\n",
       {{"Bob", 1, 1, {1}}, {"bob", 2, 2, {2}}},
       expected::all_at_most("10")},
  });
}

}  // namespace

namespace {

// A homework column whose words differ from the others', and that every
// row holds the sum or the mean of the others in (to the decimals it is
// written with), is computed; one row otherwise makes it homework.
TEST(CsvClass, LeavesOutAHomeworkColumnThatIsTheSumOrMeanOfTheOthers) {
  // The last label shares 'HW' with the homework columns, so words alone cannot settle it and the
  // values have to decide.
  const std::string header = "Student,Midterm,Final,HW 1,HW 2,HW 3,HW Points\n";
  // For Bob Stone 51 + 48 + 62 = 161, the sum; the mean is 161 / 3 = 53.666..., which matches
  // "53,67" at two decimals. Empty cells take no part: 82 + 91 = 173 for Ann Lee. Her 100 against
  // 82, 75, 91 is neither 248 nor 82.67, and that one row makes the column homework for Bob Stone
  // as well. Where the columns were only taken by their places, the same doubt becomes an error,
  // though the students are still listed.
  expect_exports({
      {"the sum",
       header + "Bob Stone,40,55,51,48,62,161\nAnn Lee,60,70,82,,91,173\n",
       {{"Bob Stone", 40, 55, {51, 48, 62}}, {"Ann Lee", 60, 70, {82, 91}}},
       // The column is known computed once every row is read.
       at_line(3, expected::missing_grades("Ann Lee", "'HW 2'")) +
           at_line(1, expected::computed_column("'HW Points'", "sum",
                                                "'HW 1', 'HW 2', 'HW 3'"))},
      {"the mean, to two decimals",
       "Name;Midterm;Final;HW 1;HW 2;HW 3;HW Points\n"
       "Bob Stone;40;55;51;48;62;53,67\n",
       {{"Bob Stone", 40, 55, {51, 48, 62}}},
       at_line(1, expected::computed_column("'HW Points'", "mean",
                                            "'HW 1', 'HW 2', 'HW 3'"))},
      {"one row that is neither",
       header + "Bob Stone,40,55,51,48,62,161\nAnn Lee,60,70,82,75,91,100\n",
       {{"Bob Stone", 40, 55, {51, 48, 62, 161}},
        {"Ann Lee", 60, 70, {82, 75, 91, 100}}}},
      {"empty in a row, which tells nothing",
       header + "Bob Stone,40,55,51,48,62,161\nAnn Lee,60,70,82,75,91,\n",
       {{"Bob Stone", 40, 55, {51, 48, 62}}, {"Ann Lee", 60, 70, {82, 75, 91}}},
       at_line(1, expected::computed_column("'HW Points'", "sum",
                                            "'HW 1', 'HW 2', 'HW 3'"))},
      // Taken by their places, the columns are homework only where the one
      // unlike the others is their sum or mean.
      {"by their places, the mean",
       "Name,Midterm,Final,Lab 1,Lab 2,Lab 3,Labs\n"
       "Bob Stone,40,55,51,48,62,53.67\n",
       {{"Bob Stone", 40, 55, {51, 48, 62}}},
       at_line(1, expected::columns_read(
                      "midterm 'Midterm', final 'Final', homework 'Lab 1', "
                      "'Lab 2', 'Lab 3', 'Labs' (by their places)")) +
           at_line(1, expected::computed_column("'Labs'", "mean",
                                                "'Lab 1', 'Lab 2', 'Lab 3'"))},
      {"by their places, neither",
       "Name,Midterm,Final,Lab 1,Lab 2,Lab 3,Labs\n"
       "Bob Stone,40,55,51,48,62,53.67\nAnn,1,1,1,1,1,5\n",
       {{"Bob Stone", 40, 55, {51, 48, 62, 53.67}},
        {"Ann", 1, 1, {1, 1, 1, 5}}},
       at_line(1, expected::columns_read(
                      "midterm 'Midterm', final 'Final', homework 'Lab 1', "
                      "'Lab 2', 'Lab 3', 'Labs' (by their places)")) +
           at_line(1, expected::unsettled_column(
                          "the homework grades", "--homework",
                          "column 4 'Lab 1', column 5 'Lab 2', column 6 "
                          "'Lab 3' or column 7 'Labs'"))},
      // A weight in the label, and no grade above it.
      {"the weighted part",
       "Name,Midterm,Final,HW 1,HW 2,Homework (40%)\n"
       "Ann,60,70,80,90,34\nBob,40,50,60,70,26\n",
       {{"Ann", 60, 70, {80, 90}}, {"Bob", 40, 50, {60, 70}}},
       "failing-students: line 1: note: 'Homework (40%)' holds no grade "
       "above its weight of 40% in any row; it was left out as computed\n"},
      {"a weight that a grade passes",
       "Name,Midterm,Final,HW 1,HW 2,Homework (40%)\n"
       "Ann,60,70,80,90,34\nBob,40,50,60,70,41\n",
       {{"Ann", 60, 70, {80, 90, 34}}, {"Bob", 40, 50, {60, 70, 41}}}},
      // Its sums above 1 do not keep a class of fractions from being one.
      {"beside fractions",
       header + "Bob Stone,0.4,0.55,0.5,0.5,0.6,1.6\n",
       {{"Bob Stone", 40, 55, {50, 50, 60}}},
       at_line(1, expected::computed_column("'HW Points'", "sum",
                                            "'HW 1', 'HW 2', 'HW 3'")) +
           expected::diagnostic(expected::grades_as_fractions)},
  });
}

// s, whose grades are points out of these maxima.
Student_info out_of(Student_info s, Grade_maxima maxima) {
  // The parameter is a copy, so the caller's student is untouched. Each call makes its own
  // Grade_maxima, so a match with what the reader gives cannot come from the two sharing one
  // object.
  s.maxima = std::make_shared<const Grade_maxima>(std::move(maxima));
  return s;
}

// Grades stay as they were written and their maxima travel beside them: 45 out of 50 is kept as 45
// with a maximum of 50, not turned into 90. In the expected maxima 0 means that the column has
// none of its own, which is also how a stated 100 is kept.
TEST(CsvClass, ReadsPointsOutOfTheMaximaOfARowOrOfTheLabels) {
  // Two homework columns, so a case can give one a maximum and leave the other without. The cases
  // that need other labels spell out their own first row.
  const std::string header = "Name,Midterm,Final,HW 1,HW 2\n";
  // The homework maxima run in step with the student's homework grades and not with the columns:
  // Ann lacks 'HW 1', so she has the one grade 5 and the one maximum 10. Her midterm "40%" is a
  // percentage already, so its maximum is 0 while Bob's is 50. A weight such as "(20%)" in a label
  // is no maximum. When a sum column is dropped its maximum goes too: 5 + 10 = 15, and the 30
  // disappears with it.
  expect_exports({
      {"a row of maxima under the header",
       header + "Points Possible,50,100,10,10\nAnn Lee,45,80,9,10\n",
       {out_of({"Ann Lee", 45, 80, {9, 10}}, {50, 0, {10, 10}})},
       "failing-students: line 2: note: grades were read as percentages of "
       "their maxima: 'Midterm' out of 50, 'HW 1' out of 10, 'HW 2' out of "
       "10\n"},
      {"in German, after a row that describes the columns",
       "Name;Klausur;Abschlusspr\xc3\xbc"
       "fung;Hausaufgabe 1\n"
       "Kategorie;Pr\xc3\xbc"
       "fung;Pr\xc3\xbc"
       "fung;Hausaufgabe\n"
       "Punkte;12,5;40;;\nAnn;10;30;80\n",
       {out_of({"Ann", 10, 30, {80}}, {12.5, 40, {0}})},
       "failing-students: line 2: note: the row of 'Kategorie' is not a "
       "student's; it was left out\n"
       "failing-students: line 3: note: grades were read as percentages of "
       "their maxima: 'Klausur' out of 12.5, 'Abschlusspr\xc3\xbc"
       "fung' out "
       "of 40\n"},
      {"labels, a weight in one of them",
       "Name,Midterm (out of 40),Final [Total Pts: 80 Score] |7,HW 1 /20,"
       "HW 2 (20%)\nAnn,30,60,15,70\n",
       {out_of({"Ann", 30, 60, {15, 70}}, {40, 80, {20, 0}})},
       "failing-students: line 1: note: grades were read as percentages of "
       "their maxima: 'Midterm (out of 40)' out of 40, 'Final [Total Pts: 80 "
       "Score] |7' out of 80, 'HW 1 /20' out of 20\n"},
      {"a grade written as a percentage, and an empty cell",
       header + "Points Possible,50,50,10,10\nAnn,40%,25,,5\nBob,20,25,5,5\n",
       {out_of({"Ann", 40, 25, {5}}, {0, 50, {10}}),
        out_of({"Bob", 20, 25, {5, 5}}, {50, 50, {10, 10}})},
       "failing-students: line 2: note: grades were read as percentages of "
       "their maxima: 'Midterm' out of 50, 'Final' out of 50, 'HW 1' out of "
       "10, 'HW 2' out of 10\n"
       "failing-students: line 3: note: Ann has no grade in 'HW 1', which "
       "other students have; the median leaves them out\n"},
      {"maxima of 0, of 100 or empty are none",
       header + "Out of,0,100,,-\nAnn,0.5,0.5,0.5,0.5\n",
       {{"Ann", 50, 50, {50, 50}}},
       "failing-students: line 2: note: the row of 'Out of' is not a "
       "student's; it was left out\n"
       "failing-students: warning: every grade lies between 0 and 1, so each "
       "was read as a percentage (0.85 as 85)\n"},
      {"points between 0 and 1 are no fractions",
       header + "Out of,2,2,2,2\nAnn,0.5,0.5,0.5,0.5\n",
       {out_of({"Ann", 0.5, 0.5, {0.5, 0.5}}, {2, 2, {2, 2}})},
       "failing-students: line 2: note: grades were read as percentages of "
       "their maxima: 'Midterm' out of 2, 'Final' out of 2, 'HW 1' out of 2, "
       "'HW 2' out of 2\n"},
      // A first name is never a label of the maxima, whatever the row
      // holds; Points, Pts and Maximum are.
      {"a row of Max under the header is a student's",
       header + "Max,50,50,50,50\nBob,40,40,40,40\n",
       {{"Max", 50, 50, {50, 50}}, {"Bob", 40, 40, {40, 40}}},
       ""},
      {"a row of Points under the header holds the maxima",
       header + "Points,,,10,10\nAnn,80,70,9,8\n",
       {out_of({"Ann", 80, 70, {9, 8}}, {0, 0, {10, 10}})},
       "failing-students: line 2: note: grades were read as percentages of "
       "their maxima: 'HW 1' out of 10, 'HW 2' out of 10\n"},
      {"Pts and Maximum label the maxima too",
       header + "Pts,50,,10,10\nAnn,45,80,9,10\n",
       {out_of({"Ann", 45, 80, {9, 10}}, {50, 0, {10, 10}})},
       "failing-students: line 2: note: grades were read as percentages of "
       "their maxima: 'Midterm' out of 50, 'HW 1' out of 10, 'HW 2' out of "
       "10\n"},
      {"a row of Max with labels' maxima",
       "Name,Midterm /50,Final,HW 1,HW 2\nMax,50,90,10,10\nAnn,45,80,9,10\n",
       {out_of({"Max", 50, 90, {10, 10}}, {50, 0, {0, 0}}),
        out_of({"Ann", 45, 80, {9, 10}}, {50, 0, {0, 0}})},
       "failing-students: line 1: note: grades were read as percentages of "
       "their maxima: 'Midterm /50' out of 50\n"},
      {"a row of maxima below a student is not one",
       header + "Ann,1,1,1,1\nPoints Possible,50,50,10,10\n",
       {{"Ann", 1, 1, {1, 1}}},
       "failing-students: line 3: note: the row of 'Points Possible' is not "
       "a student's; it was left out\n"},
      {"a sum column left out of the homework and of its maxima",
       "Student,Midterm,Final,HW 1,HW 2,HW Points\n"
       "Out of,50,50,10,20,30\nBob,40,40,5,10,15\n",
       {out_of({"Bob", 40, 40, {5, 10}}, {50, 50, {10, 20}})},
       "failing-students: line 2: note: grades were read as percentages of "
       "their maxima: 'Midterm' out of 50, 'Final' out of 50, 'HW 1' out of "
       "10, 'HW 2' out of 20, 'HW Points' out of 30\n"
       "failing-students: line 1: note: 'HW Points' holds the sum of 'HW 1', "
       "'HW 2' in every row; it was left out as computed\n"},
  });
}

}  // namespace

namespace {

// Behaviours that a change could move without any other test seeing it.
// A grade above its column's maximum (100 where none is given) is an error
// at its cell that names the option to allow it; a class whose grades all
// look like marks out of 20 or 10 with no maximum given is refused.
TEST(CsvClass, ReadsEveryGradeOnItsScale) {
  const std::string header = "Name,Midterm,Final,HW 1,HW 2\n";
  using expected::all_at_most;
  // The maximum suggested in the errors is the grade rounded up to a ten: 10.5 gives 20, 101 gives
  // 110, and 500 stays 500. A grade equal to its maximum passes, as Bob's do in the second case. A
  // cell written with a percent sign is not held to a maximum, so 105% is kept. For the class as a
  // whole the highest grade decides: 20 still looks like marks out of 20, while a single 21 does
  // not.
  expect_exports({
      {"above 100 where no maximum is given",
       header + "Ann,500,10,10,10\nBob,50,50,50,50\n",
       {{"Bob", 50, 50, {50, 50}}},
       at_line(2,
               "Ann: '500' in column 'Midterm' is above its maximum 100; "
               "if it may be, say --out-of 'Midterm'=500")},
      {"above a row's maximum, and exactly at it",
       header + "Points,50,,10,10\nAnn,45,80,10.5,10\nBob,50,80,10,10\n",
       {out_of({"Bob", 50, 80, {10, 10}}, {50, 0, {10, 10}})},
       at_line(2,
               "note: grades were read as percentages of their maxima: "
               "'Midterm' out of 50, 'HW 1' out of 10, 'HW 2' out of 10") +
           at_line(3,
                   "Ann: '10.5' in column 'HW 1' is above its maximum 10; "
                   "if it may be, say --out-of 'HW 1'=20")},
      {"without a header, by the column's number",
       "Ann,40,101,50\nBob,40,40,40\n",
       {{"Bob", 40, 40, {40}}},
       at_line(1,
               "Ann: '101' in column 3 is above its maximum 100; if it "
               "may be, say --out-of 3=110")},
      {"a percentage is one whatever the maximum",
       header + "Ann,40,40,105%,40\n",
       {{"Ann", 40, 40, {105, 40}}}},
      {"marks out of 20",
       header + "Ann,12,15,14,20\nBob,8,9,11,13\n",
       {{"Ann", 12, 15, {14, 20}}, {"Bob", 8, 9, {11, 13}}},
       all_at_most("20")},
      {"marks out of 10",
       header + "Ann,7,8,9,10\n",
       {{"Ann", 7, 8, {9, 10}}},
       all_at_most("10")},
      {"one grade above 20 settles it",
       header + "Ann,12,15,14,21\n",
       {{"Ann", 12, 15, {14, 21}}}},
      {"a maximum written settles it",
       "Name,Midterm /20,Final,HW 1\nAnn,12,15,14\n",
       {out_of({"Ann", 12, 15, {14}}, {20, 0, {0}})},
       at_line(1,
               "note: grades were read as percentages of their maxima: "
               "'Midterm /20' out of 20")},
      {"fractions are not marks",
       header + "Ann,0.5,0.6,0.7,1\n",
       {{"Ann", 50, 60, {70, 100}}},
       expected::diagnostic(expected::grades_as_fractions)},
  });
}

// --out-of gives every grade column a maximum, or one column, which a row
// of maxima does not change.
TEST(CsvClass, TakesTheMaximaTheOptionsGive) {
  // The labels carry no maxima of their own, so what the expected students hold comes from the
  // options.
  const std::string header = "Name,Midterm,Final,HW 1,HW 2\n";
  Table_options every;
  every.columns.out_of = 20;
  // With 20 set for every column, 21 is an error that suggests 30, the next ten. A row of 'Points
  // Possible' then has nothing to give, and is reported as a row that is no student's.
  expect_exports(
      {{"every column out of 20",
        header + "Ann,12,15,14,20\n",
        {out_of({"Ann", 12, 15, {14, 20}}, {20, 20, {20, 20}})},
        at_line(1,
                "note: grades were read as percentages of their maxima: "
                "'Midterm' out of 20, 'Final' out of 20, 'HW 1' out of "
                "20, 'HW 2' out of 20")},
       {"above it",
        header + "Ann,21,15,14,20\n",
        {},
        at_line(1,
                "note: grades were read as percentages of their maxima: "
                "'Midterm' out of 20, 'Final' out of 20, 'HW 1' out of "
                "20, 'HW 2' out of 20") +
            at_line(2,
                    "Ann: '21' in column 'Midterm' is above its maximum "
                    "20; if it may be, say --out-of 'Midterm'=30")},
       {"a row of maxima changes none",
        header + "Points Possible,50,50,10,10\nAnn,12,15,14,20\n",
        {out_of({"Ann", 12, 15, {14, 20}}, {20, 20, {20, 20}})},
        at_line(1,
                "note: grades were read as percentages of their maxima: "
                "'Midterm' out of 20, 'Final' out of 20, 'HW 1' out of "
                "20, 'HW 2' out of 20") +
            at_line(2, expected::not_a_student("Points Possible"))},
       {"without a header",
        "Ann,12,15,14,20\n",
        {out_of({"Ann", 12, 15, {14, 20}}, {20, 20, {20, 20}})},
        at_line(1,
                "note: grades were read as percentages of their maxima: "
                "column 2 out of 20, column 3 out of 20, column 4 out of "
                "20, column 5 out of 20")}},
      every);
  Table_options one;
  // 100 is the usual scale, so it is kept as 0 in the two exam columns, and the note does not
  // mention them.
  one.columns.out_of = 100;
  // A key is matched against the header's text without regard to case, so "hw 1" finds 'HW 1', and
  // "5" finds the fifth column, 'HW 2'. Both take precedence over the value for every column.
  one.columns.column_out_of = {{"hw 1", 10}, {"5", 20}};
  expect_exports(
      {{"a column by its text and one by its number, before every column's",
        header + "Ann,60,70,9,18\n",
        {out_of({"Ann", 60, 70, {9, 18}}, {0, 0, {10, 20}})},
        at_line(1,
                "note: grades were read as percentages of their maxima: "
                "'HW 1' out of 10, 'HW 2' out of 20")}},
      one);
  Table_options unmatched;
  // A maximum that fits no column stops the reading with no student given. Were it ignored, the
  // grades would be judged on a scale the user did not ask for.
  unmatched.columns.column_out_of = {{"Quiz", 10}};
  expect_exports({{"a column the export does not have",
                   header + "Ann,60,70,9,18\n",
                   {},
                   at_line(1, expected::unmatched_column(
                                  "--out-of", "Quiz",
                                  "1 'Name', 2 'Midterm', 3 'Final', 4 'HW "
                                  "1', 5 'HW 2'"))}},
                 unmatched);
}

// A row under the class whose grade in each column is one statistic of the
// students' above it is left out, whatever its name, in any language; one
// that a student's row follows is a student's.
TEST(CsvClass, LeavesOutRowsOfStatisticsByWhatTheyHold) {
  // Two homework columns, of which the second has a gap in the class below, so that statistics
  // over columns of unequal size are tested.
  const std::string header = "Name,Midterm,Final,HW 1,HW 2\n";
  const std::string class_of_three =
      header + "Ann,50,50,50,40\nBob,70,80,90,60\nCy,90,65,70,\n";
  // Cy's empty last cell gives a homework list of one grade, not a 0.
  const std::list<Student_info> three{{"Ann", 50, 50, {50, 40}},
                                      {"Bob", 70, 80, {90, 60}},
                                      {"Cy", 90, 65, {70}}};
  // Builds the note for one row left out; the words for the statistic are passed in, so a case
  // also checks which statistic was recognized and not merely that the row went.
  const auto statistic = [](std::uintmax_t line, const std::string& name,
                            const std::string& what) {
    return at_line(line, "note: the row of '" + name + "' holds " + what +
                             " of each column above it; it was left out");
  };
  // Cy's gap is part of the shared class, so this note is expected in each case built on it, ahead
  // of the notes on the rows of statistics.
  const std::string cy_gap =
      at_line(4, expected::missing_grades("Cy", "'HW 2'"));
  std::list<Student_info> four = three;
  // Dee's grades are exactly the means of the three above her, so only a student's row after hers
  // can show that she is a student.
  four.push_back({"Dee", 70, 65, {70, 50}});
  // The row 'z' holds sample deviations: midterms 50, 70, 90 give the root of 800 / 2, which is
  // 20, and 40 and 60 give 14.14. 'y' is the median, but it equals the mean here and is reported
  // as the mean. 'N' counts the grades, with 2 in the last column for Cy's gap. In the last case
  // the row equals the means 60, 65, 70, 50 of two students, which is too few to tell a statistic
  // from a third student.
  expect_exports({
      {"the count of failing grades and the mean, in Dutch and Czech",
       class_of_three + "Aantal onvoldoendes,1,1,1,1\n"
                        "Pr\xc5\xaf"
                        "m\xc4\x9br,70,65,70,50\n",
       three,
       cy_gap +
           statistic(5, "Aantal onvoldoendes", "the number of failing grades") +
           statistic(6,
                     "Pr\xc5\xaf"
                     "m\xc4\x9br",
                     "the mean of the grades")},
      {"a mean to its decimals, a median and a sample's deviation",
       class_of_three + "x,70,65,70.0,50\ny,70,65,70,50\nz,20,15,20,14.14\n",
       three,
       cy_gap + statistic(5, "x", "the mean of the grades") +
           statistic(6, "y", "the mean of the grades") +
           statistic(7, "z", "the standard deviation of the grades")},
      {"the count of grades, and the highest of several rows",
       class_of_three + "N,3,3,3,2\nTop,90,80,90,60\n", three,
       cy_gap + statistic(5, "N", "the number of grades") +
           statistic(6, "Top", "the highest grade")},
      {"a row of the mean that a student's row follows is a student's",
       class_of_three + "Dee,70,65,70,50\nEve,10,20,30,40\n",
       [&] {
         std::list<Student_info> five = four;
         // Eve matches no statistic; her row is what turns Dee's from a mean into a student's. The
         // lambda is called on the spot, so it builds the list while the cases are being set up.
         five.push_back({"Eve", 10, 20, {30, 40}});
         return five;
       }(),
       cy_gap},
      {"rows that are no students between keep the statistics' order",
       class_of_three + "Mean of class,70,65,70,50\n"
                        "Points Possible,100,100,100,100\nw,90,80,90,60\n",
       three,
       cy_gap + statistic(5, "Mean of class", "the mean of the grades") +
           at_line(6, expected::not_a_student("Points Possible")) +
           statistic(7, "w", "the highest grade")},
      {"one student's own grades are no highest",
       class_of_three + "Bo,70,80,90,60\n",
       [&] {
         std::list<Student_info> with = three;
         // Bo repeats Bob's grades. 80, 90 and 60 are the highest of their columns, but the
         // highest midterm is Cy's 90 and not 70, and one column that differs is enough to keep
         // the row.
         with.push_back({"Bo", 70, 80, {90, 60}});
         return with;
       }(),
       cy_gap},
      {"under two students, a mean is a student's",
       header + "Ann,50,50,50,40\nBob,70,80,90,60\nCy,60,65,70,50\n",
       {{"Ann", 50, 50, {50, 40}},
        {"Bob", 70, 80, {90, 60}},
        {"Cy", 60, 65, {70, 50}}}},
  });
}

// A column taken for the names by its place must hold names: row numbers
// or student numbers there keep the table from being read, with each
// column's values and the command that reads the column of names left.
TEST(CsvClass, TakesNoNamesByTheirPlaceFromAColumnOfNumbers) {
  const auto values = [](int column, const std::string& header,
                         const std::string& held) {
    return at_line(1, "note: column " + std::to_string(column) + " '" + header +
                          "' holds " + held);
  };
  // Shared by the two refused cases, whose first column has the same header. The error comes
  // first, then a note for each column in order.
  const std::string refused =
      at_line(1,
              "column 'No.' holds no names, and no column's header says "
              "which does");
  // The command to run is offered only where a single column of names is left: the first case has
  // one in column 2, while in the second all the others hold grades and no command is printed. In
  // the last case two of three cells are names, which is enough, so the cell '2' is taken as a
  // student's name.
  expect_exports({
      {"row numbers, and one column of names left",
       "No.;Nombre del alumno;Parcial;Final;Tarea 1\n1;Ruiz, Ana;40;50;45\n"
       "2;Soto, Luis;80;70;90\n",
       {},
       refused + values(1, "No.", "'1', '2'") +
           values(2, "Nombre del alumno", "'Ruiz, Ana', 'Soto, Luis'") +
           values(3, "Parcial", "'40', '80'") +
           values(4, "Final", "'50', '70'") +
           values(5, "Tarea 1", "'45', '90'") +
           at_line(1,
                   "note: to read the names from column 2 'Nombre del "
                   "alumno', run: failing-students --csv --name 'Nombre "
                   "del alumno'")},
      {"no column of names left",
       "No.,Midterm,Final,HW\n20241725,40,50,45\n20241726,80,70,90\n",
       {},
       refused + values(1, "No.", "'20241725', '20241726'") +
           values(2, "Midterm", "'40', '80'") +
           values(3, "Final", "'50', '70'") + values(4, "HW", "'45', '90'")},
      {"names in most rows are names, whatever the place",
       "Persona;Parcial;Final;Tarea\nAna;40;50;45\n2;80;70;90\nEva;60;60;60\n",
       {{"Ana", 40, 50, {45}}, {"2", 80, 70, {90}}, {"Eva", 60, 60, {60}}},
       at_line(1, expected::columns_read(
                      "name 'Persona' (column 1, by its place), midterm "
                      "'Parcial', final 'Final', homework 'Tarea'"))},
  });
}

// Two exams that name no kind are the midterm and the final in their
// order, where no column says which; never "not used" while columns are
// taken by their places.
TEST(CsvClass, TakesTwoExamsOfNoKindAsTheMidtermAndTheFinal) {
  // In the first case 'Mid-Year Exam %' is the midterm because it stands before the other exam,
  // and the note says that order decided it. With 'Final' named, 'Test' is the only exam left and
  // no note is due. With three exams order proves nothing, so no row is read and the error names
  // the option to use.
  expect_exports({
      {"after homework, as a school's export has them",
       "Surname,Group,HW1 %,HW2 %,Mid-Year Exam %,End of Year Exam %\n"
       "Okafor,7B,40,50,45,50\n",
       {{"Okafor", 45, 50, {40, 50}}},
       at_line(1, expected::unused_columns("'Group'")) +
           at_line(1, expected::columns_read(
                          "midterm "
                          "'Mid-Year Exam %' (column 5, the first of the two "
                          "exams), final 'End of Year Exam %' (column 6, the "
                          "second of the two exams), homework 'HW1 %', 'HW2 "
                          "%'"))},
      {"a final named keeps the other exam the midterm",
       "Name,Test,Final,HW\nAnn,40,50,60\n",
       {{"Ann", 40, 50, {60}}}},
      {"three exams cannot be told apart",
       "Name,Exam,Exam,Exam,HW\nAnn,40,50,45,60\n",
       {},
       at_line(1,
               "the final grades could be in column 2 'Exam', column 3 "
               "'Exam' or column 4 'Exam'; name their column with --final "
               "COLUMN")},
  });
}

// Each case sits right at a limit: one number fewer than a counted header needs, a fraction of
// exactly 1, a table too narrow for its roles, and a count of lines that ends in a tie.
TEST(CsvClass, KeepsTheRulesAtTheirEdges) {
  // Ten lines cut by ';' and then eleven by ',': of the first twenty, as
  // many lines are cut alike by each, and ';' goes first.
  std::string twenty;
  // Filled in the same loop as the input, so the two cannot fall out of step.
  std::list<Student_info> ten;
  // Once ';' is chosen, a line "b,c,d" is one cell and so a name without any grade; one message
  // for each such line is gathered here.
  std::string one_cell_rows;
  for (char digit = '0'; digit <= '9'; ++digit) {
    // The braces make a string of the two characters, such as "A0". With parentheses the first
    // would be taken as a count and the second as the character to repeat.
    const std::string name{'A', digit};
    twenty += name;
    twenty += ";4;5;6\n";
    ten.push_back({name, 4, 5, {6}});
  }
  for (int line = 11; line <= 21; ++line) {
    twenty += "b,c,d\n";
    one_cell_rows += at_line(static_cast<std::uintmax_t>(line),
                             expected::no_grade_at_all("b,c,d"));
  }
  // "Who,1,2" is read as a student with midterm 1 and final 2, who is then refused for having no
  // homework. In the quote cases the error names Ann, although the fault is in a later cell,
  // because the name is taken from the same row. A grade of 1 beside 0.5 is read as 100, since all
  // of the class lies between 0 and 1. "Name,Midterm" leaves no column that could be the final, so
  // the list of candidates is empty.
  expect_exports({
      // Two numbers after the first cell count no header: a student's
      // grades can be 1 and 2.
      {"a counted header needs 1, 2 and 3",
       "Who,1,2\nAnn,4,5,6\n",
       {{"Ann", 4, 5, {6}}},
       at_line(1, expected::no_homework("Who")) + expected::all_at_most("10")},
      {"bad quotes, named by the row's name cell",
       "Name,Midterm,Final,HW\nAnn,1,\"2\"y,1\nBob,1,1,1\n",
       {{"Bob", 1, 1, {1}}},
       at_line(2, "Ann: " + expected::bad_quotes("column 'Final'"))},
      {"bad quotes around an empty cell",
       "Name,Midterm,Final,HW\nAnn,\"\"x,1,1\n",
       {},
       at_line(2, "Ann: " + expected::bad_quotes("column 'Midterm'"))},
      {"empty cells never make a header",
       "Ann,,,x\nBob,1,1,1\n",
       {{"Bob", 1, 1, {1}}},
       at_line(1, "Ann: " + empty_cell("midterm grade", "column 2")) +
           at_line(1, "Ann: " + empty_cell("final grade", "column 3")) +
           at_line(1, "Ann: " + cell_not_a_number("x", "column 4"))},
      {"a fraction of exactly 1 among fractions",
       "Ann,1,0.5,0.5\n",
       {{"Ann", 100, 50, {50}}},
       expected::diagnostic(expected::grades_as_fractions)},
      {"a header of two columns",
       "Name,Midterm\nAnn,1\n",
       {},
       at_line(1,
               expected::unsettled_column("the final grades", "--final", ""))},
      {"exactly twenty lines decide the separator", twenty, ten,
       one_cell_rows + expected::all_at_most("10")},
  });
}

}  // namespace
