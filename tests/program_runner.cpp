/*
 * Runs the built program through the shell and hands tests its output, error text and exit status.
 * Each run gets a folder keyed by process and test, writes the input there, lets the shell
 * redirect into sibling files, then reads them back and deletes the folder. It needs a running
 * test, since the folder takes its name from the current one.
 */
#include "program_runner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

// Wipes whatever the folder held, so a second call in one test, run_program's included, loses
// files put there earlier. Slashes, as in parameterized test names, would otherwise nest folders.
std::filesystem::path scratch_dir() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  std::replace(name.begin(), name.end(), '/', '_');
  auto dir = std::filesystem::temp_directory_path() /
             ("failing-students-test-" + std::to_string(::getpid())) / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

std::string slurp(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::string program_command() {
  const char* wrapper = std::getenv("FAILING_STUDENTS_WRAPPER");
  // The wrapper stays unquoted so that it can carry its own arguments.
  return std::string(wrapper != nullptr ? wrapper : "") + " '" +
         FAILING_STUDENTS_EXE + "'";
}

Program_output run_program(const Shell_run& run) {
  const auto dir = scratch_dir();
  const auto in = dir / "in";
  const auto out = dir / "out";
  const auto err = dir / "err";
  // The temporary stream closes at the end of this statement, so the input is on disk before the
  // shell opens it.
  std::ofstream(in, std::ios::binary) << run.input;
  const std::string command =
      run.prefix + program_command() + " " + run.args + " " +
      (run.stdin_redirect.empty() ? "< '" + in.string() + "'"
                                  : run.stdin_redirect) +
      " 2> '" + err.string() + "' " +
      (run.stdout_redirect.empty() ? "> '" + out.string() + "'"
                                   : run.stdout_redirect);
  const int raw = std::system(command.c_str());
  Program_output r;
  // A program ended by signal 11 gives 139.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  // With stdout_redirect set, this file may not exist, and slurp then gives an empty string.
  r.out = slurp(out);
  r.err = slurp(err);
  std::filesystem::remove_all(dir);
  // The folder of this test process goes once it is empty, so runs leave
  // nothing behind in the temporary directory.
  std::error_code not_empty;
  std::filesystem::remove(dir.parent_path(), not_empty);
  return r;
}

Program_output run_program(const std::string& args, const std::string& input) {
  return run_program(Shell_run{args, input, "", "", ""});
}

void PrintTo(const Class_case& c, std::ostream* os) { *os << c.label; }

void expect_result(const Program_output& r, const std::string& out,
                   const std::string& err, int status) {
  constexpr std::size_t printable = 4096;
  if (out.size() <= printable && r.out.size() <= printable) {
    EXPECT_EQ(r.out, out);
  } else {
    EXPECT_EQ(r.out.size(), out.size());
    EXPECT_TRUE(r.out == out) << "standard output differs";
  }
  EXPECT_EQ(r.err, err);
  EXPECT_EQ(r.status, status);
}
