#ifndef FAILING_STUDENTS_CSV_CLASS_H
#define FAILING_STUDENTS_CSV_CLASS_H

#include <cstdint>
#include <iosfwd>

#include "reading_sink.h"

// Reads a class from a spreadsheet export into sink: CSV as RFC 4180
// describes it, with the separator (a tab, ';' or ',') found from the first
// row or named by a first line "sep=X"; UTF-8, or UTF-16 with a byte-order
// mark. A row is a name, a midterm, a final and homework grades, a cell
// each; a first row whose second or third cell holds text that is not a
// number is a header, whose cells name the columns. Every row that cannot be
// used is named, and empty homework cells are left out. Returns the number
// of rows read as records. Memory running out is thrown as std::bad_alloc.
std::uintmax_t read_csv_class(std::istream& in, Reading_sink& sink);

// The same, kept whole.
Class_reading read_csv_class(std::istream& in);

#endif  // FAILING_STUDENTS_CSV_CLASS_H
