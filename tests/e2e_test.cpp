// Runs the built program through the shell, as a teacher or a script would,
// and compares its exact standard output, standard error and exit status.

#include <gtest/gtest.h>

#include <string>

#include "program_runner.h"
#include "version.h"

namespace {

class Program : public ::testing::TestWithParam<Class_case> {};

// More students of one name than an unstable sort keeps in order by chance,
// failing with grades in no order, among others.
Class_case many_of_one_name() {
  Class_case c{"equal names keep their input order", "", "", "", 0};
  c.out = "Amy 10\n";
  for (int i = 0; i < 20; ++i) {
    const std::string g = std::to_string(i * 7 % 20 + 30);
    c.input += "Sam " + g + " " + g + " " + g + "\n";
    c.out += "Sam " + g + "\n";
    if (i == 10) c.input += "Amy 10 10 10\nSam 90 90 90\n";
  }
  return c;
}

const std::string mark = "\xEF\xBB\xBF";

TEST_P(Program, WritesExactOutputAndStatus) {
  const Class_case& c = GetParam();
  expect_result(run_program("", c.input), c.out, c.err, c.status);
}

using expected::at_line;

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
    {"CRLF line ends", "Bob 40 55 51\r\nAnn 50 50 50 60\r\n",
     "Ann 52\nBob 50.4\n", "", 0},
    {"grades print with six significant digits",
     "Big -1e9 0 0\nSmall 0.0001 0 0\nThird 33.3333333 33.3333333 33.3333333\n"
     "Long -123456.7 0 0\nZero -0 -0 -0\n",
     "Big -2e+08\nLong -24691.3\nSmall 2e-05\nThird 33.3333\nZero -0\n", "", 0},
    {"students without homework are all named, where their names stand",
     "Ann 90 80\nBob 50 50 50\n\r\n\v\fCleo\n70 70\nCleo 1 1 1\n", "",
     at_line(1, expected::no_homework("Ann")) +
         at_line(4, expected::no_homework("Cleo")) + expected::no_report(2),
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
         expected::no_report(1),
     1},
    {"a byte-order mark at the start is skipped",
     mark + "Zed 10 10 10\nAnn 10 10 10\n", "Ann 10\nZed 10\n", "", 0},
    {"a byte-order mark at the start of any line is skipped",
     mark + "Zed 50 50 50\n" + mark + "Bob 45 45 45\n", "Bob 45\nZed 50\n", "",
     0},
    {"a byte-order mark elsewhere belongs to its word",
     mark + mark + "Zed 10 10 10\nAnn 10 10 10 " + mark + "Bo 1 1 1\n",
     "Ann 10\n" + mark + "Bo 1\n" + mark + "Zed 10\n",
     at_line(2, expected::record_mid_line("\\xef\\xbb\\xbfBo")), 0},
    {"control characters in a name are escaped on standard error",
     "A\x1b]0;owned\x07 10 10 10\nB\x1b[2J\x01\x7f 1 1\n"
     "C\xc2\x9b"
     "2J\\x1b\x9b 1 1\n",
     "",
     at_line(2, expected::no_homework("B\\x1b[2J\\x01\\x7f")) +
         at_line(3, expected::no_homework("C\\xc2\\x9b2J\\\\x1b\\x9b")) +
         expected::no_report(2),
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
         expected::no_report(3),
     1},
    {"an exact 60 with decimal grades passes",
     "Cem 57.4 99.6 21.7\nDora 59.4 98.6 21.7\nZed 59.99 59.99 59.99\n",
     "Zed 59.99\n", "", 0},
    {"control bytes in a failing name go to standard output as read",
     "A\x1b]0;owned\x07\x7f\xc2\x9b 10 10 10\n",
     "A\x1b]0;owned\x07\x7f\xc2\x9b 10\n", "", 0},
};

INSTANTIATE_TEST_SUITE_P(Classes, Program, ::testing::ValuesIn(report_cases));

