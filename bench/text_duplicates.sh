#!/usr/bin/env bash
# Find All Duplicates over 1,500 text files of 300 lines (a few near copies among them): the
# search's time against reading every file once with cat, the least any search must do.
# Usage: bench/text_duplicates.sh [build-dir] [files]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
bench="$build/bench/bench_text_duplicates"
[[ -x "$bench" ]] || { echo "build first: $bench is missing" >&2; exit 1; }
"$bench" "${2:-1500}"
