#ifndef FAILING_STUDENTS_TESTS_PROGRAM_RUNNER_H
#define FAILING_STUDENTS_TESTS_PROGRAM_RUNNER_H

#include <filesystem>
#include <ostream>
#include <string>

#include "expected_texts.h"

// What one run of the built program gave.
struct Program_output {
  std::string out;
  std::string err;
  // The exit status, or 128 plus the signal that ended the program.
  int status = -1;
};

// A fresh folder for the current test's files.
std::filesystem::path scratch_dir();

std::string slurp(const std::filesystem::path& p);

// The shell words that start the program: its path, behind the wrapper that
// the environment variable FAILING_STUDENTS_WRAPPER names (valgrind, say).
std::string program_command();

// How to run the program under sh. By default standard input is a file that
// holds input, and standard output and standard error go to files.
struct Shell_run {
  std::string args;  // already quoted for the shell
  std::string input;
  std::string stdin_redirect;   // replaces the input file, as in "< /"
  std::string stdout_redirect;  // replaces the output file, as in ">&-"
  std::string prefix;           // shell words before the program: a ulimit
};

Program_output run_program(const Shell_run& run);

// The common case: arguments and standard input.
Program_output run_program(const std::string& args, const std::string& input);

// A class on standard input and what the program must give for it.
struct Class_case {
  const char* label;
  std::string input;
  std::string out;
  std::string err;
  int status;
};

void PrintTo(const Class_case& c, std::ostream* os);

// Compares a run with what it must give; a large output that differs is not
// printed whole.
void expect_result(const Program_output& r, const std::string& out,
                   const std::string& err, int status);

#endif  // FAILING_STUDENTS_TESTS_PROGRAM_RUNNER_H
