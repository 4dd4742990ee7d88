#!/usr/bin/env python3
"""Times failing-students against two peers a user might write instead: an
awk script behind `LC_ALL=C sort -s -k1,1`, and a Python script.

For each class size it generates a class (cached), checks that all three
print the same bytes, then runs them interleaved for several rounds and
prints the median wall time, the peak RSS and the speedup over the faster
peer.

    run.py --program build/failing-students [--sizes 30,1000] [--rounds N]
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SIZES = [30, 1000, 100000, 1000000, 4000000]


def class_file(data_dir, n):
    path = os.path.join(data_dir, "class-%d.txt" % n)
    if not os.path.exists(path):
        tmp = path + ".tmp"
        with open(tmp, "wb") as out:
            subprocess.run([sys.executable, os.path.join(HERE, "gen_class.py"),
                            str(n)], stdout=out, check=True)
        os.replace(tmp, path)
    return path


def commands(program):
    awk = ("LC_ALL=C sort -s -k1,1 | awk -f '%s'" %
           os.path.join(HERE, "peer.awk"))
    return [
        ("failing-students", [program]),
        ("sort | awk", ["sh", "-c", awk]),
        ("python", [sys.executable, os.path.join(HERE, "peer.py")]),
    ]


# GNU time reports the peak RSS of the command alone; the rusage of a child
# of this script would also count the Python process it was forked from.
GNU_TIME = os.access("/usr/bin/time", os.X_OK)


def run(argv, path, stdout):
    """Runs argv on the file; returns wall seconds and peak RSS in bytes (of
    the process or, for a pipeline, the largest of its processes)."""
    with tempfile.NamedTemporaryFile("r") as rss_file, \
            open(path, "rb") as stdin:
        if GNU_TIME:
            argv = ["/usr/bin/time", "-f", "%M", "-o", rss_file.name] + argv
        start = time.perf_counter()
        proc = subprocess.Popen(argv, stdin=stdin, stdout=stdout)
        _, status, usage = os.wait4(proc.pid, 0)
        wall = time.perf_counter() - start
        peak_kb = int(rss_file.read().split()[-1]) if GNU_TIME \
            else usage.ru_maxrss
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        raise SystemExit("%s exited with %d" % (argv, code))
    return wall, peak_kb * 1024


def check_same_output(cmds, path):
    outputs = []
    for i, (name, argv) in enumerate(cmds):
        out_path = "%s.%d.out" % (path, i)
        with open(out_path, "wb") as out:
            run(argv, path, out)
        with open(out_path, "rb") as f:
            outputs.append((name, f.read()))
        os.remove(out_path)
    first = outputs[0]
    for name, data in outputs[1:]:
        if data != first[1]:
            raise SystemExit("output of %s differs from %s on %s" %
                             (name, first[0], path))
    return first[1].count(b"\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--sizes", default=",".join(map(str, SIZES)))
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--data", default=None,
                        help="folder for the generated classes")
    args = parser.parse_args()

    program = os.path.abspath(args.program)
    data_dir = args.data or os.path.join(os.path.dirname(program), "bench-data")
    os.makedirs(data_dir, exist_ok=True)
    cmds = commands(program)
    sizes = [int(s) for s in args.sizes.split(",")]

    print("| records | input MB | failing | failing-students s | sort+awk s |"
          " python s | speedup | peak RSS MB | RSS / input |")
    print("|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    medians = {}
    for n in sizes:
        path = class_file(data_dir, n)
        size = os.path.getsize(path)
        failing = check_same_output(cmds, path)
        # Small classes finish in milliseconds: more rounds steady them.
        rounds = args.rounds * (5 if n <= 1000 else 1)
        times = {name: [] for name, _ in cmds}
        rss = {name: [] for name, _ in cmds}
        with open(os.devnull, "wb") as devnull:
            for _ in range(rounds):
                for name, argv in cmds:
                    wall, peak = run(argv, path, devnull)
                    times[name].append(wall)
                    rss[name].append(peak)
        med = {name: statistics.median(t) for name, t in times.items()}
        ours = med["failing-students"]
        peer = min(med["sort | awk"], med["python"])
        peak = max(rss["failing-students"])
        medians[n] = ours
        print("| %d | %.2f | %d | %.4f | %.4f | %.4f | %.2fx | %.1f | %.2f |" %
              (n, size / 1e6, failing, ours, med["sort | awk"], med["python"],
               peer / ours, peak / 1e6, peak / size), flush=True)
    if 1000000 in medians and 4000000 in medians:
        print("\ntime at 4M / time at 1M: %.2f" %
              (medians[4000000] / medians[1000000]))


if __name__ == "__main__":
    main()
