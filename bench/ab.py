#!/usr/bin/env python3
"""Times two or more builds of the program side by side, interleaved, on one
class file, after checking that they print the same bytes.

    ab.py CLASS_FILE PROGRAM... [--rounds N]
"""

import argparse
import os
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run import check_same_output, run  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("class_file")
    parser.add_argument("programs", nargs="+")
    parser.add_argument("--rounds", type=int, default=7)
    args = parser.parse_args()
    cmds = [(p, [os.path.abspath(p)]) for p in args.programs]
    check_same_output(cmds, args.class_file)
    times = {p: [] for p in args.programs}
    rss = {p: [] for p in args.programs}
    with open(os.devnull, "wb") as devnull:
        for _ in range(args.rounds):
            for p, argv in cmds:
                wall, peak = run(argv, args.class_file, devnull)
                times[p].append(wall)
                rss[p].append(peak)
    base = statistics.median(times[args.programs[0]])
    for p in args.programs:
        med = statistics.median(times[p])
        print("%-40s median %.3f s  (min %.3f)  %.2fx  peak RSS %.1f MB" %
              (p, med, min(times[p]), base / med, max(rss[p]) / 1e6))


if __name__ == "__main__":
    main()
