#ifndef FAILING_STUDENTS_DIAGNOSTICS_H
#define FAILING_STUDENTS_DIAGNOSTICS_H

#include <cstddef>
#include <iosfwd>
#include <string_view>

#include "read_class.h"

// Writes "failing-students: ", the message and a line end to err, in one
// write.
void write_diagnostic(std::ostream& err, std::string_view message);

// Says on err that memory ran out, without needing memory to say it.
void write_out_of_memory(std::ostream& err);

// What a reading is for: a report, or a check that writes every error and
// warning of the input and a summary instead.
enum class Reading_use { report, check };

// Writes what a teacher should hear of a class reading to err, in input
// order: the warnings and the errors, then why the input could not be read;
// and last, why no report was written, or for a check, the summary.
// Returns the number of warnings written.
std::size_t write_reading_diagnostics(std::ostream& err,
                                      const Class_reading& reading,
                                      Reading_use use = Reading_use::report);

#endif  // FAILING_STUDENTS_DIAGNOSTICS_H
