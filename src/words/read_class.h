#ifndef FAILING_STUDENTS_READ_CLASS_H
#define FAILING_STUDENTS_READ_CLASS_H

#include <cstdint>
#include <iosfwd>

#include "diagnostics/reading_sink.h"

namespace failing_students {

// What reading does at a record that cannot be read: end there, as a report
// must, or, for a check of the whole input, go on at the next line that
// begins with a name.
enum class After_stop { end, resume };

// Reads every record of a class into sink, up to the end of the input, the
// first record that cannot be read (unless after_stop says to go on), or a
// failed read, which drops the record it interrupts with all that was said
// of it. A record's diagnostics reach sink once it is read whole, or
// stopped reading. Grades are out of out_of (percentages where it is 100),
// and one above it keeps its record out. Returns the number of records
// read, whole or not. Memory running out is thrown as std::bad_alloc,
// wherever it happens.
std::uintmax_t read_class(std::istream& in, Reading_sink& sink,
                          After_stop after_stop = After_stop::end,
                          double out_of = 100);

// The same, kept whole.
Class_reading read_class(std::istream& in,
                         After_stop after_stop = After_stop::end,
                         double out_of = 100);

}  // namespace failing_students

#endif  // FAILING_STUDENTS_READ_CLASS_H
