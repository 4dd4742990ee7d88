#ifndef FAILING_STUDENTS_OUTPUT_ERRORS_H
#define FAILING_STUDENTS_OUTPUT_ERRORS_H

#include <iosfwd>

namespace failing_students {

// Flushes out; if anything written to it was lost, says so on err, with the
// reason where errno holds one, and returns false. errno must have been
// cleared before the first write to out.
bool flush_output(std::ostream& out, std::ostream& err);

}  // namespace failing_students

#endif  // FAILING_STUDENTS_OUTPUT_ERRORS_H
