#ifndef FAILING_STUDENTS_TABLE_H
#define FAILING_STUDENTS_TABLE_H

#include <cstdint>
#include <memory>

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
};

// The rows of a table, an export's or a workbook sheet's, read into a
// class as they come: titles above the header are left out, a row that
// groups the header's columns is passed over, the header settles the
// columns, and each row below it is a student's, or is named.
class Table {
 public:
  // separator decides where a decimal comma is read as a point.
  Table(Reading_sink& sink, char separator, const Table_options& options);
  ~Table();
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  // Takes the next row.
  void take(const Table_row& row);

  // Reads what waited for the rows' end; call once, after the last row.
  void end_rows();

  // Says what needs every row. Returns the number of rows read as records.
  std::uintmax_t finish();

  // Whether the columns could not be settled, and no row was read.
  bool unsettled() const;

 private:
  class Builder;

  Reading_sink& sink_;
  std::unique_ptr<Builder> builder_;
  // The first row that is not a title is held until the row below it
  // tells whether it groups the header's columns.
  Table_row held_;
  bool above_table_ = true;
  bool holding_ = false;
};

}  // namespace failing_students

#endif  // FAILING_STUDENTS_TABLE_H
