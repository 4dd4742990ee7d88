#ifndef FAILING_STUDENTS_COMMAND_LINE_H
#define FAILING_STUDENTS_COMMAND_LINE_H

#include <iosfwd>
#include <string_view>
#include <vector>

// The whole program: answers --help and --version, refuses any other
// argument, and otherwise writes the report. args are the command-line
// arguments without the program's name. Returns the exit status.
int run(const std::vector<std::string_view>& args, std::istream& in,
        std::ostream& out, std::ostream& err);

#endif  // FAILING_STUDENTS_COMMAND_LINE_H
