#ifndef FAILING_STUDENTS_CSV_CLASS_H
#define FAILING_STUDENTS_CSV_CLASS_H

#include <cstdint>
#include <iosfwd>

#include "diagnostics/reading_sink.h"
#include "table/table.h"

namespace failing_students {

// Reads a class from a spreadsheet export into sink, row by row as it
// arrives: CSV as RFC 4180 describes it, in UTF-8 or UTF-16 with a
// byte-order mark, with the separator its first line names or that cuts
// its first lines alike. Titles above the header are left out; the columns
// of the name, the midterm, the final and the homework are those options
// choose, else those the header's words name, else those at their places
// (name, midterm, final, homework). Every row that cannot be used is named,
// rows that are not students are left out, and empty homework cells and
// names on two rows are noted once every row is known. Returns the number
// of rows read as records. Memory running out is thrown as std::bad_alloc.
std::uintmax_t read_csv_class(std::istream& in, Reading_sink& sink,
                              const Table_options& options = {});

// The same, kept whole.
Class_reading read_csv_class(std::istream& in,
                             const Table_options& options = {});

}  // namespace failing_students

#endif  // FAILING_STUDENTS_CSV_CLASS_H
