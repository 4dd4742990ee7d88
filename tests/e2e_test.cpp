// Runs the built program through the shell, as a teacher or a script would,
// and compares its exact standard output, standard error and exit status.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "program_runner.h"

namespace {

class Report : public ::testing::TestWithParam<Case> {};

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
    {"equal names keep their input order",
     "Sam 50 50 50\nAmy 10 10 10\nSam 40 40 40\nSam 90 90 90\n",
     "Amy 10\nSam 50\nSam 40\n", "", 0},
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
    {"students without homework are all named",
     "Ann 90 80\nBob 50 50 50\nCleo 70 70\n", "",
     "failing-students: Ann: student has done no homework\n"
     "failing-students: Cleo: student has done no homework\n",
     1},
    {"a grade that is not a number stops reading",
     "Ann 50 50 50\nBob 60 sixty 70\nCleo 40 40 40\n", "Ann 50\n",
     "failing-students: line 2: Bob" + stop_text, 1},
    {"a missing grade is reported where the input ends",
     "Ann 50 50 50\n\nBob\n  70\n\n\n", "Ann 50\n",
     "failing-students: line 4: Bob" + stop_text, 1},
    {"a lone word at the end", "Ann 50 50 50 end\n", "Ann 50\n",
     "failing-students: line 1: end" + stop_text, 1},
    {"the grade that stops reading is on another line than the name",
     "Ann 50 50 50\nBob\n60\n\nx7 70\n", "Ann 50\n",
     "failing-students: line 5: Bob" + stop_text, 1},
    {"no homework and a bad record together", "Ann 90 80\nBob 50 x 50\n", "",
     "failing-students: Ann: student has done no homework\n"
     "failing-students: line 2: Bob" +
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
  for (const char* needle : {"standard input", "midterm", "homework", "median",
                             "60", "Exit status", "0 ", "1 ", "2 "})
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
