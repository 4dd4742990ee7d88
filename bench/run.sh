#!/usr/bin/env bash
# Builds the release program and the micro-benchmarks in build-bench/ (the
# bench preset), leaving build/ alone, then times the program against its
# peers at every class size. Arguments go to run.py (--sizes 30,1000
# --rounds 3, say).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset bench >/dev/null
cmake --build --preset bench
python3 bench/run.py --program build-bench/failing-students "$@"
