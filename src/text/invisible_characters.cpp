// Made by tools/invisible_characters.py from Unicode's UnicodeData.txt;
// run it again rather than editing this file.

#include "text/invisible_characters.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace failing_students {

namespace {

// Both ends belong to the range. A table of these must stand in ascending order without overlaps,
// since holds searches it by halving.
struct Code_range {
  char32_t first;
  char32_t last;
};

// clang-format off
constexpr std::array<Code_range, 24> invisible{{
    {0x00A0, 0x00A0},
    {0x00AD, 0x00AD},
    {0x0600, 0x0605},
    {0x061C, 0x061C},
    {0x06DD, 0x06DD},
    {0x070F, 0x070F},
    {0x0890, 0x0891},
    {0x08E2, 0x08E2},
    {0x1680, 0x1680},
    {0x180E, 0x180E},
    {0x2000, 0x200F},
    {0x2028, 0x202F},
    {0x205F, 0x2064},
    {0x2066, 0x206F},
    {0x3000, 0x3000},
    {0xFEFF, 0xFEFF},
    {0xFFF9, 0xFFFB},
    {0x110BD, 0x110BD},
    {0x110CD, 0x110CD},
    {0x13430, 0x1343F},
    {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A},
    {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
}};
// 0x2000 to 0x200D takes in both the wide spaces and the zero-width characters that follow them
// directly.
constexpr std::array<Code_range, 7> hidden_spaces{{
    {0x00A0, 0x00A0},
    {0x1680, 0x1680},
    {0x2000, 0x200D},
    {0x202F, 0x202F},
    {0x205F, 0x2060},
    {0x3000, 0x3000},
    {0xFEFF, 0xFEFF},
}};
// clang-format on

template <std::size_t n>
bool holds(const std::array<Code_range, n>& ranges, char32_t code_point) {
  // Finds the first range that does not end before the code point: for U+2010 in hidden_spaces
  // that is 0x202F.
  const auto* range = std::lower_bound(
      ranges.begin(), ranges.end(), code_point,
      [](const Code_range& r, char32_t c) { return r.last < c; });
  // The range found may still begin after the code point, as 0x202F does for U+2010, which is then
  // not held.
  return range != ranges.end() && range->first <= code_point;
}

}  // namespace

bool is_invisible(char32_t code_point) { return holds(invisible, code_point); }

bool is_hidden_space(char32_t code_point) {
  return holds(hidden_spaces, code_point);
}

}  // namespace failing_students
