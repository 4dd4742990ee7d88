#ifndef FAILING_STUDENTS_DIAGNOSTICS_H
#define FAILING_STUDENTS_DIAGNOSTICS_H

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "diagnostics/diagnostic.h"
#include "diagnostics/messages.h"

namespace failing_students {

// The line that says memory ran out, whole.
inline constexpr char out_of_memory_line[] =
    "failing-students: out of memory\n";

// The line that says the program stopped on a fault of its own, whole.
inline constexpr char internal_error_line[] =
    "failing-students: internal error\n";

// Writes "failing-students: ", the message and a line end to err, in one
// write.
void write_diagnostic(std::ostream& err, std::string_view message);

// Says on err that memory ran out, without needing memory to say it.
void write_out_of_memory(std::ostream& err);

// Writes d to err as a line of its own, at its file and line, and where it
// ends reading at the start of what looks like a spreadsheet export, a line
// that says to read it with --csv.
void write_diagnostic(std::ostream& err, const Diagnostic& d,
                      const Input_name& input, Reading_use use);

}  // namespace failing_students

#endif  // FAILING_STUDENTS_DIAGNOSTICS_H
