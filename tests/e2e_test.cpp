// Runs the built program through the shell, as a teacher or a script would,
// and compares its exact standard output, standard error and exit status.

#include <gtest/gtest.h>

#include <sstream>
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

const Case report_cases[] = {
    {"the example class",
     "Cleo 88 90 95 Ann 60 70 82 75 91 Bob 40 55 51 Abe 50 50 50 60",
     "Abe 52\nBob 50.4\n", "", 0},
    {"empty input", "", "", "", 0},
    {"whitespace only", "  \n\t\r\n\n  ", "", "", 0},
    {"everybody passes", "Ann 60 70 82 75 91\nCleo 88 90 95\n", "", "", 0},
    {"exactly 60 passes, just below fails and prints as 60",
     "Sixty 60 60 60\nAlmost 59.999999 59.999999 59.999999\n", "Almost 60\n",
     "", 0},
    many_of_one_name(),
    {"names order bytewise", "ann 50 50 50\nZed 40 40 40\n\xc3\x89mile 1 1 1\n",
     "Zed 40\nann 50\n\xc3\x89mile 1\n", "", 0},
    {"CRLF line ends", "Bob 40 55 51\r\nAnn 50 50 50 60\r\n",
     "Ann 52\nBob 50.4\n", "", 0},
    {"grades print with six significant digits",
     "Big -1e9 0 0\nSmall 0.0001 0 0\nThird 33.3333333 33.3333333 33.3333333\n"
     "Long -123456.7 0 0\n",
     "Big -2e+08\nLong -24691.3\nSmall 2e-05\nThird 33.3333\n", "", 0},
    {"a name beginning with a digit is split off the record before",
     "Ann 90 80 70 3rd 60 50 40", "rd 48\n", "", 0},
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
     "failing-students: line 1: end" + stop_text, 1},
    {"the grade that stops reading is on another line than the name",
     "Ann 50 50 50\nBob\v\n60\r\n\f\nx7 70\n", "Ann 50\n",
     "failing-students: line 5: Bob" + stop_text, 1},
    {"no homework and a bad record together", "Ann 90 80\nBob 50 x 50\n", "",
     "failing-students: line 1: Ann: student has done no homework\n"
     "failing-students: line 2: Bob" +
         stop_text,
     1},
    {"a homework word that begins like a number but is not one stops reading",
     "Cy 10 10 10\nAnn 40 40 10 90 - Bob 40 40 40\n", "Cy 10\n",
     "failing-students: line 2: Ann" + homework_stop_text, 1},
    {"the bad homework word is on the next line",
     "Cy 10 10 10\nAnn 50 50 50\r\n\f-Bob 40 40 40\n", "Cy 10\n",
     "failing-students: line 3: Ann" + homework_stop_text, 1},
    {"a homework grade too large for a double at the end",
     "Cy 10 10 10\nAnn 50 50\n1e309", "Cy 10\n",
     "failing-students: line 3: Ann" + homework_stop_text, 1},
    {"words that do not begin like a number still start records",
     "Ann 50 50 50 inf 40 40 40 e5 30 30 30 x5 20 20 20",
     "Ann 50\ne5 30\ninf 40\nx5 20\n", "", 0},
    {"the median of two grades does not overflow",
     "Ann 50 50 -1e308 -1e308\nBob 50 -1e308 1e308 1e308\n"
     "Cid 1e308 1e308 -1e308 -1e308 -1e308 -1e308\n",
     "Ann -4e+307\nBob 0\n", "", 0},
    {"a byte-order mark at the start is skipped",
     mark + "Zed 10 10 10\nAnn 10 10 10\n", "Ann 10\nZed 10\n", "", 0},
    {"a byte-order mark elsewhere belongs to the name",
     mark + mark + "Zed 10 10 10\nAnn 10 10 10 " + mark + "Bo 1 1 1\n",
     "Ann 10\n" + mark + "Bo 1\n" + mark + "Zed 10\n", "", 0},
    {"lines count from the byte-order mark's line", mark + "\nAnn 10 x\n", "",
     "failing-students: line 2: Ann" + stop_text, 1},
    {"control bytes in a name are escaped on standard error",
     "A\x1b]0;owned\x07\x7f 10 10 10\nB\x1b[2J\x01 1 1\n", "",
     "failing-students: line 2: B\\x1b[2J\\x01: student has done no homework\n",
     1},
    {"control bytes in a failing name go to standard output as read",
     "A\x1b]0;owned\x07\x7f 10 10 10\n", "A\x1b]0;owned\x07\x7f 10\n", "", 0},
    {"a long name is cut short in a diagnostic, not through a character",
     std::string(99, 'L') + "\xC3\xA9 10 x\n", "",
     "failing-students: line 1: " + std::string(99, 'L') + "... (101 bytes)" +
         stop_text,
     1},
    {"a name of exactly the longest shown length is shown whole",
     std::string(98, 'L') + "\xC3\xA9 10 x\n", "",
     "failing-students: line 1: " + std::string(98, 'L') + "\xC3\xA9" +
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
        "Exit status", "0 ", "1 ", "2 "})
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
  // write.
  std::ostringstream input;
  std::ostringstream expected;
  for (int i = 0; i < 20000; ++i) {
    input << "s" << 100000 + i << " 10 20 " << i % 50 << " 5\n";
    expected << "s" << 100000 + i << ' '
             << 0.2 * 10 + 0.4 * 20 + 0.4 * ((i % 50 + 5) / 2.0) << '\n';
  }
  const Result r = run_program("", input.str());
  EXPECT_EQ(r.out, expected.str());
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

}  // namespace
