/*
 * Trims a cell by narrowing a view from the front, then from the back, so nothing is copied and
 * the result points into the caller's text.
 */
#include "table/table_row.h"

namespace failing_students {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

constexpr std::string_view no_break_space = "\xC2\xA0";
constexpr std::string_view narrow_no_break_space = "\xE2\x80\xAF";

}  // namespace

std::string_view trimmed(std::string_view s) {
  // Loops because blanks and no-break spaces may come mixed; a text of nothing else is empty after
  // this loop, and the next stops at once.
  for (;;) {
    if (!s.empty() && is_blank(s.front()))
      s.remove_prefix(1);
    else if (s.starts_with(no_break_space))
      s.remove_prefix(no_break_space.size());
    else if (s.starts_with(narrow_no_break_space))
      s.remove_prefix(narrow_no_break_space.size());
    else
      break;
  }
  for (;;) {
    if (!s.empty() && is_blank(s.back()))
      s.remove_suffix(1);
    else if (s.ends_with(no_break_space))
      s.remove_suffix(no_break_space.size());
    else if (s.ends_with(narrow_no_break_space))
      s.remove_suffix(narrow_no_break_space.size());
    else
      break;
  }
  return s;
}

}  // namespace failing_students
