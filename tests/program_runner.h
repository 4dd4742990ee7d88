#ifndef FAILING_STUDENTS_TESTS_PROGRAM_RUNNER_H
#define FAILING_STUDENTS_TESTS_PROGRAM_RUNNER_H

#include <filesystem>
#include <ostream>
#include <string>

// What one run of the built program gave.
struct Result {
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
struct Invocation {
  std::string args;  // already quoted for the shell
  std::string input;
  std::string stdin_redirect;   // replaces the input file, as in "< /"
  std::string stdout_redirect;  // replaces the output file, as in ">&-"
  std::string prefix;           // shell words before the program: a ulimit
};

Result run_program(const Invocation& run);

// The common case: arguments and standard input.
Result run_program(const std::string& args, const std::string& input);

// A class on standard input and what the program must give for it.
struct Case {
  const char* label;
  std::string input;
  std::string out;
  std::string err;
  int status;
};

void PrintTo(const Case& c, std::ostream* os);

// Compares a run with what it must give; a large output that differs is not
// printed whole.
void expect_result(const Result& r, const std::string& out,
                   const std::string& err, int status);

// The ends of the diagnostics for a record that cannot be read. Inline, so
// that they are initialized before the tables of cases that use them.
inline const std::string stop_text =
    ": the midterm or final grade is missing or not a number;"
    " this record and the rest of the input were ignored\n";
inline const std::string homework_stop_text =
    ": a homework grade is not a number;"
    " this record and the rest of the input were ignored\n";

#endif  // FAILING_STUDENTS_TESTS_PROGRAM_RUNNER_H
