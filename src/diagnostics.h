#ifndef FAILING_STUDENTS_DIAGNOSTICS_H
#define FAILING_STUDENTS_DIAGNOSTICS_H

#include <iosfwd>
#include <string_view>

#include "read_class.h"

// Writes "failing-students: ", the message and a line end to err, in one
// write.
void write_diagnostic(std::ostream& err, std::string_view message);

// Says on err that memory ran out, without needing memory to say it.
void write_out_of_memory(std::ostream& err);

// Writes what a teacher should hear of a class reading to err: the warnings
// and the students without homework in input order, then why reading
// stopped and why the input could not be read, if it did.
void write_reading_diagnostics(std::ostream& err, const Class_reading& reading);

#endif  // FAILING_STUDENTS_DIAGNOSTICS_H
