#ifndef FAILING_STUDENTS_COMMAND_LINE_H
#define FAILING_STUDENTS_COMMAND_LINE_H

#include <iosfwd>
#include <string_view>
#include <vector>

#include "report.h"

// The whole program: answers --help and --version, refuses any other option
// but --csv and --check, and otherwise writes the report of the class in
// the files named (in where there are none), or checks it, with names as
// names says.
// args are the command-line arguments without the program's name. Returns
// the exit status, or ends the process with it where teardown is skipped
// and the report was written.
int run(const std::vector<std::string_view>& args, std::istream& in,
        std::ostream& out, std::ostream& err,
        Name_display names = Name_display::as_read,
        Teardown teardown = Teardown::release);

#endif  // FAILING_STUDENTS_COMMAND_LINE_H
