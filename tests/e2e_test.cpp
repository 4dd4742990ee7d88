// Runs the built program through the shell, as a teacher or a script would,
// and compares its exact standard output, standard error and exit status.

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "program_runner.h"
#include "version.h"

namespace {

// A fixture without state: each test takes its input and its expected output, errors and status
// from the Class_case that GetParam returns.
class Program : public ::testing::TestWithParam<Class_case> {};

// More students of one name than an unstable sort keeps in order by chance,
// failing with grades in no order, among others.
Class_case many_of_one_name() {
  // The input holds 20 failing Sams, a passing Sam and one Amy. Each has one grade written three
  // times, which makes the final grade that same number, so the expected lines need no arithmetic.
  Class_case c{"equal names keep their input order", "", "", "", 0};
  // Amy stands after eleven Sams in the input but first in the report, which is sorted by name.
  c.out = "Amy 10\n";
  for (int i = 0; i < 20; ++i) {
    // 7 and 20 share no factor, so i * 7 % 20 takes each value from 0 to 19 once, and the grades
    // go through 30 to 49 without a repeat: 30, 37, 44, 31, 38 and so on. All are below 60, so
    // each of these Sams is reported, and as no two grades are alike, a swapped pair shows.
    const std::string g = std::to_string(i * 7 % 20 + 30);
    c.input += "Sam " + g + " " + g + " " + g + "\n";
    c.out += "Sam " + g + "\n";
    // The Sam with 90 passes and so has no line in c.out; leaving him out must not disturb the
    // order of the Sams around him.
    if (i == 10) c.input += "Amy 10 10 10\nSam 90 90 90\n";
  }
  return c;
}

// The UTF-8 form of the byte-order mark. It has to be defined above report_cases, whose
// initializer uses it: within one source file, such objects are initialized in the order they are
// written.
const std::string mark = "\xEF\xBB\xBF";

// The first argument is empty, so the program gets no options or files and reads the class from
// standard input. Standard error is compared as exactly as the report, so a case with an empty err
// also checks that nothing is said.
TEST_P(Program, WritesExactOutputAndStatus) {
  const Class_case& c = GetParam();
  expect_result(run_program("", c.input), c.out, c.err, c.status);
}

using expected::at_line;

// The grade is 0.2 of the midterm, 0.4 of the final and 0.4 of the median homework: Bob 40 55 51
// makes 8 + 22 + 20.4 = 50.4, and Abe 50 50 50 60 has the median 55 and so 10 + 20 + 22 = 52.
// Students with 60 or more are left out. A grade that is not a number ends the reading with status
// 1, but the whole records before it are still reported; a student without homework keeps the
// whole report back.
const Class_case report_cases[] = {
    {"the example class, a record a line",
     "Cleo 88 90 95\nAnn 60 70 82 75 91\nBob 40 55 51\nAbe 50 50 50 60\n",
     "Abe 52\nBob 50.4\n", "", 0},
    {"records sharing a line are read alike, with a warning a line",
     "Cleo 88 90 95 Ann 60 70 82 75 91\nBob 40 55 51 Abe 50 50 50 60 Cy 1 1 1",
     "Abe 52\nBob 50.4\nCy 1\n",
     at_line(1, expected::record_mid_line("Ann")) +
         at_line(2, expected::record_mid_line("Abe")),
     0},
    {"empty input", "", "", expected::no_records, 0},
    {"whitespace only", "  \n\t\r\n\n  ", "", expected::no_records, 0},
    {"everybody passes", "Ann 60 70 82 75 91\nCleo 88 90 95\n", "", "", 0},
    {"exactly 60 passes, just below fails and prints as 60",
     "Sixty 60 60 60\nAlmost 59.999999 59.999999 59.999999\n", "Almost 60\n",
     "", 0},
    many_of_one_name(),
    // Where grades of opposite signs cancel, the grade of the decimals.
    // Grades beyond 100 that cancel in the exact sum are above the
    // maximum, each an error at its word.
    {"large grades are above the maximum",
     "Ann 1e17 5 -49999999999999860\nBen -1e300 50 5e299\n", "",
     at_line(
         1, expected::above_maximum("Ann", "midterm", "1e17", "100", "1e+17")) +
         at_line(2, expected::above_maximum("Ben", "homework", "5e299", "100",
                                            "5e+299")),
     1},
    {"CRLF line ends", "Bob 40 55 51\r\nAnn 50 50 50 60\r\n",
     "Ann 52\nBob 50.4\n", "", 0},
    {"grades print with six significant digits",
     "Big -1e9 0 0\nSmall 0.0001 0 0\nThird 33.3333333 33.3333333 33.3333333\n"
     "Long -123456.7 0 0\nZero -0 -0 -0\n",
     "Big -2e+08\nLong -24691.3\nSmall 2e-05\nThird 33.3333\nZero -0\n", "", 0},
    {"students without homework are all named, where their names stand",
     "Ann 90 80\nBob 50 50 50\n\r\n\v\fCleo\n70 70\nCleo 1 1 1\n", "",
     at_line(1, expected::no_homework("Ann")) +
         at_line(4, expected::no_homework("Cleo")) +
         expected::no_report("2 students have no homework grades"),
     1},
    {"a grade that is not a number stops reading",
     "Ann 50 50 50\r\nBob 60\v\fsixty\r\n70\nCleo 40 40 40\n", "Ann 50\n",
     at_line(2, expected::not_a_number("Bob", "final", "sixty")), 1},
    {"a missing grade is reported where the input ends",
     "Ann 50 50 50\n\nBob\n  70\r\n\f\v\n\r\n", "Ann 50\n",
     at_line(4, expected::input_ends_before("Bob", "final")), 1},
    {"a lone word at the end", "Ann 50 50 50 end\n", "Ann 50\n",
     at_line(1, expected::record_mid_line("end")) +
         at_line(1, expected::input_ends_before("end", "midterm")),
     1},
    {"the grade that stops reading is on another line than the name",
     "Ann 50 50 50\nBob\v\n60\r\n\f\nx7 70\n", "Ann 50\n",
     at_line(5, expected::not_a_number("Bob", "final", "x7")), 1},
    {"no homework and a bad record together", "Ann 90 80\nBob 50 x 50\n", "",
     at_line(1, expected::no_homework("Ann")) +
         at_line(2, expected::not_a_number("Bob", "final", "x")) +
         expected::no_report("1 student has no homework grade"),
     1},
    {"a byte-order mark at the start is skipped",
     mark + "Zed 10 10 10\nAnn 10 10 10\n", "Ann 10\nZed 10\n", "", 0},
    {"a byte-order mark at the start of any line is skipped",
     mark + "Zed 50 50 50\n" + mark + "Bob 45 45 45\n", "Bob 45\nZed 50\n", "",
     0},
    {"a byte-order mark elsewhere belongs to its word",
     mark + mark + "Zed 10 10 10\nAnn 10 10 10 " + mark + "Bo 1 1 1\n",
     "Ann 10\n" + mark + "Bo 1\n" + mark + "Zed 10\n",
     at_line(1, expected::hidden_space("\\xef\\xbb\\xbfZed")) +
         at_line(2, expected::record_mid_line("\\xef\\xbb\\xbfBo")) +
         at_line(2, expected::hidden_space("\\xef\\xbb\\xbfBo")),
     0},
    {"control characters in a name are escaped on standard error",
     "A\x1b]0;owned\x07 10 10 10\nB\x1b[2J\x01\x7f 1 1\n"
     "C\xc2\x9b"
     "2J\\x1b\x9b 1 1\n",
     "",
     at_line(2, expected::no_homework("B\\x1b[2J\\x01\\x7f")) +
         at_line(3, expected::no_homework("C\\xc2\\x9b2J\\\\x1b\\x9b")) +
         expected::no_report("2 students have no homework grades"),
     1},
    {"UTF-16 is refused before any record",
     std::string("\xff\xfeN\0a\0m\0e\0\t\0M\0", 14), "", expected::utf16, 1},
    {"big-endian UTF-16 too", std::string("\xfe\xff\0N\0a\0m\0e", 10), "",
     expected::utf16, 1},
    {"only byte-order marks and whitespace hold no record",
     mark + "\n" + mark + "\r\n", "", expected::no_records, 0},
    {"the last line says why no report was written",
     "Ann 90 80\nBob 2 2 2\nCy 3 3\nDi 4 4\nEd 1 x\n", "",
     at_line(1, expected::no_homework("Ann")) +
         at_line(3, expected::no_homework("Cy")) +
         at_line(4, expected::no_homework("Di")) +
         at_line(5, expected::not_a_number("Ed", "final", "x")) +
         expected::no_report("3 students have no homework grades"),
     1},
    {"an exact 60 with decimal grades passes",
     "Cem 57.4 99.6 21.7\nDora 59.4 98.6 21.7\nZed 59.99 59.99 59.99\n",
     "Zed 59.99\n", "", 0},
    {"a no-break space after a name is named",
     "Bob\xc2\xa0"
     "40 55 51 48\nAnn 40 55 51 48\n",
     "Ann 49.8\nBob\xc2\xa0"
     "40 50.6\n",
     at_line(1, expected::hidden_space("Bob\\xc2\\xa040")), 0},
    {"a spreadsheet export read as words", "Name,Midterm,Final,HW\nAnn,1,2,3\n",
     "",
     at_line(2, expected::not_a_number("Name,Midterm,Final,HW", "midterm",
                                       "Ann,1,2,3")) +
         expected::looks_like_export,
     1},
    // Each product is rounded, and they are added from left to right.
    {"the grade's sum in its order", "Ann 34.78575 83.30 34.50\n",
     "Ann 54.0772\n", "", 0},
    // The grades' shortest decimals are 59.99999999999999, 60 and 60,
    // which make just under 60; as written, they make 60.
    {"past 15 significant digits, the decimal read back decides",
     "B 59.999999999999996 60 60.000000000000002\n", "B 60\n", "", 0},
    // The doubles' sum is 30.0719; the grade of the decimals, 30.07195,
    // rounds to 30.072.
    {"a maximum is suggested up to the next ten",
     "Ann 51141332284.22917 70.3 -25570666137.23471\n", "",
     at_line(1, expected::above_maximum("Ann", "midterm", "51141332284.22917",
                                        "100", "51141332290")),
     1},
    {"a median of zeros of both signs is zero", "Ann -0 -0 -0 0 5\n", "Ann 0\n",
     "", 0},
    // 0.2 * 1.5e-323 + 0.4 * 9e-323 rounds in the smallest doubles.
    {"grades near the smallest double", "Ann 0 1.5e-323 9e-323\n",
     "Ann 4.44659e-323\n", "", 0},
    {"more than 15 digits read as the nearest double",
     "Ann 9007199254740993e1 -45035996273704960 1\n", "",
     at_line(1, expected::above_maximum("Ann", "midterm", "9007199254740993e1",
                                        "100", "90071992547409936")),
     1},
    // Bob begins a record mid-line, and Cy after him is no news.
    {"one warning for a line where records begin mid-line",
     "Ann 1 2\n3 Bob 4 5 6 Cy 7 8 9\n", "Ann 2.2\nBob 5.2\nCy 8.2\n",
     at_line(2, expected::record_mid_line("Bob")), 0},
    {"control bytes in a failing name go to standard output as read",
     "A\x1b]0;owned\x07\x7f\xc2\x9b 10 10 10\n",
     "A\x1b]0;owned\x07\x7f\xc2\x9b 10\n", "", 0},
};

// Without this, the TEST_P above would have no cases to run. ValuesIn makes a separate test of
// each entry, so one failing case does not hide the others.
INSTANTIATE_TEST_SUITE_P(Classes, Program, ::testing::ValuesIn(report_cases));

// In these cases status 2 marks a command line that is refused, and status 1 a run that met an
// error in its input or files. Both leave standard output empty.
TEST(CommandLine, AnswersHelpAndVersionAndRefusesUnknownOptions) {
  // The args become part of a shell command, so quotes and substitutions in them are the shell's:
  // '' is an empty file name, and the printf call makes a name with an ESC and a BEL byte in it.
  struct Arg_case {
    std::string args;
    std::string out;
    std::string err;
    int status;
  };
  // The help is compared with a text file in the source tree, so a change to the help text has to
  // be made there as well.
  const std::string help =
      slurp(FAILING_STUDENTS_SOURCE_DIR "/tests/data/help.txt");
  // Built from the version macro, so a new version number needs no change here.
  const std::string version =
      std::string("failing-students ") + FAILING_STUDENTS_VERSION + "\n";
  // Of --version and --help, the first one given answers, but an unknown option is refused even
  // behind --help. Column names match whatever their case, so Final and final name one column, and
  // two roles cannot share it. The start of an option's name is enough when no other option begins
  // so: --hel can only be --help, while --h could be --homework too. 1e999 is beyond the largest
  // double and is refused as a maximum.
  const Arg_case cases[] = {
      {"--help", help, "", 0},
      {"--version", version, "", 0},
      {"--version --help", version, "", 0},
      {"--help class.txt", help, "", 0},
      {"--help -v", "", expected::unrecognized_option("-v"), 2},
      {"--csv --tab", "", expected::unrecognized_option("--tab"), 2},
      {"--final 3", "", expected::column_option_without_csv("--final"), 2},
      {"--homework='HW*' --check", "",
       expected::column_option_without_csv("--homework"), 2},
      {"--csv --midterm", "", expected::option_without_argument("--midterm"),
       2},
      {"--out-of HW=5", "",
       expected::column_option_without_csv("--out-of COLUMN=MAX"), 2},
      {"--out-of=0", "", expected::bad_maximum("0"), 2},
      {"--csv --out-of HW=", "", expected::bad_maximum("HW="), 2},
      {"--csv --out-of '=20'", "", expected::bad_maximum("=20"), 2},
      {"--out-of 1e999", "", expected::bad_maximum("1e999"), 2},
      {"--csv --name a --name b --name c", "", expected::third_name_column, 2},
      {"--csv --midterm Final --final final", "",
       expected::same_column_option("--midterm", "--final", "final"), 2},
      {"--csv --name=Name --homework NAME", "",
       expected::same_column_option("--name", "--homework", "NAME"), 2},
      // A long option by any start of its name that names no other, as
      // GNU tools read them.
      {"--hel", help, "", 0},
      {"--vers", version, "", 0},
      {"--cs --che", "",
       "failing-students: no tab, ';' or ',' cuts the lines of the input "
       "into cells alike; a class file of words is read without --csv\n"
       "failing-students: checked 0 records: 1 error, 0 warnings\n",
       1},
      {"--h", "",
       "failing-students: option '--h' is ambiguous; possibilities: "
       "'--homework' '--help'\n"
       "Try 'failing-students --help' for more information.\n",
       2},
      {"--c=1", "",
       "failing-students: option '--c' is ambiguous; possibilities: '--csv' "
       "'--check'\n"
       "Try 'failing-students --help' for more information.\n",
       2},
      {"--csv=yes", "",
       "failing-students: option '--csv' doesn't allow an argument\n"
       "Try 'failing-students --help' for more information.\n",
       2},
      {"--csv --mid", "", expected::option_without_argument("--midterm"), 2},
      {"--helpme", "", expected::unrecognized_option("--helpme"), 2},
      {"''", "",
       expected::file_error("''", "No such file or directory") +
           expected::no_report("1 file could not be read"),
       1},
      {"\"$(printf 'a\\033]0;x\\007')\"", "",
       expected::file_error("a\\x1b]0;x\\x07", "No such file or directory") +
           expected::no_report("1 file could not be read"),
       1},
  };
  for (const auto& c : cases) {
    // The comparisons sit inside expect_result, which all cases share, so this trace is what tells
    // which case failed.
    SCOPED_TRACE(c.args);
    // The class on standard input must not be graded when arguments are
    // given.
    expect_result(run_program(c.args, "Bob 40 55 51\n"), c.out, c.err,
                  c.status);
  }
}

// Holds for ASCII only, where a UTF-16 code unit is the byte itself followed by a zero byte: A
// becomes 41 00. The bytes of a UTF-8 sequence would each turn into a wrong character of their
// own.
std::string utf16le_with_mark(const std::string& ascii) {
  // FF FE is the byte-order mark U+FEFF with its low byte first, which says that the units after
  // it are little-endian.
  std::string text = "\xFF\xFE";
  for (const char c : ascii) {
    text += c;
    // Added as a char: a string literal holding only this byte would be taken as an empty C string
    // and add nothing.
    text += '\0';
  }
  return text;
}

// A run with options and standard input, and what it must give.
struct Option_case {
  const char* label;
  // Read by the shell, so a column name with a space needs quotes here, as in 'HW 1=10'.
  std::string args;
  std::string input;
  std::string out;
  std::string err;
  int status;
};

// The cases read class files of words, exports under --csv, and both kinds under --check, which
// writes no report and ends with a count instead. One row that cannot be used keeps the whole
// report back, even if the other rows are good.
TEST(Options, ReadSpreadsheetExportsAndCheckWholeClasses) {
  const std::string header = "Name;Midterm;Final;HW 1;HW 2;HW 3\n";
  using expected::checked;
  using expected::empty_cell;
  // Marks become percentages of their maxima before they are weighed. Out of 20, Bea's 8 9 10 are
  // 40 45 50, and 8 + 18 + 20 = 46. In --out-of=3=50 the 3 is a column number, that of the final,
  // so 25 counts as 50. A comma inside a cell can be a decimal sign: a final of 50,5 gives 10 +
  // 20.2 + 20 = 50.2. Where options settle the columns, --homework=3 takes 'Final project', and
  // Ann gets 2 + 12 + 8 = 22.
  const Option_case cases[] = {
      // A student number after the name is no midterm.
      {"a grade above 100 in a class file", "",
       "Ahmed 20241725 36 40 41 38\nBea 40 40 40\n", "",
       at_line(1, expected::above_maximum("Ahmed", "midterm", "20241725", "100",
                                          "20241730")),
       1},
      {"a class file out of 20", "--out-of 20",
       "Ann 10 16 12 18 20\nBea 8 9 10\n", "Bea 46\n", "", 0},
      {"an export of marks out of 20", "--csv",
       "Name,Midterm,Final,HW 1\nAnn,12,15,14\nBea,8,9,10\n", "",
       expected::all_at_most("20"), 1},
      {"read so", "--csv --out-of=20",
       "Name,Midterm,Final,HW 1\nAnn,12,15,14\nBea,8,9,10\n", "Bea 46\n",
       at_line(1,
               "note: grades were read as percentages of their maxima: "
               "'Midterm' out of 20, 'Final' out of 20, 'HW 1' out of 20"),
       0},
      {"one column's maximum", "--csv --out-of 'HW 1=10' --out-of=3=50",
       "Name,Midterm,Final,HW 1\nAnn,60,30,10\nBea,50,25,5\n", "Bea 50\n",
       at_line(1,
               "note: grades were read as percentages of their maxima: "
               "'Final' out of 50, 'HW 1' out of 10"),
       0},
      {"an empty final in a ';' export", "--csv",
       header + "Ann Lee;60;70;82;75;91\nCleo Park;88;;95;70;80\n", "",
       at_line(3, "Cleo Park: " + empty_cell("final grade", "column 'Final'")) +
           expected::no_report("1 row could not be used"),
       1},
      {"an empty midterm in a ';' export", "--csv",
       header + "Ann Lee;;70;82;75\n", "",
       at_line(2,
               "Ann Lee: " + empty_cell("midterm grade", "column 'Midterm'")) +
           expected::no_report("1 row could not be used"),
       1},
      {"an empty midterm in a ',' export", "--csv",
       "Name,Midterm,Final,HW 1,HW 2\nBob Stone,,55.5,51,48.5\n", "",
       at_line(
           2, "Bob Stone: " + empty_cell("midterm grade", "column 'Midterm'")) +
           expected::no_report("1 row could not be used"),
       1},
      {"a ';' export with carriage-return line ends", "--csv",
       "Name;Midterm;Final;HW 1\rAnn Lee;40;40;40\rBob Stone;50;50,5;50\r",
       "Ann Lee 40\nBob Stone 50.2\n", "", 0},
      {"a ';' export without a header row", "--csv",
       "Ann Lee;40;40;40\nBob Stone;50;50;50\n", "Ann Lee 40\nBob Stone 50\n",
       "", 0},
      {"a ',' export with a quoted name", "--csv",
       "Name,Midterm,Final,HW 1\n\"O'Neil, Mary\",40,40,40\n",
       "O'Neil, Mary 40\n", "", 0},
      {"a UTF-16 tab-separated export", "--csv",
       utf16le_with_mark("Name\tMidterm\tFinal\tHW 1\r\nAnn Lee\t40\t40\t40\r\n"
                         "Bob\t50\t50,5\t50\r\n"),
       "Ann Lee 40\nBob 50.2\n", "", 0},
      {"a check names every problem and counts them", "--check",
       "Ann 1 1 1\nBob 1 x\nCy 2 2\nDi 3 3 3 Ed 4 4 4\n", "",
       at_line(2, expected::not_a_number("Bob", "final", "x", true)) +
           at_line(3, expected::no_homework("Cy")) +
           at_line(4, expected::record_mid_line("Ed")) +
           checked("5 records: 2 errors, 1 warning"),
       1},
      {"a check of a clean class", "--check", "Ann 1 1 1\n", "",
       checked("1 record: no problems"), 0},
      {"a check of an export, options in either order", "--check --csv",
       "Ann,41,41,41\nBob,42,42,\n", "",
       at_line(2, expected::no_homework("Bob")) +
           checked("2 records: 1 error, 0 warnings"),
       1},
      {"and the other order", "--csv --check", "Ann,1,1,1\n", "",
       checked("1 record: no problems"), 0},
      // Homework not handed in is a fact, not a slip: a check passes.
      {"a note in a check", "--check --csv",
       "Name,Midterm,Final,HW 1,HW 2\nAnn,31,31,,31\nBob,42,42,42,42\n", "",
       at_line(1, expected::header_row("','")) +
           at_line(2, expected::missing_grades("Ann", "'HW 1'")) +
           checked("2 records: no problems (2 notes)"),
       0},
      {"notes counted apart from errors and warnings", "--check --csv",
       "Name,Midterm,Final,HW 1,HW 2\nAnn,31,31,,31\nBob,42,42,42,42\n"
       "Cy,x,33,33,33\n",
       "",
       // An empty cell's note comes once a row holds a grade in its
       // column, here Bob's.
       at_line(1, expected::header_row("','")) +
           at_line(2, expected::missing_grades("Ann", "'HW 1'")) +
           at_line(4, "Cy: " + expected::cell_not_a_number(
                                   "x", "column 'Midterm'")) +
           checked("3 records: 1 error, 0 warnings, 2 notes"),
       1},
      {"a note changes neither report nor status", "--csv",
       "Name,Midterm,Final,HW 1,HW 2\nAnn,31,31,,31\nBob,42,42,42,42\n",
       "Ann 31\nBob 42\n",
       at_line(2, expected::missing_grades("Ann", "'HW 1'")), 0},
      {"a check with warnings only fails", "--check", "Ann 1 1 1 Bob 2 2 2\n",
       "",
       at_line(1, expected::record_mid_line("Bob")) +
           checked("2 records: 0 errors, 1 warning"),
       1},
      {"an empty class fails a check", "--check", "", "",
       expected::no_records + checked("0 records: 0 errors, 1 warning"), 1},
      // Gradebook exports as teachers have them.
      {"a column of student numbers", "--csv",
       "Name,Student ID,Midterm,Final,HW 1\nBob Stone,20231002,40,55,51\n",
       "Bob Stone 50.4\n", at_line(1, expected::unused_columns("'Student ID'")),
       0},
      {"homework before the exams", "--csv",
       "Name,HW 1,HW 2,Midterm,Final\nAnn Lee,82,75,60,70\n"
       "Dan Ruiz,30,35,90,85\n",
       "", "", 0},
      {"an average column", "--csv",
       "Name;Midterm;Final;HW 1;HW 2;HW 3;Average\n"
       "Zo\xc3\xab Adams;65;62;40;55;95;63,33\n",
       "Zo\xc3\xab Adams 59.8\n",
       at_line(1, expected::unused_columns("'Average'")), 0},
      {"a role that two columns fit", "--csv",
       "Name,Midterm,Final project,Final paper,HW 1\nAnn,1,2,3,4\n", "",
       at_line(1, expected::unsettled_column(
                      "the final grades", "--final",
                      "column 3 'Final project' or column 4 'Final paper'")),
       1},
      {"settled by options", "--csv --final 'final exam' --homework=3",
       "Name,Midterm,Final project,Final exam,HW 1\nAnn,10,20,30,40\n",
       "Ann 22\n", at_line(1, expected::unused_columns("'HW 1'")), 0},
      {"a first and a last name named", "--name Given --name Family --csv",
       "Family,Given,Midterm,Final,HW\nStone,Bob,40,55,51\n",
       "Bob Stone 50.4\n", "", 0},
      {"a class average row", "--csv",
       "Name,Midterm,Final,HW 1\nAnn Lee,70,70,70\nBob Stone,40,45,50\n"
       "Class average,56.7,59,60\n",
       "Bob Stone 46\n", at_line(4, expected::not_a_student("Class average")),
       0},
      {"a cell too many", "--csv",
       "Name,Midterm,Final,HW 1,HW 2\nBob Stone,40,40,55,51,48\n", "",
       at_line(2, "Bob Stone: " + expected::cells_beyond_header("6 cells", 5)) +
           expected::no_report("1 row could not be used"),
       1},
      {"a header that counts its columns", "--csv",
       "Name,1,2,3\nAnn Lee,60,70,82\n", "",
       at_line(1, expected::columns_read(
                      "midterm '1' (column 2, by its place), final '2' "
                      "(column 3, by its place), homework '3' (column 4, by "
                      "its place)")),
       0},
      {"a first row of grades with a slip", "--csv",
       "Bob Stone,abs,55,51\nAnn Lee,60,70,82\n", "",
       at_line(1,
               "Bob Stone: " + expected::cell_not_a_number("abs", "column 2")) +
           expected::no_report("1 row could not be used"),
       1},
      {"a German sheet's comma export", "--csv",
       "Ann,\"55,5\",40,40\nBob,50,50,50\n", "Ann 43.1\nBob 50\n", "", 0},
      {"a name over two lines", "--csv", "\"Ann\nLee\",40,40,40\n",
       "Ann Lee 40\n", at_line(1, expected::name_line_ends("Ann Lee")), 0},
      {"UTF-16 read as words", "",
       utf16le_with_mark("Name\tM\tF\tHW 1\r\nAnn\t40\t40\t40\r\n"), "",
       expected::utf16, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // None of these args names a file, so the class comes from standard input and the messages
    // give a line without a file name.
    expect_result(run_program(c.args, c.input), c.out, c.err, c.status);
  }
}

// Runs the program in the top folder of the source, where the examples
// are, and in a folder of its own files.
class Files : public ::testing::Test {
 protected:
  // Google Test calls this before each TEST_F and TearDown after it, so the files one test writes
  // are gone before the next test starts.
  void SetUp() override {
    // The process id keeps apart test programs that run at the same time. Tests within one process
    // run one after another and can use the same name again.
    dir_ = std::filesystem::temp_directory_path() /
           ("failing-students-files-" + std::to_string(::getpid()));
    // Throws if the folder cannot be made, which fails the test before its body runs any command.
    std::filesystem::create_directories(dir_);
  }
  // This also removes the file that one test leaves without permissions: to delete a file, the
  // rights on its folder count, not those on the file.
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // The name is taken relative to dir_, just as the commands of run_here see it. A file that
  // already has that name is replaced.
  void write(const std::string& name, const std::string& text) {
    // Binary mode keeps the line ends as given. The stream is a temporary that is destroyed at the
    // end of this statement, so the file is flushed and closed before a later command reads it.
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  // Runs where relative names such as examples/class.txt can be found. The messages repeat a
  // file's name as it was given, so the expected text does not depend on where the source lies.
  Program_output run_in_source(const std::string& args,
                               const std::string& input = "") {
    // The cd goes before the program in the shell command, and && keeps the program from running
    // in the wrong folder if cd fails. The compiler joins the literals around the macro, which
    // therefore has to be a string literal itself.
    return run_program(Shell_run{args, input, "", "",
                                 "cd '" FAILING_STUDENTS_SOURCE_DIR "' && "});
  }
  // Bare file names in args are found in dir_, so the expected messages need not contain the
  // temporary path, which changes from run to run.
  Program_output run_here(const std::string& args,
                          const std::string& input = "") {
    // The single quotes keep a temporary path with spaces in it one word for the shell.
    return run_program(
        Shell_run{args, input, "", "", "cd '" + dir_.string() + "' && "});
  }

  // Set by SetUp and removed by TearDown, so a path made from it holds for one test only.
  std::filesystem::path dir_;
};

// The records of all the files named go into one report, sorted by name as a whole, and one status
// covers them: the typo in the second file makes it 1 although the report is written.
TEST_F(Files, NamedOnTheCommandLineAreOneClass) {
  // What was read whole still counts. Cleo's record with the typo has no usable final grade and
  // gives no line here.
  const std::string typo_report =
      "Bob 50.4\nBruno 53.6\nDmitri 59.2\nFarid 49.8\nLena 41.3\n"
      "Oskar 59.7\nRosa 50.2\nTomasz 59.2\n";
  expect_result(
      run_in_source("examples/class.txt examples/class-with-typo.txt"),
      typo_report,
      expected::in_file("examples/class-with-typo.txt", 3,
                        expected::not_a_number("Cleo", "final", "ninety")),
      1);
  // Standard input as no file, as -, and after --.
  const std::string report =
      slurp(FAILING_STUDENTS_SOURCE_DIR "/tests/data/class.expected");
  // The text of the example file is fed in as standard input, so the three runs below must all
  // give the report of that one class.
  const std::string example =
      slurp(FAILING_STUDENTS_SOURCE_DIR "/examples/class.txt");
  expect_result(run_in_source("", example), report, "", 0);
  expect_result(run_in_source("-", example), report, "", 0);
  // After --, words are no longer options, yet - still means standard input and not a file of that
  // name.
  expect_result(run_in_source("-- -", example), report, "", 0);
}

// Reading starts afresh with each file: an unfinished record, a separator, a header and the line
// count do not carry over. The records still meet in one report, as those of Di and Ed do.
TEST_F(Files, EachIsReadOnItsOwn) {
  using expected::in_file;
  write("a.txt", "Ann 50 50 50\nBob 40");
  write("b.txt", "Cy 30 30 30\n");
  // Semicolons and a header here, but commas and no header in d.csv: the two are given in one
  // command, so what was settled for the first must not be applied to the second.
  write("c.csv", "Name;Midterm;Final;HW\nDi;1;1;1\n");
  write("d.csv", "Ed,22,22,22\n");
  // A name that looks like an option. It is a file only after --; without that, -x is refused with
  // status 2, even when it stands behind the name of a file.
  write("-x", "Fay 1 1 1\n");
  write("--csv", "Gus 2 2 2\n");
  // A file without records is a warning and not an error, but a warning is enough for a check to
  // end with status 1.
  write("empty.txt", "");
  const std::string no_records_message = expected::no_records_message;
  const struct {
    const char* args;
    std::string out;
    std::string err;
    int status;
  } cases[] = {
      // A record does not run on into the next file.
      {"a.txt b.txt", "Ann 50\nCy 30\n",
       in_file("a.txt", 2, expected::input_ends_before("Bob", "final")), 1},
      // Each export has its own separator and header.
      {"--csv c.csv d.csv", "Di 1\nEd 22\n", "", 0},
      {"-- -x", "Fay 1\n", "", 0},
      {"-- --csv", "Gus 2\n", "", 0},
      {"empty.txt -x", "", expected::unrecognized_option("-x"), 2},
      {"--check empty.txt", "",
       expected::file_error("empty.txt", no_records_message) +
           expected::checked("0 records: 0 errors, 1 warning"),
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    expect_result(run_here(c.args), c.out, c.err, c.status);
  }
}

// The last line counts rows and records over every file, a row with
// several errors once.
TEST_F(Files, CountsRowsAndRecordsOverEveryFile) {
  using expected::in_file;
  // The same bad row, with the same name on the same line, is in x2.csv too. The two must count as
  // two rows, so neither the name nor the line number alone can tell rows apart.
  write("x1.csv", "X,x,1,1\n");
  write("x2.csv", "X,x,1,1\n");
  // Two bad cells in one row give two messages, but one row that could not be used.
  write("two.csv", "Ann,x,y,1\n");
  // Each grade that is there is good, but the homework cell is empty, which also makes this a row
  // that could not be used.
  write("none.csv", "Ann,1,1,\n");
  // Named twice in one command, this gives 2 + 2 = 4 records and a header note for each reading.
  // Ann and Bob then come twice, but no repeated name is reported, as it is for two Anns within
  // one export.
  write("class.csv", "Name,Midterm,Final,HW\nAnn,10,20,30\nBob,10,20,30\n");
  // There is no member for standard output, because each case here ends in an error or is a check,
  // and none of them writes a report.
  const struct {
    const char* args;
    std::string err;
    int status;
  } cases[] = {
      {"--csv x1.csv x2.csv",
       in_file("x1.csv", 1,
               "X: " + expected::cell_not_a_number("x", "column 2")) +
           in_file("x2.csv", 1,
                   "X: " + expected::cell_not_a_number("x", "column 2")) +
           expected::no_report("2 rows could not be used"),
       1},
      {"--csv two.csv",
       in_file("two.csv", 1,
               "Ann: " + expected::cell_not_a_number("x", "column 2")) +
           in_file("two.csv", 1,
                   "Ann: " + expected::cell_not_a_number("y", "column 3")) +
           expected::no_report("1 row could not be used"),
       1},
      {"--csv none.csv",
       in_file("none.csv", 1, expected::no_homework("Ann")) +
           expected::no_report("1 row could not be used"),
       1},
      {"--csv --check class.csv class.csv",
       in_file("class.csv", 1, expected::header_row("','")) +
           in_file("class.csv", 1, expected::header_row("','")) +
           expected::checked("4 records: no problems (2 notes)"),
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    expect_result(run_here(c.args), "", c.err, c.status);
  }
}

// A file says at most a hundred diagnostics of one cause; the rest are
// counted, and said in one line at the end of the file.
TEST_F(Files, SayAHundredDiagnosticsOfOneCauseEach) {
  using expected::in_file;
  // Both files get this same text, so the second one shows whether the limit starts again with a
  // new file.
  std::string class_text;
  // A student's name, S and a number.
  const auto student = [](int i) {
    std::string name(1, 'S');
    name += std::to_string(i);
    return name;
  };
  // Student i stands on line i, so the expected messages can use one number for both the name and
  // the line. 102 is two more than are written, which gives the 2 in the note.
  for (int i = 1; i <= 102; ++i) {
    const std::string name = student(i);
    // A midterm and a final without homework, so that all 102 errors have the same cause.
    class_text += name + " 50 50\n";
  }
  // One whole record among the faulty ones: it raises the count of the check to 103 records but
  // leaves it at 102 errors.
  class_text += "Ann 1 1 1\n";
  write("a.txt", class_text);
  write("b.txt", class_text);
  const std::string unsaid =
      "note: 2 more like the one at line 100 were not written";
  const auto each = [&](const std::string& file) {
    std::string err;
    for (int i = 1; i <= 100; ++i)
      err += in_file(file, static_cast<std::uintmax_t>(i),
                     expected::no_homework(student(i)));
    return err + expected::file_error(file, unsaid);
  };
  // The total includes the errors that were not written: 102 in each file make 204. Each file has
  // its own hundred and its own note; a limit shared by both would be used up by a.txt and leave
  // none for b.txt.
  expect_result(run_here("a.txt b.txt"), "",
                each("a.txt") + each("b.txt") +
                    expected::no_report("204 students have no homework grades"),
                1);
  // The limit holds under --check as well, and there too the last line counts all 102 errors and
  // not just the 100 written.
  expect_result(
      run_here("--check a.txt"), "",
      each("a.txt") + expected::checked("103 records: 102 errors, 0 warnings"),
      1);
}

// A word of a class file holds at most 1 MiB: past it, one error, and
// nothing more of that file; the next file is read.
TEST_F(Files, AWordPastOneMebibyteIsOneError) {
  using expected::in_file;
  // 1 << 20 is 1,048,576 bytes, just as much as a word may hold. Most cases put one character in
  // front of it and so go past the limit by a single byte.
  const std::string mib(std::size_t{1} << 20, '1');
  const std::string past =
      "a word holds more than 1 MiB, as no name or grade does; the input is "
      "read no further";
  // This file has an error of its own because the report is kept back in that case: the message
  // about Di is the only sign that the file was read after the long word stopped the first one.
  write("next.txt", "Cy 10 10 10\nDi 1 x 1\n");
  const std::string next_file =
      in_file("next.txt", 2, expected::not_a_number("Di", "final", "x"));
  // In the first case "50." takes 3 bytes and mib.size() - 3 zeros fill the rest, so the word is
  // exactly 1 MiB and the grade is still 50. One byte more is an error that keeps the report back,
  // Bob's whole record included. That differs from a word that is not a number, after which the
  // records already read are still reported.
  const Option_case cases[] = {
      {"a homework grade of 1 MiB", "-",
       "Bob 40 40 40\nAnn 50 50 50." + std::string(mib.size() - 3, '0') + "\n",
       "Ann 50\nBob 40\n", "", 0},
      {"a name past 1 MiB", "-", "Bob 40 40 40\nx" + mib + " 50 50 50\n", "",
       expected::at_line(2, past), 1},
      {"a midterm past 1 MiB", "-", "Bob 40 40 40\nAnn 1" + mib + " 50 50\n",
       "", expected::at_line(2, past), 1},
      // The homework list ends before it, and Bob's record is whole.
      {"a homework grade past 1 MiB, checked", "--check -",
       "Bob 40 40 40 1" + mib + "\nAnn 50 50 50\n", "",
       expected::at_line(1, past) +
           expected::checked("2 records: 1 error, 0 warnings"),
       1},
      // A check meets it as it looks for the next record.
      {"past 1 MiB after a stop, checked", "--check -",
       "Bob 40 x 40\n1" + mib + "\nAnn 50 50 50\n", "",
       expected::at_line(1, expected::not_a_number("Bob", "final", "x", true)) +
           expected::at_line(2, past) +
           expected::checked("1 record: 2 errors, 0 warnings"),
       1},
      {"the next file is read", "- next.txt",
       "Bob 40 40 40\nx" + mib + " 50 50 50\n", "",
       expected::at_line(2, past) + next_file, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The - in the args is standard input, where the long words come from, while next.txt is found
    // in the test's own folder.
    expect_result(run_here(c.args, c.input), c.out, c.err, c.status);
  }
}

// A row of an export holds at most a sheet's 16,384 cells, each of at most
// 1 MiB: past them, one error and nothing of the export.
TEST(Exports, RowsPastASheetAreOneError) {
  // Serves as a name: exactly 1 MiB is still allowed and is printed in full, and one more n puts
  // the cell past the limit.
  const std::string mib(std::size_t{1} << 20, 'n');
  // 16,384 cells: a name, two exams and 16,381 homework grades.
  std::string widest = "Ann,50,50";
  // The homework grades fill the row up to the limit, and the cases that add one more ",50" go
  // past it by one cell. As all grades are 50, so are the median and Ann's final grade.
  for (int i = 0; i < 16381; ++i) widest += ",50";
  const std::string past_cells =
      "line 2: the row holds more than 16,384 cells, as no sheet does; the "
      "export is read no further";
  const std::string past_bytes =
      "line 3: a cell holds more than 1 MiB, as no class's does; the export "
      "is read no further";
  // Bob's good row stands before each oversized one and still does not reach the report; under
  // --check it is not counted either, hence 0 records. The cases exactly at the limit show that a
  // row or cell is not refused too early.
  const Option_case cases[] = {
      {"a name of 1 MiB", "--csv", "Bob,40,40,40\n" + mib + ",50,50,50\n",
       "Bob 40\n" + mib + " 50\n", "", 0},
      {"a name past 1 MiB", "--csv",
       "Name,Midterm,Final,HW\nBob,40,40,40\n" + mib + "n,50,50,50\n", "",
       expected::diagnostic(past_bytes), 1},
      {"16,384 cells", "--csv", "Bob,40,40,40\n" + widest + "\n",
       "Ann 50\nBob 40\n", "", 0},
      {"16,385 cells", "--csv", "Bob,40,40,40\n" + widest + ",50\n", "",
       expected::diagnostic(past_cells), 1},
      // What the rows before say comes first.
      {"16,385 cells under a title", "--csv",
       "Class 7B,,,\nBob,40,40,40\n" + widest + ",50\n", "",
       expected::at_line(1, expected::title_row("Class 7B")) +
           expected::diagnostic(
               "line 3: the row holds more than 16,384 cells, as no sheet "
               "does; the export is read no further"),
       1},
      {"16,385 cells, checked", "--csv --check",
       "Bob,40,40,40\n" + widest + ",50\n", "",
       expected::diagnostic(past_cells) +
           expected::checked("0 records: 1 error, 0 warnings"),
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    expect_result(run_program(c.args, c.input), c.out, c.err, c.status);
  }
}

// Under --check, a note leaves the status 0, and a warning does not.
TEST(Check, CountsEachKindApart) {
  const struct {
    const char* input;
    std::string err;
    int status;
  } cases[] = {
      {"Ann,1,1,1\nTotal,1,1,1\n",
       at_line(2, expected::not_a_student("Total")) +
           expected::checked("1 record: no problems (1 note)"),
       0},
      {"Ann,41,41,41\nAnn,42,42,42\n",
       at_line(2, expected::repeated_name(1)) +
           expected::checked("2 records: 0 errors, 1 warning"),
       1},
      {"Ann,0.5,0.5,0.5\n",
       expected::diagnostic(expected::grades_as_fractions) +
           expected::checked("1 record: 0 errors, 1 warning"),
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    // Standard output must be empty although Ann's 41 and 42 are failing grades: a check says what
    // it found and writes no report.
    expect_result(run_program("--csv --check", c.input), "", c.err, c.status);
  }
}

// Where the columns cannot be settled, the last note is a command that
// reads them, with the options given and the file; it does.
TEST_F(Files, ARefusalEndsWithTheCommandThatReadsTheTable) {
  // Column 'No.' holds numbers where names would be, and no header settles which column has them,
  // so the program refuses to guess. The spaces in the file name and in the second header mean
  // that the suggested command works only with quotes around both.
  write("clase 1.csv",
        "No.;Nombre del alumno;Parcial;Final;Tarea 1\n1;Ruiz, Ana;20;25;22\n"
        "2;Soto, Luis;40;35;45\n");
  const std::string place = "failing-students: clase 1.csv:1: ";
  // Used twice: as text that the last note must contain, and as the args of the second run, so the
  // suggestion is tried out and not just compared. It repeats the given --out-of 50 as
  // --out-of=50. Luis has no line in the report it gives: 40, 35 and 45 out of 50 are 80, 70 and
  // 90 percent, which make 16 + 28 + 36 = 80.
  const std::string command =
      "--csv --out-of=50 --name 'Nombre del alumno' 'clase 1.csv'";
  const Program_output refused = run_here("--csv --out-of 50 'clase 1.csv'");
  // The notes quote values from each column, here those of both rows, so that a reader can see
  // which column has the names before running the command.
  expect_result(
      refused, "",
      place +
          "column 'No.' holds no names, and no column's header says "
          "which does\n" +
          place + "note: column 1 'No.' holds '1', '2'\n" + place +
          "note: column 2 'Nombre del alumno' holds 'Ruiz, Ana', 'Soto, "
          "Luis'\n" +
          place + "note: column 3 'Parcial' holds '20', '40'\n" + place +
          "note: column 4 'Final' holds '25', '35'\n" + place +
          "note: column 5 'Tarea 1' holds '22', '45'\n" + place +
          "note: to read the names from column 2 'Nombre del alumno', run: "
          "failing-students " +
          command + "\n",
      1);
  // Ana: 40, 50, 44 (of 50: 20, 25, 22): 8 + 20 + 17.6 = 45.6.
  expect_result(run_here(command), "Ruiz, Ana 45.6\n",
                place + "note: columns not used: 'No.'\n" + place +
                    "note: grades were read as percentages of their maxima: "
                    "'Parcial' out of 50, 'Final' out of 50, 'Tarea 1' out "
                    "of 50\n",
                0);
}

TEST_F(Files, OneThatCannotBeReadKeepsTheReportOut) {
  // Ann fails, so a report would have a line for her; the empty output therefore means that it was
  // kept back, and not that there was nothing to write.
  write("a.txt", "Ann 50 50 50\n");
  write("locked.txt", "Bob 40 40 40\n");
  // Takes all rights away, so that an ordinary user cannot open the file although it exists.
  std::filesystem::permissions(dir_ / "locked.txt",
                               std::filesystem::perms::none);
  // On Linux a folder can be opened for reading, and only the read fails, so a check of the
  // opening alone would not catch this one.
  std::filesystem::create_directory(dir_ / "folder");
  // Root reads a file whatever its permissions.
  const bool root = ::geteuid() == 0;
  // One run has to name all the files it cannot read, in the order given, and not stop at the
  // first.
  const Program_output r = run_here("a.txt missing.txt folder locked.txt");
  EXPECT_EQ(r.out, "");
  // Run as root, locked.txt is read like other files, so there is no message about it and the
  // count is 2 instead of 3.
  EXPECT_EQ(
      r.err,
      expected::file_error("missing.txt", "No such file or directory") +
          expected::file_error("folder", "Is a directory") +
          (root ? expected::no_report("2 files could not be read")
                : expected::file_error("locked.txt", "Permission denied") +
                      expected::no_report("3 files could not be read")));
  EXPECT_EQ(r.status, 1);
  // A check names them too, as errors.
  expect_result(
      run_here("--check missing.txt a.txt"), "",
      expected::file_error("missing.txt", "No such file or directory") +
          expected::checked("1 record: 1 error, 0 warnings"),
      1);
}

TEST(Output, LostOutputIsAnError) {
  struct Fault_case {
    const char* label;
    std::string redirect;
    std::string err;
  };
  // /dev/full is a Linux device on which each write fails for lack of space. With >&- the shell
  // closes descriptor 1 before the program starts, so a write to it finds a bad descriptor.
  const Fault_case cases[] = {
      {"full device", "> /dev/full",
       expected::write_error("No space left on device")},
      {"closed standard output", ">&-",
       expected::write_error("Bad file descriptor")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The report and the help text must both notice the loss. Bob's grade of 50.4 makes sure that
    // the first run has a line to write.
    for (const char* args : {"", "--help"}) {
      SCOPED_TRACE(args);
      // The redirection takes standard output away from the runner, so only the errors and the
      // status can be compared.
      const Program_output r =
          run_program(Shell_run{args, "Bob 40 55 51\n", "", c.redirect, ""});
      EXPECT_EQ(r.err, c.err);
      EXPECT_EQ(r.status, 1);
    }
  }
}

// The shell opens the root folder as standard input, which succeeds; reading from it is what
// fails. If that went unnoticed, the run would look like one with empty input, which ends with
// status 0.
TEST(Input, AnUnreadableStandardInputIsAnError) {
  expect_result(run_program(Shell_run{"", "", "< /", "", ""}), "",
                expected::read_error("Is a directory"), 1);
}

}  // namespace

namespace {

using expected::at_line;

// Gradebooks as teachers and platforms label them, each as the teacher
// means it: the exit status, the report, and what is said.
TEST(Gradebooks, ReadAsTheTeacherMeansThem) {
  // A column computed from others must not count as homework: with 161 beside 51, 48 and 62 the
  // median would be 56.5 instead of 51, and Bob would get 52.6 instead of 50.4. Under a row of
  // maxima, Bob's 20 of 50, 55 of 100 and 5 of 10 make 8 + 22 + 20 = 50. In thirds, Ann's 1, 2 and
  // 2 of 3 make exactly 60, which passes, while 1.99 in place of the last 2 gives Bob 59.8667.
  const Option_case cases[] = {
      {"a platform's decorated labels", "--csv",
       "Student,Homework 1 [Total Pts: 100 Score] |301,Homework 2 [Total Pts: "
       "100 Score] |302,Homework 3 [Total Pts: 100 Score] |303,Midterm [Total "
       "Pts: 100 Score] |304,Final [Total Pts: 100 Score] |305\n"
       "Bob Stone,51,48,62,40,55\n",
       "Bob Stone 50.4\n", "", 0},
      {"a sum column beside the homework", "--csv",
       "Student,Midterm,Final,HW 1,HW 2,HW 3,HW Points\n"
       "Bob Stone,40,55,51,48,62,161\n",
       "Bob Stone 50.4\n",
       at_line(1, expected::computed_column("'HW Points'", "sum",
                                            "'HW 1', 'HW 2', 'HW 3'")),
       0},
      {"a mean column after labs taken by their places", "--csv",
       "Name,Midterm,Final,Lab 1,Lab 2,Lab 3,Labs\n"
       "Bob Stone,40,55,51,48,62,53.67\n",
       "Bob Stone 50.4\n",
       at_line(1, expected::columns_read(
                      "midterm 'Midterm', final 'Final', homework 'Lab 1', "
                      "'Lab 2', 'Lab 3', 'Labs' (by their places)")) +
           at_line(1, expected::computed_column("'Labs'", "mean",
                                                "'Lab 1', 'Lab 2', 'Lab 3'")),
       0},
      {"points out of the maxima of a row", "--csv",
       "Name,Midterm,Final,HW 1,HW 2\nPoints Possible,50,100,10,10\n"
       "Ann Lee,45,80,9,10\nBob Stone,20,55,5,5\n",
       "Bob Stone 50\n",
       "failing-students: line 2: note: grades were read as percentages of "
       "their maxima: 'Midterm' out of 50, 'HW 1' out of 10, 'HW 2' out of "
       "10\n",
       0},
      {"thirds that make exactly 60", "--csv",
       "Name,Midterm,Final /3,HW 1 (out of 3)\nOut of,3\nAnn,1,2,2\n"
       "Bob,1,2,1.99\n",
       "Bob 59.8667\n",
       "failing-students: line 2: note: grades were read as percentages of "
       "their maxima: 'Midterm' out of 3, 'Final /3' out of 3, 'HW 1 (out of "
       "3)' out of 3\n",
       0},
      {"statistics under the class", "--csv",
       "Name,Midterm,Final,HW 1\nAnn Lee,60,70,82\nBob Stone,40,55,51\n"
       "Highest,60,70,82\nLowest,40,55,51\nStd. Dev.,14.1,10.6,22.0\n",
       "Bob Stone 50.4\n",
       at_line(4, expected::not_a_student("Highest")) +
           at_line(5, expected::not_a_student("Lowest")) +
           at_line(6, expected::not_a_student("Std. Dev.")),
       0},
      {"German", "--csv",
       "Nachname;Vorname;Klausur;Abschlusspr\xc3\xbc"
       "fung;Hausaufgabe 1;"
       "Hausaufgabe 2\nStone;Bob;40;55;51;51\n",
       "Stone, Bob 50.4\n", "", 0},
      {"French", "--csv",
       "Nom;Pr\xc3\xa9nom;Partiel;Examen final;Devoir 1;Devoir 2;Moyenne\n"
       "Stone;Bob;40;55;51;51;51\n",
       "Stone, Bob 50.4\n", at_line(1, expected::unused_columns("'Moyenne'")),
       0},
      {"Spanish", "--csv",
       "Alumno;Parcial;Examen final;Tarea 1;Tarea 2;Nota final\n"
       "Bob Stone;40;55;51;51;49,8\n",
       "Bob Stone 50.4\n", at_line(1, expected::unused_columns("'Nota final'")),
       0},
      {"Windows-1252", "--csv",
       "Name;Midterm;Final;HW 1\nRen\xe9"
       "e Roy;40;50;60,5\n",
       "Ren\xc3\xa9"
       "e Roy 52.2\n",
       expected::diagnostic(expected::legacy_encoding("Windows-1252")), 0},
      {"a student with no grade at all, checked", "--csv --check",
       "Name,Midterm,Final,HW 1\nAnn Lee,70,70,70\nBob Stone,,,\n", "",
       at_line(1, expected::header_row("','")) +
           at_line(3, expected::no_grade_at_all("Bob Stone")) +
           expected::checked("1 record: 0 errors, 1 warning, 1 note"),
       1},
      {"a first row of placeholders", "--csv",
       "Ann Lee,abs,abs,abs\nBob Stone,40,50,60\n", "",
       at_line(1,
               "Ann Lee: " + expected::cell_not_a_number("abs", "column 2")) +
           at_line(1, "Ann Lee: " +
                          expected::cell_not_a_number("abs", "column 3")) +
           at_line(1, "Ann Lee: " +
                          expected::cell_not_a_number("abs", "column 4")) +
           expected::no_report("1 row could not be used"),
       1},
      {"one column for two roles", "--csv --midterm Final --final Final",
       "Name,Midterm,Final,HW 1\nAnn Lee,10,90,50\n", "",
       expected::same_column_option("--midterm", "--final", "Final"), 2},
      {"a column number past the rows", "--csv --homework 999999999",
       "Ann,10,20,30\nBob,1,2,3\n", "",
       at_line(1, expected::unmatched_column("--homework", "999999999", "4")),
       1},
      {"a class file with old Mac line ends", "--check",
       "Ann 50 50 50\rBob 40 40 40\r", "",
       expected::checked("2 records: no problems"), 0},
      {"a class file whose first line names the columns", "",
       "Name Midterm Final Homework\nAnn 60 70 82\nBob 40 55 51\n",
       "Bob 50.4\n",
       "failing-students: line 1: note: the first line names the columns; it "
       "was left out\n",
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Output is compared byte for byte, so the Windows-1252 case also requires the name to come
    // out as UTF-8: the single byte E9 is read and C3 A9 is written.
    expect_result(run_program(c.args, c.input), c.out, c.err, c.status);
  }
}

}  // namespace
