// The program as a filter at a real terminal and on a pipe that stays open:
// it must end once the input has ended or a record has stopped reading,
// without waiting for more. A program that waits is ended after a while and
// the test fails; nothing here measures speed.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "program_runner.h"

namespace {

constexpr int patience_ms = 10000;

struct Ending {
  bool ended = false;
  int status = -1;
  std::string output;  // what the program wrote on fd, while it ran
};

void write_all(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    ASSERT_GT(n, 0);
    done += static_cast<std::size_t>(n);
  }
}

// Waits for the child to end, reading what it writes on fd meanwhile; kills
// it if it is still running after the patience is spent.
Ending await(pid_t child, int fd) {
  Ending e;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(patience_ms);
  // A closed terminal or pipe polls readable at once, so the time is told by
  // the clock rather than by counting polls.
  while (!e.ended && std::chrono::steady_clock::now() < deadline) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 50) > 0) {
      char buf[4096];
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n > 0)
        e.output.append(buf, static_cast<std::size_t>(n));
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    int status = 0;
    if (::waitpid(child, &status, WNOHANG) == child) {
      e.ended = true;
      e.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    }
  }
  if (!e.ended) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
  }
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0) break;
    char buf[4096];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) break;
    e.output.append(buf, static_cast<std::size_t>(n));
  }
  return e;
}

// Runs the program at a new pseudo-terminal, types what is given, and waits
// for the program to end.
Ending run_at_terminal(const std::string& typed,
                       const std::string& arguments = "") {
  const std::string command = program_command() + arguments;
  int terminal = -1;
  const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
  if (child < 0) return {};
  if (child == 0) {
    ::execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
    ::_exit(127);
  }
  write_all(terminal, typed);
  const Ending e = await(child, terminal);
  ::close(terminal);
  return e;
}

TEST(Filter, OneCtrlDEndsTypedInput) {
  // A line, then Ctrl-D at the start of the next one, as a teacher types it.
  const Ending e = run_at_terminal("Ann 1 1 1\n\x04");
  EXPECT_TRUE(e.ended) << "still waiting for input after one Ctrl-D";
  EXPECT_EQ(e.status, 0);
  // The terminal echoes the typing and turns line ends into CR LF.
  EXPECT_NE(e.output.find("Ann 1\r\n"), std::string::npos) << e.output;
}

TEST(Filter, EscapesNamesInAReportOnATerminal) {
  // A name that would clear the screen and set the window's title is shown
  // as diagnostics show it; on a pipe or in a file it is written as read
  // (the end-to-end tables pin that).
  const Ending e = run_at_terminal(
      "Z\x1b[2J\x1b]2;HACKED\x07"
      "Bob 30 30 30\n\x04");
  EXPECT_TRUE(e.ended);
  EXPECT_EQ(e.status, 0);
  EXPECT_NE(e.output.find("Z\\x1b[2J\\x1b]2;HACKED\\x07Bob 30\r\n"),
            std::string::npos)
      << e.output;
}

TEST(Filter, EscapesNamesOnATerminalWhateverStandardInputIs) {
  const auto dir = scratch_dir();
  std::ofstream(dir / "class.txt", std::ios::binary)
      << "Z\x1b[2J\x1b]2;HACKED\x07"
         "Bob 30 30 30\n";
  std::string file = "'";
  file += (dir / "class.txt").string();
  file += '\'';
  for (const std::string& arguments : {" < " + file, " " + file}) {
    SCOPED_TRACE(arguments);
    const Ending e = run_at_terminal("", arguments);
    EXPECT_TRUE(e.ended);
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.output, "Z\\x1b[2J\\x1b]2;HACKED\\x07Bob 30\r\n");
  }
  std::filesystem::remove_all(dir);
}

TEST(Filter, AnswersARecordThatStopsReadingWithoutWaitingForThePipe) {
  const std::string command = program_command();
  int input[2];
  int output[2];
  ASSERT_EQ(::pipe(input), 0);
  ASSERT_EQ(::pipe(output), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::dup2(input[0], 0);
    ::dup2(output[1], 1);
    ::dup2(output[1], 2);
    ::close(input[1]);
    ::close(output[0]);
    ::execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
    ::_exit(127);
  }
  ::close(input[0]);
  ::close(output[1]);
  // The writer keeps the pipe open, with more to come, while it waits.
  write_all(input[1], "Ann 10 10 10\nBad x\n");
  const Ending e = await(child, output[0]);
  ::close(input[1]);
  ::close(output[0]);
  EXPECT_TRUE(e.ended) << "still reading a pipe after the record that stops";
  EXPECT_EQ(e.status, 1);
  // Standard error and output share the pipe: the diagnostic comes first.
  EXPECT_EQ(e.output, expected::at_line(
                          2, expected::not_a_number("Bad", "midterm", "x")) +
                          "Ann 10\n");
}

}  // namespace