TEST(CommandLine, AnswersHelpAndVersionAndRefusesOperands) {
  struct Arg_case {
    std::string args;
    std::string out;
    std::string err;
    int status;
  };
  const std::string help =
      slurp(FAILING_STUDENTS_SOURCE_DIR "/tests/data/help.txt");
  const std::string version =
      std::string("failing-students ") + FAILING_STUDENTS_VERSION + "\n";
  const Arg_case cases[] = {
      {"--help", help, "", 0},
      {"--version", version, "", 0},
      {"--version --help", version, "", 0},
      {"class.txt", "", expected::unexpected_argument("class.txt"), 2},
      {"--help -v", "", expected::unexpected_argument("-v"), 2},
      {"''", "", expected::unexpected_argument(""), 2},
      {"\"$(printf 'a\\033]0;x\\007')\"", "",
       expected::unexpected_argument("a\\x1b]0;x\\x07"), 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    // The class on standard input must not be graded when arguments are
    // given.
    expect_result(run_program(c.args, "Bob 40 55 51\n"), c.out, c.err,
                  c.status);
  }
}

std::string utf16le_with_mark(const std::string& ascii) {
  std::string text = "\xFF\xFE";
  for (const char c : ascii) {
    text += c;
    text += '\0';
  }
  return text;
}

TEST(Options, ReadSpreadsheetExportsAndCheckWholeClasses) {
  struct Option_case {
    const char* label;
    std::string args;
    std::string input;
    std::string out;
    std::string err;
    int status;
  };
  const std::string header = "Name;Midterm;Final;HW 1;HW 2;HW 3\n";
  const auto rows = [](int n) {
    return expected::diagnostic("no report was written, as " +
                                std::to_string(n) + " row" +
                                (n == 1 ? "" : "s") + " could not be used");
  };
  const Option_case cases[] = {
      {"an empty final in a ';' export", "--csv",
       header + "Ann Lee;60;70;82;75;91\nCleo Park;88;;95;70;80\n", "",
       at_line(3, "Cleo Park: the final grade (column 'Final') is empty") +
           rows(1),
       1},
      {"an empty midterm in a ';' export", "--csv",
       header + "Ann Lee;;70;82;75\n", "",
       at_line(2, "Ann Lee: the midterm grade (column 'Midterm') is empty") +
           rows(1),
       1},
      {"an empty midterm in a ',' export", "--csv",
       "Name,Midterm,Final,HW 1,HW 2\nBob Stone,,55.5,51,48.5\n", "",
       at_line(2, "Bob Stone: the midterm grade (column 'Midterm') is empty") +
           rows(1),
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
       at_line(2, expected::not_a_number("Bob", "final", "x")) +
           at_line(3, expected::no_homework("Cy")) +
           at_line(4, expected::record_mid_line("Ed")) +
           expected::diagnostic("checked 5 records: 2 errors, 1 warning"),
       1},
      {"a check of a clean class", "--check", "Ann 1 1 1\n", "",
       expected::diagnostic("checked 1 record: no problems"), 0},
      {"a check of an export, options in either order", "--check --csv",
       "Ann,1,1,1\nBob,2,2,\n", "",
       at_line(2, expected::no_homework("Bob")) +
           expected::diagnostic("checked 2 records: 1 error, 0 warnings"),
       1},
      {"and the other order", "--csv --check", "Ann,1,1,1\n", "",
       expected::diagnostic("checked 1 record: no problems"), 0},
      {"an unknown option is refused", "--csv --tab", "Ann,1,1,1\n", "",
       expected::unexpected_argument("--tab"), 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    expect_result(run_program(c.args, c.input), c.out, c.err, c.status);
  }
}

TEST(Output, LostOutputIsAnError) {
  struct Fault_case {
    const char* label;
    std::string redirect;
    std::string err;
  };
  const Fault_case cases[] = {
      {"full device", "> /dev/full",
       expected::write_error("No space left on device")},
      {"closed standard output", ">&-",
       expected::write_error("Bad file descriptor")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    for (const char* args : {"", "--help"}) {
      SCOPED_TRACE(args);
      const Program_output r =
          run_program(Shell_run{args, "Bob 40 55 51\n", "", c.redirect, ""});
      EXPECT_EQ(r.err, c.err);
      EXPECT_EQ(r.status, 1);
    }
  }
}

TEST(Input, AnUnreadableStandardInputIsAnError) {
  expect_result(run_program(Shell_run{"", "", "< /", "", ""}), "",
                expected::read_error("Is a directory"), 1);
}

}  // namespace
