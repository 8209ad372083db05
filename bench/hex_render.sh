#!/usr/bin/env bash
# Runs the hex view on a file of one mebibyte and a byte on a virtual display and prints
# the times. Usage: bench/hex_render.sh [build-dir]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
bench="$build/bench/bench_hex_render"
[[ -x "$bench" ]] || { echo "build first: $bench is missing" >&2; exit 1; }
xvfb-run -a -s "-screen 0 1600x1000x24" env -u LANG -u LC_ALL NO_AT_BRIDGE=1 GDK_BACKEND=x11 "$bench"
