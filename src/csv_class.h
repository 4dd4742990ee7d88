#ifndef FAILING_STUDENTS_CSV_CLASS_H
#define FAILING_STUDENTS_CSV_CLASS_H

#include <cstdint>
#include <iosfwd>

#include "reading_sink.h"

// When the row taken as the header is said: where it was found by its text
// alone, or always, as a check says it.
enum class Header_note { where_guessed, always };

// Reads a class from a spreadsheet export into sink, row by row as it
// arrives: CSV as RFC 4180 describes it, in UTF-8 or UTF-16 with a
// byte-order mark, with the separator its first line names or that cuts
// its first lines alike. Titles above the header are left out; the header's
// cells name the columns. A row is a name, a midterm, a final and homework
// grades, a cell each. Every row that cannot be used is named, rows that
// are not students are left out, and empty homework cells are noted once
// every row is known. Returns the number of rows read as records. Memory
// running out is thrown as std::bad_alloc.
std::uintmax_t read_csv_class(
    std::istream& in, Reading_sink& sink,
    Header_note header_note = Header_note::where_guessed);

// The same, kept whole.
Class_reading read_csv_class(
    std::istream& in, Header_note header_note = Header_note::where_guessed);

#endif  // FAILING_STUDENTS_CSV_CLASS_H
