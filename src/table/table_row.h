#ifndef FAILING_STUDENTS_TABLE_ROW_H
#define FAILING_STUDENTS_TABLE_ROW_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace failing_students {

// A cell of a table, as written: an export's with its quotes taken off,
// a sheet's as its text.
struct Cell {
  std::string text;
  std::uintmax_t offset = 0;  // of its first byte, in the decoded input
  bool quoted = false;
  // A sheet's number cell: its value, of which text is the shortest
  // decimal (with '%' after a percentage's, 85 for 0.85), so that the
  // table reads the number without parsing its text again.
  std::optional<double> number;
};

// A row of a table, an export's or a sheet's.
struct Table_row {
  std::uintmax_t line = 0;  // the row begins on
  std::uintmax_t offset = 0;
  // The cells in use; the vector may hold more, kept for their buffers.
  std::size_t size = 0;
  std::vector<Cell> cells;
  // The column, from 0, whose quotes are not as CSV writes them: text
  // after a closing quote, or a quoted cell that the input ends inside.
  std::optional<std::size_t> bad_quotes;
  bool unclosed = false;

  std::string_view cell(std::size_t i) const {
    return i < size ? std::string_view(cells[i].text) : std::string_view();
  }
};

// The text of a cell without the blanks, tabs and no-break spaces (U+00A0,
// U+202F) that spreadsheets and platforms put around it.
std::string_view trimmed(std::string_view text);

}  // namespace failing_students

#endif  // FAILING_STUDENTS_TABLE_ROW_H
