#!/usr/bin/env python3
"""Writes src/text/invisible_characters.cpp from Unicode's UnicodeData.txt: the
characters of the general categories Cf, Zl and Zp, and Zs but the blank;
and the hidden spaces, Zs but the blank and the zero-width characters
(U+200B to U+200D, U+2060, U+FEFF), which join words that look apart.

    tools/invisible_characters.py [/usr/share/unicode/UnicodeData.txt] > src/text/invisible_characters.cpp

Debian's unicode-data package has the file.
"""

import sys

INVISIBLE = {"Cf", "Zl", "Zp", "Zs"}
HIDDEN_SPACE = {"Zs"}
ZERO_WIDTH = {0x200B, 0x200C, 0x200D, 0x2060, 0xFEFF}


def ranges(path, categories, also=()):
    found = []
    first = None
    with open(path, encoding="utf-8") as data:
        for line in data:
            fields = line.split(";")
            code, name, category = int(fields[0], 16), fields[1], fields[2]
            if name.endswith(", First>"):
                first = code
                continue
            low = first if name.endswith(", Last>") else code
            first = None
            if (category not in categories and code not in also) or code == 0x20:
                continue
            if found and found[-1][1] + 1 == low:
                found[-1][1] = code
            else:
                found.append([low, code])
    return found


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode/UnicodeData.txt"
    rows = ranges(path, INVISIBLE)
    spaces = ranges(path, HIDDEN_SPACE, ZERO_WIDTH)
    print("// Made by tools/invisible_characters.py from Unicode's UnicodeData.txt;")
    print("// run it again rather than editing this file.")
    print()
    print('#include "text/invisible_characters.h"')
    print()
    print("#include <algorithm>")
    print("#include <array>")
    print("#include <cstddef>")
    print()
    print("namespace failing_students {")
    print()
    print("namespace {")
    print()
    print("struct Code_range {")
    print("  char32_t first;")
    print("  char32_t last;")
    print("};")
    print()
    print("// clang-format off")
    print("constexpr std::array<Code_range, %d> invisible{{" % len(rows))
    for low, high in rows:
        print("    {0x%04X, 0x%04X}," % (low, high))
    print("}};")
    print("constexpr std::array<Code_range, %d> hidden_spaces{{" % len(spaces))
    for low, high in spaces:
        print("    {0x%04X, 0x%04X}," % (low, high))
    print("}};")
    print("// clang-format on")
    print()
    print("template <std::size_t n>")
    print("bool holds(const std::array<Code_range, n>& ranges, char32_t code_point) {")
    print("  const auto* range = std::lower_bound(")
    print("      ranges.begin(), ranges.end(), code_point,")
    print("      [](const Code_range& r, char32_t c) { return r.last < c; });")
    print("  return range != ranges.end() && range->first <= code_point;")
    print("}")
    print()
    print("}  // namespace")
    print()
    print("bool is_invisible(char32_t code_point) { return holds(invisible, code_point); }")
    print()
    print("bool is_hidden_space(char32_t code_point) {")
    print("  return holds(hidden_spaces, code_point);")
    print("}")
    print()
    print("}  // namespace failing_students")


if __name__ == "__main__":
    main()
