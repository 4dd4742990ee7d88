/*
 * Collects one sheet's cells into a single reused row and hands each row that holds a cell to the
 * table, refusing a sheet that passes the limits on its cells or text. A reader calls choose,
 * begin_sheet, then begin_row, the cell methods and end_row for each row, and say_sheet_notes
 * last. Cells with a value are counted against the caps before the row is touched, so an oversized
 * text is refused before it is copied. What the user should know goes to the diagnostics sink; a
 * broken limit or an unreadable number throws Workbook_error.
 */
#include "workbook/workbook_rows.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>

#include "diagnostics/messages.h"
#include "table/cells.h"
#include "text/number_extraction.h"
#include "text/shortest_decimal.h"
#include "workbook/workbook_archive.h"

namespace failing_students {

std::optional<std::size_t> sheet_number(const std::string& choice) {
  std::size_t number = 0;
  const char* const end = choice.data() + choice.size();
  // from_chars takes no leading space or plus sign, and no minus for an unsigned type. The check
  // of taken refuses a digit run with more after it, such as "2nd".
  const auto [taken, error] = std::from_chars(choice.data(), end, number);
  if (error != std::errc() || taken != end) return std::nullopt;
  return number;
}

std::optional<std::size_t> chosen_sheet(const std::vector<std::string>& names,
                                        const Sheet_choice& choice) {
  if (!choice) {
    if (names.empty()) return std::nullopt;
    return 0;
  }
  // Names are compared byte for byte, and the first of two equal names wins.
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == *choice) return i;
  // A number names a sheet where no sheet has it for its name, as a
  // column's number does.
  const auto number = sheet_number(*choice);
  // The lower bound matters because the number is unsigned: "0" less one would wrap. With three
  // sheets "3" gives index 2, while "0" and "4" give none.
  if (number && *number >= 1 && *number <= names.size()) return *number - 1;
  return std::nullopt;
}

std::optional<std::size_t> Sheet_rows::choose(
    const std::vector<std::string>& names, const Sheet_choice& choice) {
  const std::optional<std::size_t> chosen = chosen_sheet(names, choice);
  say_sheets(names, chosen, choice);
  return chosen;
}

void Sheet_rows::say_sheets(const std::vector<std::string>& names,
                            std::optional<std::size_t> read,
                            const Sheet_choice& choice) {
  // An empty workbook is told first, whatever was chosen, as there are no names to offer instead.
  if (!read && names.empty()) {
    sink_.take_diagnostic({0, 0, Unreadable_workbook{"it holds no sheet"}});
    return;
  }
  if (!read) {
    sink_.take_diagnostic(
        {0, 0, Unknown_sheet{choice.value_or(std::string()), names}});
    return;
  }
  if (names.size() < 2) return;
  Sheet_read note{names[*read], {}};
  for (std::size_t i = 0; i < names.size(); ++i)
    if (i != *read) note.others.push_back(names[i]);
  sink_.take_diagnostic({0, 0, std::move(note)});
}

void Sheet_rows::check_column(std::size_t column, std::uintmax_t line) {
  if (column >= sheet_columns)
    throw Workbook_error("a cell in row " + std::to_string(line) +
                         " lies past the sheet's last column, XFD");
}

namespace {

// a + b, or the largest number where that would wrap.
std::uintmax_t sum_at_most(std::uintmax_t a, std::uintmax_t b) {
  // Compared before adding, since an unsigned sum wraps to a small number that would pass the
  // caps.
  return a > UINTMAX_MAX - b ? UINTMAX_MAX : a + b;
}

}  // namespace

void Sheet_rows::begin_sheet(std::string name) { sheet_ = shown_name(name); }

// Changes no counter, so a reader can ask about many cells at once before giving them. Reaching a
// cap exactly is allowed.
void Sheet_rows::expect(std::uintmax_t cells, std::uintmax_t text) const {
  if (sum_at_most(cells_, cells) > most_cells)
    throw Workbook_error("the sheet '" + sheet_ +
                         "' gives more than 100,000,000 cells, as no class's "
                         "sheet does");
  if (sum_at_most(sheet_text_, text) > largest_sheet_text)
    throw Workbook_error("the sheet '" + sheet_ +
                         "' holds more than 1 GiB of text, as no class's "
                         "sheet does");
}

void Sheet_rows::expect_row_text(std::uintmax_t total) const {
  if (total > longest_row_text)
    throw Workbook_error("a row of the sheet '" + sheet_ +
                         "' holds more than 16 MiB of text, as no class's "
                         "row does");
}

void Sheet_rows::count(std::size_t text) {
  // Both checks come before the counters move, so a refused cell leaves them as they were.
  expect(1, text);
  expect_row_text(sum_at_most(row_text_, text));
  ++cells_;
  sheet_text_ += text;
  row_text_ += text;
}

void Sheet_rows::begin_row(std::uintmax_t line) {
  // Rows are numbered from 1, so 0 is refused along with numbers past the end.
  if (line == 0 || line > sheet_rows)
    throw Workbook_error("row " + std::to_string(line) +
                         " lies past the sheet's last row, 1048576");
  row_text_ = 0;
  row_.line = line;
  row_.offset = 0;
  // Only the size is reset: the cells and their strings keep their storage for the next row, and
  // cell() clears them as they are reached.
  row_.size = 0;
}

