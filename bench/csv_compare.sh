#!/usr/bin/env bash
# Opens the CSV/TSV comparison on two tables of 100,000 rows with a few edits on a virtual
# display and prints the time against diff of the same files. Usage: bench/csv_compare.sh [build-dir] [rows]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
bench="$build/bench/bench_csv_compare"
[[ -x "$bench" ]] || { echo "build first: $bench is missing" >&2; exit 1; }
xvfb-run -a -s "-screen 0 1600x1000x24" env -u LANG -u LC_ALL NO_AT_BRIDGE=1 GDK_BACKEND=x11 "$bench" "${2:-100000}"
