// The whole run in-process, on standard input as a terminal or a pipe hands
// it out, and on a source that runs out of memory.

#include "report/command_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <cerrno>
#include <istream>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "expected_texts.h"
#include "report/exit_status.h"
#include "scripted_source.h"

using namespace failing_students;

namespace {

// Standard error without a buffer of its own: every write that the program
// makes is kept apart, so a line written in pieces shows as pieces.
class Write_log : public std::streambuf {
 public:
  const std::vector<std::string>& writes() const { return writes_; }

 protected:
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    writes_.emplace_back(s, static_cast<std::size_t>(n));
    return n;
  }
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof()))
      writes_.emplace_back(1, traits_type::to_char_type(c));
    return c;
  }

 private:
  std::vector<std::string> writes_;
};

// Standard output on a device that takes nothing, failing the way a stream
// can without a system call: errno is left as it was.
class Refusing_buf : public std::streambuf {
 protected:
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
  int_type overflow(int_type) override { return traits_type::eof(); }
};

struct Outcome {
  std::string out;
  std::vector<std::string> err_writes;
  int status;
  int reads;
};

Outcome run_on(std::vector<std::string> pieces,
               Scripted_source::After after = Scripted_source::After::end,
               const std::vector<std::string_view>& args = {}) {
  Scripted_source source(std::move(pieces), after);
  std::istream in(&source);
  std::ostringstream out;
  Write_log log;
  std::ostream err(&log);
  err.setf(std::ios_base::unitbuf);
  const int status = run(args, in, out, err);
  return {out.str(), log.writes(), status, source.reads()};
}

using Lines = std::vector<std::string>;

TEST(Run, ReadsNoFurtherThanItNeeds) {
  struct Pieces_case {
    const char* label;
    std::vector<std::string> pieces;
    std::string out;
    Lines err;
    int status;
    int reads;
  };
  const Pieces_case cases[] = {
      // One Ctrl-D ends typed input; what is typed after it is not read.
      {"typed input", {"Ann 1 1 1\n", "", "Bob 2 2 2\n"}, "Ann 1\n", {}, 0, 2},
      {"a record typed over two lines",
       {"Ann 1\n", "1 1\n", "", "Bob 2 2 2\n"},
       "Ann 1\n",
       {},
       0,
       3},
      {"Ctrl-D before anything",
       {"", "Bob 2 2 2\n"},
       "",
       {expected::no_records},
       0,
       1},
      // The record that stops reading answers at once: nothing waits for
      // the writer to send more or to close the pipe.
      {"a bad exam grade",
       {"Ann 10 10 10\nBad x\n", "Cy 1 1 1\n"},
       "Ann 10\n",
       {expected::at_line(2, expected::not_a_number("Bad", "midterm", "x"))},
       1,
       1},
      {"a bad homework grade",
       {"Ann 10 10 10\nBad 1 1 -x\n", "Cy 1 1 1\n"},
       "Ann 10\n",
       {expected::at_line(2, expected::not_a_number("Bad", "homework", "-x"))},
       1,
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const Outcome o = run_on(c.pieces);
    EXPECT_EQ(o.out, c.out);
    EXPECT_EQ(o.err_writes, c.err);
    EXPECT_EQ(o.status, c.status);
    EXPECT_EQ(o.reads, c.reads);
  }
}

TEST(Run, ReadsAWorkbookThatArrivesInReadsOfAnySize) {
  std::ifstream file(FAILING_STUDENTS_SOURCE_DIR "/examples/grades.xlsx",
                     std::ios::binary);
  const std::string workbook{std::istreambuf_iterator<char>(file),
                             std::istreambuf_iterator<char>()};
  ASSERT_FALSE(workbook.empty());
  for (const std::size_t first : {1U, 2U, 3U, 5U, 7U}) {
    SCOPED_TRACE(first);
    std::vector<std::string> pieces;
    for (std::size_t at = 0; at < workbook.size();) {
      const std::size_t size = at < 8 ? first : 1000;
      pieces.push_back(workbook.substr(at, size));
      at += size;
    }
    const Outcome o = run_on(pieces);
    EXPECT_EQ(o.out, "Bob Stone 50.1\nEve Moss 52\n");
    EXPECT_EQ(o.err_writes.size(), 3U);
    EXPECT_EQ(o.status, 0);
  }
}

TEST(Run, RunningOutOfMemoryInsideAWordEndsTheRunWithoutAReport) {
  // Each input is cut where the memory runs out: inside a name, an exam
  // grade, a homework grade, between words, and after whole records.
  for (const char* input :
       {"An", "Ann 5", "Ann 50 50 12", "Ann 50 50 12 13\nBo", "Ann 5 5 1 ",
        "Ann 50 50 12 13\nBob 1 1 1"}) {
    SCOPED_TRACE(input);
    const Outcome o = run_on({input}, Scripted_source::After::bad_alloc);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err_writes, Lines{expected::out_of_memory});
    EXPECT_EQ(o.status, exit_failure);
  }
}

