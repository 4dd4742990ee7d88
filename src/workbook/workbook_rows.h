#ifndef FAILING_STUDENTS_WORKBOOK_ROWS_H
#define FAILING_STUDENTS_WORKBOOK_ROWS_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics/reading_sink.h"
#include "table/table.h"
#include "table/table_row.h"

namespace failing_students {

// A sheet's limits, as spreadsheet programs have them: 16,384 columns
// (A to XFD) and 1,048,576 rows.
inline constexpr std::size_t sheet_columns = 16384;
inline constexpr std::uintmax_t sheet_rows = 1048576;
// The sheet's number, from 1, that a --sheet choice gives; none where it is
// no number.
std::optional<std::size_t> sheet_number(const std::string& choice);

// The longest text a cell may hold here.
inline constexpr std::size_t longest_cell = std::size_t{1} << 20;

// What a sheet may give, whatever tricks its producer plays (a shared
// string used in every cell, a cell or a row repeated): a class's sheet
// comes nowhere near, and a hostile one is refused before it costs
// minutes or gigabytes. The text of a row, each use of a shared string
// counted:
inline constexpr std::uintmax_t longest_row_text = std::uintmax_t{16} << 20;
// the text of the whole sheet:
inline constexpr std::uintmax_t largest_sheet_text = std::uintmax_t{1} << 30;
// the cells given, each repeated one counted as the cells it stands for
// (an empty one costs nothing, and is not counted):
inline constexpr std::uintmax_t most_cells = 100000000;

// The sheet that --sheet names, by its name or its number from 1; none
// for the first.
using Sheet_choice = std::optional<std::string>;

// The sheet that choice names among a workbook's names, in its own order:
// a sheet's name first, else its number from 1; the first where choice
// names none; none where it names no sheet of them.
std::optional<std::size_t> chosen_sheet(const std::vector<std::string>& names,
                                        const Sheet_choice& choice);

// What a reader of a workbook's sheet gives its cells to, as it finds
// them.
class Sheet_cells {
 public:
  // Picks the sheet choice names among the workbook's, as chosen_sheet
  // does; none where it names none.
  virtual std::optional<std::size_t> choose(
      const std::vector<std::string>& names, const Sheet_choice& choice) = 0;
  // The sheet read from here on, as messages name it.
  virtual void begin_sheet(std::string name) = 0;
  // Begins row line, from 1.
  virtual void begin_row(std::uintmax_t line) = 0;
  // A cell of the row begun, its column from 0.
  virtual void number(std::size_t column, double x) = 0;
  virtual void text(std::size_t column, std::string_view text) = 0;
  virtual void end_row() = 0;

 protected:
  ~Sheet_cells() = default;
};

// The sheet of a workbook read into a table, cell by cell, as its reader
// finds them: numbers and percentages as their shortest decimals, text as
// it is, each row given to the table whole.
class Sheet_rows final : public Sheet_cells {
 public:
  Sheet_rows(Table& table, Reading_sink& sink) : table_(table), sink_(sink) {}

  // Picks the sheet choice names among the workbook's, in its own order,
  // and says which where there are several; none, said, where it names
  // none.
  std::optional<std::size_t> choose(const std::vector<std::string>& names,
                                    const Sheet_choice& choice) override;

  // Says which sheet was read where there are several, or that choice
  // names none where none was.
  void say_sheets(const std::vector<std::string>& names,
                  std::optional<std::size_t> read, const Sheet_choice& choice);

  void begin_sheet(std::string name) override;

  // Throws Workbook_error where cells more, holding text bytes of text,
  // would take the sheet past the cells or the text a sheet may give.
  void expect(std::uintmax_t cells, std::uintmax_t text) const;
  // Throws Workbook_error where a row of total bytes of text, however its
  // reader counts them, passes the text a row may hold.
  void expect_row_text(std::uintmax_t total) const;

  // Begins row line, from 1; throws Workbook_error past the sheet's last.
  void begin_row(std::uintmax_t line) override;
  // A cell of the row begun, its column from 0.
  void number(std::size_t column, double x) override;
  // A number as the workbook stores it in text.
  void number(std::size_t column, std::string_view stored);
  // The number that a cell of the row stores in text; throws
  // Workbook_error where it is none, or too large for a double.
  double stored_number(std::size_t column, std::string_view stored) const;
  // A number shown as a percentage: 0.85 is 85%.
  void percentage(std::size_t column, double x);
  void text(std::size_t column, std::string_view text) override;
  // A formula that holds no stored value: an empty cell.
  void formula_without_value(std::size_t column);
  // Gives the row to the table where it holds anything.
  void end_row() override;

  // The sheet hides rows or columns.
  void hidden() { hidden_ = true; }

  // Says what the sheet's reader noticed, once its rows are read.
  void say_sheet_notes();

  // Throws Workbook_error where column is past the sheet's last.
  static void check_column(std::size_t column, std::uintmax_t line);

  // The current row's number.
  std::uintmax_t line() const { return row_.line; }

 private:
  Cell& cell(std::size_t column);

  // Counts a cell given, of text bytes, against the caps above.
  void count(std::size_t text);

  Table& table_;
  Reading_sink& sink_;
  std::string sheet_;
  std::uintmax_t cells_ = 0;
  std::uintmax_t sheet_text_ = 0;
  std::uintmax_t row_text_ = 0;
  Table_row row_;
  std::uintmax_t formulas_without_values_ = 0;
  std::string first_formula_;
  bool hidden_ = false;
};

// The value of a text that the workbook gives in pieces; throws
// Workbook_error past the longest a cell may hold.
void append_cell_text(std::string& text, std::string_view piece);

}  // namespace failing_students

#endif  // FAILING_STUDENTS_WORKBOOK_ROWS_H
