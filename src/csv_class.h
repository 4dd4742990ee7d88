#ifndef FAILING_STUDENTS_CSV_CLASS_H
#define FAILING_STUDENTS_CSV_CLASS_H

#include <cstdint>
#include <iosfwd>

#include "csv_columns.h"
#include "reading_sink.h"

// When the row taken as the header is said: where it was found by its text
// alone, or always, as a check says it.
enum class Header_note { where_guessed, always };

// How an export is read beyond what it says of itself.
struct Csv_options {
  Header_note header_note = Header_note::where_guessed;
  // Columns the user names, which the header's words do not override.
  Column_choice columns;
};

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
                              const Csv_options& options = {});

// The same, kept whole.
Class_reading read_csv_class(std::istream& in, const Csv_options& options = {});

#endif  // FAILING_STUDENTS_CSV_CLASS_H
