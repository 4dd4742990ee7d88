#ifndef FAILING_STUDENTS_TABLE_CELLS_H
#define FAILING_STUDENTS_TABLE_CELLS_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "table/table_row.h"

namespace failing_students {

// Whether text, whose letters may be of any case, is lower, in lower case
// (ASCII letters only).
bool same_letters(std::string_view text, std::string_view lower);

// Whether a cell says that there is no grade: a dash, or what platforms
// write for work excused or not graded.
bool says_no_grade(std::string_view cell);

// The text of a grade cell, trimmed; empty where it says there is no
// grade.
std::string_view grade_text(std::string_view cell);

// Reads a grade cell's text whole: a grade may be followed by '%', and a
// decimal comma is read as a point where the separator is not a comma, or
// in a quoted cell; with_point holds the text so turned.
std::optional<double> grade_of(std::string_view cell, bool quoted,
                               char separator, std::string& with_point);

// Reads the grade of cell i of row, whose text is text (trimmed, as above):
// a sheet's number as it is, else text as above.
std::optional<double> grade_of(const Table_row& row, std::size_t i,
                               std::string_view text, char separator,
                               std::string& with_point);

// How many digits follow the decimal point (or comma) of a grade's text.
int decimals_of(std::string_view text);

// How many cells of a row hold something.
std::size_t cells_in_use(const Table_row& row);

// The text of the first cell of a row that holds something.
std::string_view first_text(const Table_row& row);

// Whether no cell of a row holds anything, its quotes as CSV writes them.
bool is_blank_row(const Table_row& row);

// x with its decimal point moved two places to the right: the grade of a
// percentage saved as a fraction, exactly as its shortest decimal says.
double as_percentage(double x);

}  // namespace failing_students

#endif  // FAILING_STUDENTS_TABLE_CELLS_H
