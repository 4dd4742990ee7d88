#ifndef FAILING_STUDENTS_CSV_ROWS_H
#define FAILING_STUDENTS_CSV_ROWS_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "csv/csv_decoder.h"
#include "table/table_row.h"

namespace failing_students {

// The most a row of an export may hold, as a sheet does: cells, and the
// bytes of one cell.
inline constexpr std::size_t most_csv_cells = 16384;
inline constexpr std::size_t longest_csv_cell = std::size_t{1} << 20;

// A row of an export past those bounds, at line; too_long where a cell is,
// else the row has too many cells.
struct Csv_row_beyond_sheet {
  std::uintmax_t line;
  bool too_long;
};

// The rows of a spreadsheet export, read in blocks as they arrive: cells
// quoted with '"' may hold separators, line ends and doubled quotes, as RFC
// 4180 has them; a quote inside a cell that does not begin with one is a
// character of it. Rows, and lines, end at CR LF, LF or CR, inside quotes
// too.
class Csv_rows {
 public:
  // Reads first what is left of start, the bytes already taken from
  // decoder, which begin on line and at offset.
  Csv_rows(Csv_decoder& decoder, std::string start, char separator,
           std::uintmax_t line, std::uintmax_t offset);

  // Reads text alone, the start of an export: where it is not whole, a row
  // that it ends inside is not given, as it may go on.
  Csv_rows(std::string_view text, char separator, bool whole);

  // Reads the next row; false at the end of the input, and where the input
  // ends for a failed read (or UTF-16 that does not decode) inside a row,
  // which may have gone on. Reading a decoder's input, throws
  // Csv_row_beyond_sheet where a row passes the bounds above.
  bool read(Table_row& row);

 private:
  // Makes bytes ready; false at the end of the input.
  bool ready();
  Cell& new_cell(Table_row& row);
  // Throws Csv_row_beyond_sheet where a decoder's row has passed them.
  void check_bounds(const Table_row& row, const Cell& cell) const;
  void advance(const char* to);

  Csv_decoder* decoder_;
  std::string start_;
  // Reading text alone, whether it is the whole input.
  bool whole_ = true;
  bool start_taken_ = false;
  const char separator_;
  const char* next_ = nullptr;
  const char* end_ = nullptr;
  std::uintmax_t line_;
  std::uintmax_t offset_;
  // A CR ended the last line: a LF right after it belongs to the same end.
  bool after_cr_ = false;
};

}  // namespace failing_students

#endif  // FAILING_STUDENTS_CSV_ROWS_H
