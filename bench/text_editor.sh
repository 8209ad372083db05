#!/usr/bin/env bash
# Opens the text editor on a C++ file of 100,000 lines and on the same text as a .txt file (no
# colouring) on a virtual display and prints the times. Usage: bench/text_editor.sh [build-dir] [lines]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
bench="$build/bench/bench_text_editor"
[[ -x "$bench" ]] || { echo "build first: $bench is missing" >&2; exit 1; }
xvfb-run -a -s "-screen 0 1600x1000x24" env -u LANG -u LC_ALL NO_AT_BRIDGE=1 GDK_BACKEND=x11 "$bench" "${2:-100000}"