TEST(Run, WritesEachDiagnosticLineInOneWrite) {
  const Outcome o =
      run_on({"Ann 1 1\nBob 2 2 2,5 1 1 1 Eve 1 1 1\nCy 3 3\nDi 4 x\n"});
  EXPECT_EQ(
      o.err_writes,
      (Lines{expected::at_line(1, expected::no_homework("Ann")),
             expected::at_line(2, expected::split_word("2,5", "2", ",5")),
             expected::at_line(2, expected::record_mid_line("Eve")),
             expected::at_line(3, expected::no_homework("Cy")),
             expected::at_line(4, expected::not_a_number("Di", "final", "x")),
             expected::no_report("2 students have no homework grades")}));

  const Outcome usage =
      run_on({"Ann 1 1 1\n"}, Scripted_source::After::end, {"--tab"});
  EXPECT_EQ(usage.err_writes, Lines{expected::unrecognized_option("--tab")});
  EXPECT_EQ(usage.reads, 0);
}

TEST(Run, AFailedReadReportsTheRecordsBeforeTheOneItInterrupts) {
  // Every student has 50; the one cut short by the failed read would have
  // shown 30.
  const Outcome o = run_on({"Ann 50 50 50\nBob 50 50 50\n", "Cy 50 50 5"},
                           Scripted_source::After::read_error);
  EXPECT_EQ(o.out, "Ann 50\nBob 50\n");
  EXPECT_EQ(o.err_writes,
            Lines{expected::read_error(
                std::make_error_code(std::errc::io_error).message())});
  EXPECT_EQ(o.status, exit_failure);
}

TEST(Run, ACheckAsksASourceThatFailedNoMore) {
  // The failed read comes while the check looks for a line to go on at.
  const Outcome o = run_on({"Ann 1 x 5\nBo"},
                           Scripted_source::After::read_error, {"--check"});
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err_writes,
            (Lines{expected::at_line(
                       1, expected::not_a_number("Ann", "final", "x", true)),
                   expected::read_error(
                       std::make_error_code(std::errc::io_error).message()),
                   expected::checked("1 record: 2 errors, 0 warnings")}));
  EXPECT_EQ(o.status, exit_failure);
  EXPECT_EQ(o.reads, 2);
}

TEST(Run, LostOutputIsAnErrorWhateverErrnoHeld) {
  // The stream fails without a system call: errno from before the run must
  // not be given as the reason.
  for (const std::vector<std::string_view>& args :
       {std::vector<std::string_view>{}, {"--help"}, {"--version"}}) {
    SCOPED_TRACE(args.empty() ? "report" : args[0]);
    Scripted_source source({"Bob 40 55 51\n"});
    std::istream in(&source);
    Refusing_buf device;
    std::ostream out(&device);
    std::ostringstream err;
    errno = EACCES;
    EXPECT_EQ(run(args, in, out, err), exit_failure);
    EXPECT_EQ(err.str(), expected::write_error(""));
  }
}

}  // namespace