Cell& Sheet_rows::cell(std::size_t column) {
  check_column(column, row_.line);
  // row_.cells stays as long as the longest row so far; row_.size tells how many belong to this
  // one. If a row's first cell is in column 3, columns 0 to 2 are cleared as well, so the gap does
  // not show an earlier row's values, and the size becomes 4. A column already within the size is
  // returned as it stands.
  if (column >= row_.size) {
    if (row_.cells.size() <= column) row_.cells.resize(column + 1);
    for (std::size_t i = row_.size; i <= column; ++i) {
      row_.cells[i].text.clear();
      row_.cells[i].quoted = false;
      row_.cells[i].offset = 0;
      row_.cells[i].number.reset();
    }
    row_.size = column + 1;
  }
  return row_.cells[column];
}

namespace {

// A stored number as a spreadsheet shows and compares it: at 15
// significant digits, so that 57.99999999999999, a sum's rounding, is 58.
double as_shown(double x) {
  if (!std::isfinite(x) || x == 0) return x;
  // At 15 digits the longest text is 22 characters, as in -1.23456789012345e-308, so the buffer
  // has room.
  std::array<char, 32> text{};
  const auto end = std::to_chars(text.data(), text.data() + text.size(), x,
                                 std::chars_format::general, 15)
                       .ptr;
  double shown = x;
  extract_number(std::string_view(text.data(),
                                  static_cast<std::size_t>(end - text.data())),
                 shown);
  return shown;
}

}  // namespace

void Sheet_rows::number(std::size_t column, double x) {
  // A number counts as a cell but adds nothing to the text totals.
  count(0);
  Cell& c = cell(column);
  const double shown = as_shown(x);
  c.text = shortest_text(shown);
  c.number = shown;
}

double Sheet_rows::stored_number(std::size_t column,
                                 std::string_view stored) const {
  double x = 0;
  const auto taken = extract_number(stored, x);
  // The whole text must be the number: a valid start with something after it is refused. The
  // message quotes at most 40 bytes.
  if (!taken || *taken != stored.size())
    throw Workbook_error("the number '" + std::string(stored.substr(0, 40)) +
                         "' in " + cell_reference(column + 1, row_.line) +
                         " is none, or too large for a double");
  return x;
}

namespace {

// Whether a stored number is written as its shortest decimal already: at
// most five characters (no shorter in scientific notation), without a
// sign, leading zeros or trailing zeros after a point, as "69.2" or "100".
// Every such text was checked to come back the same from a double.
bool shortest_already(std::string_view text) {
  if (text.empty() || text.size() > 5) return false;
  std::size_t i = 0;
  // A leading zero may only stand alone or before the point: "0.5" passes, while "05" stops at its
  // second character, which is no point.
  if (text[0] == '0') {
    i = 1;
  } else {
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    if (i == 0) return false;
  }
  if (i == text.size()) return true;
  if (text[i] != '.' || i + 1 == text.size() || text.back() == '0')
    return false;
  for (std::size_t j = i + 1; j < text.size(); ++j)
    if (text[j] < '0' || text[j] > '9') return false;
  return true;
}

}  // namespace

void Sheet_rows::number(std::size_t column, std::string_view stored) {
  // Most grades are stored as their shortest decimal, which is their text.
  if (shortest_already(stored)) {
    count(0);
    Cell& c = cell(column);
    c.text.assign(stored);
    c.number = stored_number(column, stored);
    return;
  }
  // Other spellings are read and written anew, so "7.50" becomes "7.5".
  number(column, stored_number(column, stored));
}

void Sheet_rows::percentage(std::size_t column, double x) {
  count(0);
  Cell& c = cell(column);
  const double percent = as_percentage(as_shown(x));
  c.text = shortest_text(percent) + '%';
  // The number kept is the percentage, not the fraction, so that it agrees with the text: 85
  // beside "85%".
  c.number = percent;
}

void Sheet_rows::text(std::size_t column, std::string_view text) {
  count(text.size());
  Cell& c = cell(column);
  c.text.assign(text);
  // cell() does not clear a column already given in this row, so an earlier number has to be
  // dropped here.
  c.number.reset();
}

void Sheet_rows::formula_without_value(std::size_t column) {
  // Not counted against the caps, but it still extends the row, so a row holding nothing else
  // reaches the table. Only the first such cell is kept by reference.
  Cell& c = cell(column);
  c.text.clear();
  c.number.reset();
  if (formulas_without_values_++ == 0)
    first_formula_ = cell_reference(column + 1, row_.line);
}

void Sheet_rows::end_row() {
  if (row_.size > 0) table_.take(row_);
}

void Sheet_rows::say_sheet_notes() {
  if (formulas_without_values_ > 0)
    sink_.take_diagnostic(
        {0, 0,
         Formulas_without_values{formulas_without_values_, first_formula_}});
  if (hidden_) sink_.take_diagnostic({0, 0, Hidden_cells{}});
}

void append_cell_text(std::string& text, std::string_view piece) {
  // Checked before appending, so the text never grows past the limit; sizes are in bytes.
  if (text.size() + piece.size() > longest_cell)
    throw Workbook_error("a cell holds more than 1 MB of text");
  text += piece;
}

}  // namespace failing_students
