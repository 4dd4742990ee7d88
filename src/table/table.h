#ifndef FAILING_STUDENTS_TABLE_H
#define FAILING_STUDENTS_TABLE_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "diagnostics/reading_sink.h"
#include "table/columns.h"
#include "table/table_row.h"

namespace failing_students {

// When the row taken as the header is said: where it was found by its text
// alone, or always, as a check says it.
enum class Header_note { where_guessed, always };

// How a table is read beyond what it says of itself.
struct Table_options {
  Header_note header_note = Header_note::where_guessed;
  // Columns the user names, which the header's words do not override.
  Column_choice columns;
  // Whether a diagnostic names a cell as a spreadsheet does ("C7"), as it
  // does in a workbook.
  bool cells_named = false;
  // The options given, each a shell's word with a blank after it, for the
  // command that a message suggests.
  std::string options;
};

// The rows of a table, an export's or a workbook sheet's, read into a
// class: the first rows are gathered, and the table decided from them;
// then they are read, and each row after them as it comes. Titles above
// the header are left out, a row that groups the header's columns is
// passed over, the header settles the columns, and each row below it is a
// student's, or is named.
class Table {
 public:
  // The most rows, and bytes of their cells, gathered before the table is
  // decided: the whole of most classes, and a bound on a large one's
  // memory.
  static constexpr std::size_t window_rows = 4096;
  static constexpr std::size_t window_bytes = std::size_t{8} << 20;

  // separator decides where a decimal comma is read as a point.
  Table(Reading_sink& sink, char separator, const Table_options& options);
  ~Table();
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  // Takes the next row.
  void take(const Table_row& row);

  // Decides the table from the rows gathered so far, and reads them; the
  // rows after are read as they come. Where reading the input fails
  // part-way, the rows before the failure are read so.
  void decide();

  // Reads what waited for the rows' end; call once, after the last row.
  void end_rows();

  // Reads the rows gathered, where the input stops short of the rest: as
  // the last rows, and nothing more is read.
  void stop_short();

  // Says what needs every row. Returns the number of rows read as records.
  std::uintmax_t finish();

  // Whether the columns could not be settled, and no row was read.
  bool unsettled() const;

 private:
  class Builder;

  // Reads a row of those gathered, or one after them.
  void read(const Table_row& row);

  Reading_sink& sink_;
  std::unique_ptr<Builder> builder_;
  // The rows gathered until the table is decided, and their bytes.
  std::vector<Table_row> window_;
  std::size_t window_size_ = 0;
  bool decided_ = false;
  // The first row that is not a title is held until the row below it
  // tells whether it groups the header's columns.
  Table_row held_;
  bool above_table_ = true;
  bool holding_ = false;
};

}  // namespace failing_students

#endif  // FAILING_STUDENTS_TABLE_H
