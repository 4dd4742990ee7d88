#!/usr/bin/env python3
"""Writes a deterministic class file of N records to standard output.

One record a line: a name, a midterm grade, a final grade and 1 to 12
homework grades. Names come from a fixed list of given and family names, so
some repeat and some are longer than 15 bytes; grades are integers or have
one or two decimals; about half of the class fails.

    gen_class.py N [SEED]
"""

import sys

GIVEN = ["Ada", "Bruno", "Chiara", "Dmitri", "Elif", "Farid", "Greta",
         "Hiroshi", "Ines", "Jonas", "Kaveh", "Lena", "Mateo", "Nadia",
         "Oskar", "Priya", "Quentin", "Rosa", "Sven", "Tomasz", "Ulla",
         "Viktor", "Wanjiru", "Xiomara", "Yusuf", "Zofia", "Anneliese",
         "Bartholomew", "Konstantinos", "Maximiliane"]
FAMILY = ["Ng", "Li", "Okafor", "Schmidt", "Rossi", "Kowalski", "Haddad",
          "Tanaka", "Silva", "Nowak", "Petrov", "Jensen", "Moreau",
          "Fitzgerald", "Vandermeulen", "Papadopoulos", "Oyelaran-Smith"]


class Lcg:
    """A small generator of our own, so that every Python gives one file."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFFFFFFFFFF

    def next(self):
        self.state = (self.state * 6364136223846793005 +
                      1442695040888963407) & 0xFFFFFFFFFFFFFFFF
        return self.state >> 33

    def below(self, n):
        return self.next() % n


def grade(rng, ability):
    g = ability + rng.below(31) - 15
    g = max(0, min(100, g))
    kind = rng.below(8)
    if kind < 2 and g < 100:
        return "%d.%d" % (g, rng.below(10))
    if kind == 2 and g < 100:
        return "%d.%02d" % (g, rng.below(100))
    return str(g)


def main():
    n = int(sys.argv[1])
    rng = Lcg(int(sys.argv[2]) if len(sys.argv) > 2 else 2026)
    out = sys.stdout
    lines = []
    for _ in range(n):
        name = GIVEN[rng.below(len(GIVEN))]
        if rng.below(2) == 0:
            name += "_" + FAMILY[rng.below(len(FAMILY))]
        if rng.below(3) == 0:
            name += str(rng.below(1000))
        ability = 35 + rng.below(51)
        count = 1 + rng.below(12)
        grades = [grade(rng, ability) for _ in range(2 + count)]
        lines.append(name + " " + " ".join(grades) + "\n")
        if len(lines) >= 10000:
            out.write("".join(lines))
            lines.clear()
    out.write("".join(lines))


if __name__ == "__main__":
    main()
