#!/usr/bin/env python3
"""Times two or more builds of the program side by side, interleaved, on one
class file, after checking that they print the same bytes. A program may
carry its own arguments and input, in one shell-quoted word:

    ab.py CLASS_FILE PROGRAM... [--rounds N]
    ab.py class.txt build/failing-students 'build/failing-students --csv < class.csv'
"""

import argparse
import os
import shlex
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run import run  # noqa: E402


def parse(program, class_file):
    """The argv and the input file of a program given as PROGRAM [ARGS] [< FILE]."""
    words = shlex.split(program)
    path = class_file
    if "<" in words:
        at = words.index("<")
        path = words[at + 1]
        words = words[:at]
    return [os.path.abspath(words[0])] + words[1:], path


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("class_file")
    parser.add_argument("programs", nargs="+")
    parser.add_argument("--rounds", type=int, default=7)
    args = parser.parse_args()
    cmds = [(p,) + parse(p, args.class_file) for p in args.programs]
    outputs = set()
    for _, argv, path in cmds:
        out_path = path + ".ab.out"
        with open(out_path, "wb") as out:
            run(argv, path, out)
        with open(out_path, "rb") as f:
            outputs.add(f.read())
        os.remove(out_path)
    if len(outputs) != 1:
        raise SystemExit("the programs print different reports")
    times = {p: [] for p in args.programs}
    rss = {p: [] for p in args.programs}
    with open(os.devnull, "wb") as devnull:
        for _ in range(args.rounds):
            for p, argv, path in cmds:
                wall, peak = run(argv, path, devnull)
                times[p].append(wall)
                rss[p].append(peak)
    base = statistics.median(times[args.programs[0]])
    for p in args.programs:
        med = statistics.median(times[p])
        print("%-40s median %.3f s  (min %.3f)  %.2fx  peak RSS %.1f MB" %
              (p, med, min(times[p]), base / med, max(rss[p]) / 1e6))


if __name__ == "__main__":
    main()
