#ifndef FAILING_STUDENTS_REPORT_H
#define FAILING_STUDENTS_REPORT_H

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

// Exit statuses of the program.
inline constexpr int exit_ok = 0;
inline constexpr int exit_failure = 1;
inline constexpr int exit_usage = 2;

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
