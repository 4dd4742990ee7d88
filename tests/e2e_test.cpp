// Runs the built program through the shell, as a teacher or a script would,
// and compares its exact standard output, standard error and exit status.

#include <gtest/gtest.h>

#include <string>

#include "program_runner.h"

namespace {

class Report : public ::testing::TestWithParam<Case> {};

// More students of one name than an unstable sort keeps in order by chance,
// failing with grades in no order, among others.
Case many_of_one_name() {
  Case c{"equal names keep their input order", "", "", "", 0};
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

TEST_P(Report, WritesExactOutputAndStatus) {
  const Case& c = GetParam();
  expect_result(run_program("", c.input), c.out, c.err, c.status);
}

const std::string mid_line_text =
    " is not a grade, so it begins a new record in the middle of the line\n";

const Case report_cases[] = {
    {"the example class, a record a line",
     "Cleo 88 90 95\nAnn 60 70 82 75 91\nBob 40 55 51\nAbe 50 50 50 60\n",
     "Abe 52\nBob 50.4\n", "", 0},
    {"records sharing a line are read alike, with a warning a line",
     "Cleo 88 90 95 Ann 60 70 82 75 91\nBob 40 55 51 Abe 50 50 50 60 Cy 1 1 1",
     "Abe 52\nBob 50.4\nCy 1\n",
     "failing-students: line 1: warning: 'Ann'" + mid_line_text +
         "failing-students: line 2: warning: 'Abe'" + mid_line_text,
     0},
    {"a placeholder for a missing grade begins a record, with a warning",
     "Kim 58 55 40 O 72 75 70 68\n", "Kim 49.6\n",
     "failing-students: line 1: warning: 'O'" + mid_line_text, 0},
    {"a number glued to its word is read apart, with a warning",
     "Ann 50 50 1,5 1 1 1\nBen 50 50 1.2.3.4\n", ",5 1\nAnn 30.4\nBen 30.16\n",
     "failing-students: line 1: warning: '1,5' was read as '1' followed by "
     "',5'\n"
     "failing-students: line 2: warning: '1.2.3.4' was read as '1.2' followed "
     "by '.3.4'\n",
     0},
    {"diagnostics come in input order", "Bo 1 2x 3 4\n", "",
     "failing-students: line 1: Bo: student has done no homework\n"
     "failing-students: line 1: warning: '2x' was read as '2' followed by "
     "'x'\n"
     "failing-students: line 1: x: student has done no homework\n",
     1},
    {"empty input", "", "", "", 0},
    {"whitespace only", "  \n\t\r\n\n  ", "", "", 0},
    {"everybody passes", "Ann 60 70 82 75 91\nCleo 88 90 95\n", "", "", 0},
    {"exactly 60 passes, just below fails and prints as 60",
     "Sixty 60 60 60\nAlmost 59.999999 59.999999 59.999999\n"
     "Ben 86 86 21 15 30\nAnn 81 81 20 28 29 35\n",
     "Almost 60\n", "", 0},
    many_of_one_name(),
    {"names order bytewise", "ann 50 50 50\nZed 40 40 40\n\xc3\x89mile 1 1 1\n",
     "Zed 40\nann 50\n\xc3\x89mile 1\n", "", 0},
    {"CRLF line ends", "Bob 40 55 51\r\nAnn 50 50 50 60\r\n",
     "Ann 52\nBob 50.4\n", "", 0},
    {"grades print with six significant digits",
     "Big -1e9 0 0\nSmall 0.0001 0 0\nThird 33.3333333 33.3333333 33.3333333\n"
     "Long -123456.7 0 0\n",
     "Big -2e+08\nLong -24691.3\nSmall 2e-05\nThird 33.3333\n", "", 0},
    {"students without homework are all named, where their names stand",
     "Ann 90 80\nBob 50 50 50\n\r\n\v\fCleo\n70 70\nCleo 1 1 1\n", "",
     "failing-students: line 1: Ann: student has done no homework\n"
     "failing-students: line 4: Cleo: student has done no homework\n",
     1},
    {"a grade that is not a number stops reading",
     "Ann 50 50 50\r\nBob 60\v\fsixty\r\n70\nCleo 40 40 40\n", "Ann 50\n",
     "failing-students: line 2: Bob" + stop_text, 1},
    {"a missing grade is reported where the input ends",
     "Ann 50 50 50\n\nBob\n  70\r\n\f\v\n\r\n", "Ann 50\n",
     "failing-students: line 4: Bob" + stop_text, 1},
    {"a lone word at the end", "Ann 50 50 50 end\n", "Ann 50\n",
     "failing-students: line 1: warning: 'end'" + mid_line_text +
         "failing-students: line 1: end" + stop_text,
     1},
    {"the grade that stops reading is on another line than the name",
     "Ann 50 50 50\nBob\v\n60\r\n\f\nx7 70\n", "Ann 50\n",
     "failing-students: line 5: Bob" + stop_text, 1},
    {"no homework and a bad record together", "Ann 90 80\nBob 50 x 50\n", "",
     "failing-students: line 1: Ann: student has done no homework\n"
     "failing-students: line 2: Bob" +
         stop_text,
     1},
    {"a homework word that begins like a number but is not one stops reading",
     "Cy 10 10 10\nAnn 50 50 50\r\n\f-Bob 40 40 40\n", "Cy 10\n",
     "failing-students: line 3: Ann" + homework_stop_text, 1},
    {"the median of two grades and the weighted sum do not overflow",
     "Ann 50 50 -1e308 -1e308\nBob 50 -1e308 1e308 1e308\n"
     "Cid 1e308 1e308 -1e308 -1e308 -1e308 -1e308\n",
     "Ann -4e+307\nBob 0\n", "", 0},
    {"a byte-order mark at the start is skipped",
     mark + "Zed 10 10 10\nAnn 10 10 10\n", "Ann 10\nZed 10\n", "", 0},
    {"a byte-order mark elsewhere belongs to the name",
     mark + mark + "Zed 10 10 10\nAnn 10 10 10\n" + mark + "Bo 1 1 1\n",
     "Ann 10\n" + mark + "Bo 1\n" + mark + "Zed 10\n", "", 0},
    {"lines count from the byte-order mark's line", mark + "\nAnn 10 x\n", "",
     "failing-students: line 2: Ann" + stop_text, 1},
    {"control characters in a name are escaped on standard error",
     "A\x1b]0;owned\x07 10 10 10\nB\x1b[2J\x01\x7f 1 1\n"
     "C\xc2\x9b"
     "2J\\x1b\x9b 1 1\n",
     "",
     "failing-students: line 2: B\\x1b[2J\\x01\\x7f: student has done no "
     "homework\n"
     "failing-students: line 3: C\\xc2\\x9b2J\\\\x1b\\x9b: student has done "
     "no homework\n",
     1},
    {"control bytes in a failing name go to standard output as read",
     "A\x1b]0;owned\x07\x7f\xc2\x9b 10 10 10\n",
     "A\x1b]0;owned\x07\x7f\xc2\x9b 10\n", "", 0},
    {"a long name is cut short in a diagnostic",
     std::string(99, 'L') + "\xC3\xA9 10 x\n", "",
     "failing-students: line 1: " + std::string(99, 'L') + "... (101 bytes)" +
         stop_text,
     1},
};

INSTANTIATE_TEST_SUITE_P(Cases, Report, ::testing::ValuesIn(report_cases));

TEST(CommandLine, AnswersHelpAndVersionAndRefusesOperands) {
  struct Arg_case {
    std::string args;
    std::string out_start;
    std::string err;
    int status;
  };
  const std::string hint =
      "Try 'failing-students --help' for more information.\n";
  const Arg_case cases[] = {
      {"--help", "Usage: failing-students [--help | --version] < CLASS\n", "",
       0},
      {"--version",
       std::string("failing-students ") + FAILING_STUDENTS_VERSION + "\n", "",
       0},
      {"--version --help", "failing-students ", "", 0},
      {"class.txt", "",
       "failing-students: unexpected argument 'class.txt': the class is read "
       "from standard input\n" +
           hint,
       2},
      {"--help -v", "",
       "failing-students: unexpected argument '-v': the class is read from "
       "standard input\n" +
           hint,
       2},
      {"''", "",
       "failing-students: unexpected argument '': the class is read from "
       "standard input\n" +
           hint,
       2},
      {"\"$(printf 'a\\033]0;x\\007')\"", "",
       "failing-students: unexpected argument 'a\\x1b]0;x\\x07': the class is "
       "read from standard input\n" +
           hint,
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    // The class on standard input must not be graded when arguments are
    // given.
    const Result r = run_program(c.args, "Bob 40 55 51\n");
    EXPECT_EQ(r.out.substr(0, c.out_start.size()), c.out_start);
    if (c.status != 0) {
      EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.status, c.status);
  }
}

TEST(CommandLine, HelpTellsTheFormatOutputAndStatuses) {
  const Result r = run_program("--help", "");
  for (const char* needle :
       {"standard input", "midterm", "homework", "median", "60",
        "vertical tabs", "begin like a number", "byte-order mark", "six",
        "Exit status", "  0  ", "  1  ", "  2  ", "warning", "1,5"})
    EXPECT_NE(r.out.find(needle), std::string::npos) << needle;
}

TEST(Output, LostOutputIsAnError) {
  struct Fault_case {
    const char* label;
    std::string redirect;
    std::string err;
  };
  const Fault_case cases[] = {
      {"full device", "> /dev/full",
       "failing-students: write error: No space left on device\n"},
      {"closed standard output", ">&-",
       "failing-students: write error: Bad file descriptor\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    for (const char* args : {"", "--help"}) {
      SCOPED_TRACE(args);
      const Result r =
          run_program(Invocation{args, "Bob 40 55 51\n", "", c.redirect, ""});
      EXPECT_EQ(r.err, c.err);
      EXPECT_EQ(r.status, 1);
    }
  }
}

TEST(Input, AnUnreadableStandardInputIsAnError) {
  const Result r = run_program(Invocation{"", "", "< /", "", ""});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "failing-students: cannot read standard input: Is a directory\n");
}

TEST(Output, TheReportIsWrittenWholeForALargeClass) {
  // Far more than one output buffer, so that the final flush is not the only
  // write. A student whose grades are all g has the final grade g.
  std::string input;
  std::string expected;
  for (int i = 0; i < 20000; ++i) {
    const std::string name = 's' + std::to_string(100000 + i);
    const std::string g = std::to_string(i % 100);
    input += name + " " + g + " " + g + " " + g + " " + g + "\n";
    if (i % 100 < 60) expected += name + " " + g + "\n";
  }
  expect_result(run_program("", input), expected, "", 0);
}

}  // namespace
