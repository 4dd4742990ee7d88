#ifndef FAILING_STUDENTS_REPORT_H
#define FAILING_STUDENTS_REPORT_H

#include <cstdint>
#include <iosfwd>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Student_info.h"

// Exit statuses of the program.
inline constexpr int exit_ok = 0;
inline constexpr int exit_failure = 1;
inline constexpr int exit_usage = 2;

// A student without homework grades, and the line the name stands on.
struct Unmarked {
  std::string name;
  std::uintmax_t line;
};

// What reading a class gave.
struct Reading {
  std::list<Student_info> students;
  // In input order.
  std::vector<Unmarked> no_homework;
  // Why reading stopped at a record that could not be read, if it did.
  std::optional<Read_stop> stop;
  std::string stopped_at;
  std::uintmax_t stopped_line = 0;
  std::string read_error;
};

// Reads every record of a class, up to the end of the input or the first
// record that cannot be read. Memory running out is thrown as
// std::bad_alloc, wherever it happens.
Reading read_class(std::istream& in);

// A name as it may be shown on a terminal: control bytes escaped, so that
// the input cannot drive the terminal, and a very long name cut short with a
// visible mark, so that a diagnostic stays one readable line. Standard
// output keeps names exactly as read.
std::string printable(std::string_view name);

// Reads a class from in and writes its failing students to out, with
// diagnostics on err. Returns the exit status.
int report(std::istream& in, std::ostream& out, std::ostream& err);

// The whole program: args are the command-line arguments without the
// program's name. Returns the exit status.
int run(const std::vector<std::string_view>& args, std::istream& in,
        std::ostream& out, std::ostream& err);

#endif  // FAILING_STUDENTS_REPORT_H
