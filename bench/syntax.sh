#!/usr/bin/env bash
# Tokenizes 10 MB of C++ (the g++ headers concatenated) with the syntax highlighter and with
# Pygments' C++ lexer (Debian package python3-pygments), the highlighter a user would otherwise
# run, and prints both times and the ratio. The target for ours is well under one second.
# Then times texts of the same size that are one span left open (a block comment, a string, a
# tag), which must stay linear.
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
# Most of that time can be the first touch of the token vector's pages (1.3 million tokens of
# 48 bytes) where page faults are slow, as in some virtual machines; huge pages show the rest.
read -r _ _ huge < <(GLIBC_TUNABLES=glibc.malloc.hugetlb=1 "$bench" "$work/big.cpp" 3)
printf 'C++ with transparent huge pages for malloc  %.3fs\n' "$huge"

# One opener, then filler that holds none of the closers.
head -c "$bytes" < <(yes 'lorem ipsum dolor 12345 sit amet') > "$work/filler"
for open in 'comment.cpp:/*' 'string.cpp:"' 'docstring.py:"""' 'comment.lua:--[[' 'comment.html:<!--' \
            'tag.xml:<' 'variable.sh:${' 'string.sql:'"'"; do
  name="${open%%:*}" opener="${open#*:}"
  { printf '%s' "$opener"; cat "$work/filler"; } > "$work/open_$name"
  read -r tokens size seconds < <("$bench" "$work/open_$name" 3)
  printf 'open %-13s %d bytes  %d tokens  %.3fs\n' "$name" "$size" "$tokens" "$seconds"
done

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
