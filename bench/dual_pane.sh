#!/usr/bin/env bash
# Fills the dual-pane file view with 20,000 rows over real files on a virtual display and prints
# the times. Usage: bench/dual_pane.sh [build-dir] [rows]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
bench="$build/bench/bench_dual_pane"
[[ -x "$bench" ]] || { echo "build first: $bench is missing" >&2; exit 1; }
xvfb-run -a -s "-screen 0 1600x1000x24" env -u LANG -u LC_ALL NO_AT_BRIDGE=1 GDK_BACKEND=x11 "$bench" "${2:-20000}"
