#ifndef FAILING_STUDENTS_COMMAND_LINE_H
#define FAILING_STUDENTS_COMMAND_LINE_H

#include <iosfwd>
#include <string_view>
#include <vector>

#include "report/report.h"

namespace failing_students {

// The whole program but what acts on the process: reads the options as GNU
// tools do (a long option by any unambiguous start of its name, its value
// after '=' or as the next argument), answers --help and --version, and
// otherwise writes the report of the class in the files named (in where
// there are none), or checks it, with names as names says and the hooks
// the caller gives. args are the command-line arguments without the
// program's name. Returns the exit status.
int run(const std::vector<std::string_view>& args, std::istream& in,
        std::ostream& out, std::ostream& err,
        Name_display names = Name_display::as_read,
        const Run_hooks& hooks = {});

}  // namespace failing_students

#endif  // FAILING_STUDENTS_COMMAND_LINE_H
