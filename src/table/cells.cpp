/*
 * Reads table cells as grades and tells which cells and rows hold nothing. A cell's text is
 * trimmed, grade_text empties it where it says there is no grade, and grade_of then reads the rest
 * whole or gives nothing. The caller lends with_point as a buffer, so a decimal comma is turned
 * there and the cell stays as it was.
 */
#include "table/cells.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>

#include "text/number_extraction.h"
#include "text/shortest_decimal.h"

namespace failing_students {

bool same_letters(std::string_view text, std::string_view lower) {
  return text.size() == lower.size() &&
         std::equal(
             text.begin(), text.end(), lower.begin(), [](char a, char b) {
               return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a')
                                            : a) == b;
             });
}

bool says_no_grade(std::string_view cell) {
  // Most cells are grades: a look at the first byte tells.
  if (cell.empty() || cell.size() > 7) return false;
  // These are the first bytes of the dashes and words below, and seven is the length of "excused":
  // a new entry must fit both tests or it is never compared.
  switch (cell.front()) {
    case '-':
    case '\xE2':
    case 'E':
    case 'e':
    case 'N':
    case 'n':
      break;
    default:
      return false;
  }
  static constexpr std::string_view dashes[] = {"-", "\xE2\x80\x93",
                                                "\xE2\x80\x94"};
  static constexpr std::string_view words[] = {"ex", "excused", "n/a"};
  return std::find(std::begin(dashes), std::end(dashes), cell) !=
             std::end(dashes) ||
         std::any_of(std::begin(words), std::end(words),
                     [&](std::string_view w) { return same_letters(cell, w); });
}

std::string_view grade_text(std::string_view cell) {
  const std::string_view text = trimmed(cell);
  return says_no_grade(text) ? std::string_view() : text;
}

std::optional<double> grade_of(std::string_view cell, bool quoted,
                               char separator, std::string& with_point) {
  std::string_view text = cell;
  // One sign is dropped with any blanks before it, so "85 %" reads as "85".
  if (text.ends_with('%')) text = trimmed(text.substr(0, text.size() - 1));
  // A quoted "7,5", or one in a table separated by semicolons, becomes "7.5"; so "1,234" is read
  // as 1.234, not as thousands.
  if ((separator != ',' || quoted) &&
      text.find(',') != std::string_view::npos) {
    with_point.assign(text);
    std::replace(with_point.begin(), with_point.end(), ',', '.');
    text = with_point;
  }
  double x = 0;
  const std::optional<std::size_t> taken = extract_number(text, x);
  // A number with anything after it is no grade: "85x" is refused, not read as 85.
  if (!taken || *taken != text.size()) return std::nullopt;
  return x;
}

std::optional<double> grade_of(const Table_row& row, std::size_t i,
                               std::string_view text, char separator,
                               std::string& with_point) {
  // Past the row's end there is no cell to ask for a number or quotes, so the text is read as
  // unquoted.
  if (i >= row.size) return grade_of(text, false, separator, with_point);
  const Cell& cell = row.cells[i];
  if (cell.number) return cell.number;
  return grade_of(text, cell.quoted, separator, with_point);
}

std::size_t cells_in_use(const Table_row& row) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < row.size; ++i)
    if (!trimmed(row.cell(i)).empty()) ++n;
  return n;
}

std::string_view first_text(const Table_row& row) {
  for (std::size_t i = 0; i < row.size; ++i)
    if (!trimmed(row.cell(i)).empty()) return trimmed(row.cell(i));
  return {};
}

bool is_blank_row(const Table_row& row) {
  // A row with bad quotes is not blank, even where its cells look empty.
  if (row.bad_quotes) return false;
  for (std::size_t i = 0; i < row.size; ++i)
    if (!trimmed(row.cell(i)).empty()) return false;
  return true;
}

double as_percentage(double x) {
  // Through the shortest decimal: 0.57 is 57, where 0.57 * 100 is
  // 56.99999999999999 in doubles.
  const Scientific_decimal written = shortest_scientific(x);
  // Adding 2 to the exponent multiplies by 100 in decimal text, so no binary multiplication rounds
  // the result.
  const std::string moved =
      written.mantissa + 'e' + std::to_string(written.exponent + 2);
  double y = x;
  extract_number(moved, y);
  return y;
}

int decimals_of(std::string_view text) {
  const std::size_t point = text.find_first_of(".,");
  if (point == std::string_view::npos) return 0;
  int n = 0;
  // Counting stops at the first byte that is no digit: "85,25%" gives 2 and "85." gives 0.
  for (std::size_t i = point + 1;
       i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    ++n;
  return n;
}

}  // namespace failing_students
