#!/usr/bin/env python3
"""The failing students of a class, as a user would write it in Python: one
record a line, a name, a midterm grade, a final grade and the homework
grades."""

import sys


def main():
    students = []
    for line in sys.stdin.buffer:
        words = line.split()
        if words:
            students.append((words[0], float(words[1]), float(words[2]),
                             sorted(float(w) for w in words[3:])))
    students.sort(key=lambda s: s[0])
    out = []
    for name, midterm, final, hw in students:
        n = len(hw)
        median = hw[n // 2] if n % 2 else (hw[n // 2 - 1] + hw[n // 2]) / 2
        g = 0.2 * midterm + 0.4 * final + 0.4 * median
        if g < 60:
            out.append(name + b" " + (b"%.6g" % g) + b"\n")
    sys.stdout.buffer.write(b"".join(out))


if __name__ == "__main__":
    main()
