#include "table/column_content.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "table/cells.h"
#include "text/number_extraction.h"

namespace failing_students {

namespace {

constexpr std::size_t shown = 3;

// Whether a cell is a name: a letter in it (any byte of a character past
// ASCII counts as one), and it is no number, as a row number or a student
// number is.
bool is_name(std::string_view text) {
  const bool letter = std::any_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           static_cast<unsigned char>(c) >= 0x80;
  });
  if (!letter) return false;
  double x = 0;
  const auto taken = extract_number(text, x);
  return !taken || *taken != text.size();
}

}  // namespace

Column_content content_of(const std::vector<Table_row>& rows,
                          std::uintmax_t line, std::size_t i) {
  Column_content content;
  for (const Table_row& row : rows) {
    if (row.line <= line || row.bad_quotes) continue;
    const std::string_view text = trimmed(row.cell(i));
    if (text.empty()) continue;
    ++content.filled;
    if (is_name(text)) ++content.names;
    if (content.first.size() < shown) content.first.push_back(text);
  }
  return content;
}

}  // namespace failing_students
