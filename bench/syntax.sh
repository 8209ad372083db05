#!/usr/bin/env bash
# Tokenizes 10 MB of C++ (the g++ headers concatenated) with the syntax highlighter and with
# Pygments' C++ lexer (Debian package python3-pygments), the highlighter a user would otherwise
# run, and prints both times and the ratio. The target for ours is well under one second.
# Usage: bench/syntax.sh [build-dir] [megabytes]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
megabytes="${2:-10}"
bench="$build/bench/bench_syntax"
[[ -x "$bench" ]] || { echo "build first: $bench is missing" >&2; exit 1; }

work="$(mktemp -d "${TMPDIR:-/tmp}/twl_bench_XXXXXX")"
trap 'rm -rf "$work"' EXIT

bytes=$((megabytes * 1000000))
while (( $(stat -c %s "$work/big.cpp" 2>/dev/null || echo 0) < bytes )); do
  find /usr/include/c++/12 -type f -print0 | sort -z | xargs -0 cat >> "$work/big.cpp"
done
truncate -s "$bytes" "$work/big.cpp"

read -r tokens size ours < <("$bench" "$work/big.cpp" 3)
printf 'C++ %d bytes  %d tokens  SyntaxHighlighter %.3fs\n' "$size" "$tokens" "$ours"

if ! /usr/bin/python3 -c 'import pygments' 2>/dev/null; then
  echo "python3-pygments is not installed (apt-get install python3-pygments): no ratio"
  exit 0
fi
pygments=$(/usr/bin/python3 - "$work/big.cpp" <<'PY'
import sys, time
from pygments.lexers import CppLexer
text = open(sys.argv[1], encoding="utf-8", errors="replace").read()
start = time.perf_counter()
count = sum(1 for _ in CppLexer().get_tokens(text))
print(time.perf_counter() - start)
PY
)
awk -v ours="$ours" -v theirs="$pygments" 'BEGIN {
  printf "Pygments CppLexer %.3fs  ratio %.3f\n", theirs, ours / theirs }'
