#!/usr/bin/env bash
# Builds the release program and the micro-benchmarks, then times the
# program against its peers at every class size. Arguments go to run.py
# (--sizes 30,1000 --rounds 3, say).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default -DFAILING_STUDENTS_BENCH=ON >/dev/null
cmake --build --preset default
python3 bench/run.py --program build/failing-students "$@"
