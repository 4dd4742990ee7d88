#!/usr/bin/env python3
"""Writes src/invisible_characters.cpp from Unicode's UnicodeData.txt: the
characters of the general categories Cf, Zl and Zp, and Zs but the blank.

    tools/invisible_characters.py [/usr/share/unicode/UnicodeData.txt] > src/invisible_characters.cpp

Debian's unicode-data package has the file.
"""

import sys

INVISIBLE = {"Cf", "Zl", "Zp", "Zs"}


def ranges(path):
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
            if category not in INVISIBLE or code == 0x20:
                continue
            if found and found[-1][1] + 1 == low:
                found[-1][1] = code
            else:
                found.append([low, code])
    return found


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode/UnicodeData.txt"
    rows = ranges(path)
    print("// Made by tools/invisible_characters.py from Unicode's UnicodeData.txt;")
    print("// run it again rather than editing this file.")
    print()
    print('#include "invisible_characters.h"')
    print()
    print("#include <algorithm>")
    print("#include <array>")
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
    print("// clang-format on")
    print()
    print("}  // namespace")
    print()
    print("bool is_invisible(char32_t code_point) {")
    print("  const auto* range = std::lower_bound(")
    print("      invisible.begin(), invisible.end(), code_point,")
    print("      [](const Code_range& r, char32_t c) { return r.last < c; });")
    print("  return range != invisible.end() && range->first <= code_point;")
    print("}")


if __name__ == "__main__":
    main()
