#!/usr/bin/env bash
# Opens a three-way folder merge of three copies of a tree (default /usr/share: about 60,000
# files, 1 GB), OURS and THEIRS each with a few files changed, as the window does (scan and
# classify), and prints its time against the diff -rq runs of BASE with OURS and with
# THEIRS that a user would otherwise start (best of three each; target: at most 2x).
# Usage: bench/folder_merge_scan.sh [build-dir] [tree]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
tree="${2:-/usr/share}"
bench="$build/bench/bench_folder_merge_scan"
[[ -x "$bench" ]] || { echo "build first: $bench is missing" >&2; exit 1; }

work="$(mktemp -d "${TMPDIR:-/tmp}/twl_bench_XXXXXX")"
trap 'rm -rf "$work"' EXIT
cp -a "$tree" "$work/base"
cp -a "$work/base" "$work/ours"
cp -a "$work/base" "$work/theirs"
edited=0
while IFS= read -r -d '' file; do
  (( edited % 2 == 0 )) && echo "ours" >> "$work/ours/$file" || echo "theirs" >> "$work/theirs/$file"
  edited=$(( edited + 1 ))
  (( edited < 40 )) || break
done < <(cd "$work/base" && find . -type f -size +1k -print0)

best_ours=1e9 best_diff=1e9
for _ in 1 2 3; do
  read -r items conflicts t < <("$bench" "$work/base" "$work/ours" "$work/theirs")
  best_ours=$(awk -v t="$t" -v b="$best_ours" 'BEGIN { print (t < b) ? t : b }')
  start=$EPOCHREALTIME
  diff -rq "$work/base" "$work/ours" > /dev/null 2>&1 || true
  diff -rq "$work/base" "$work/theirs" > /dev/null 2>&1 || true
  t=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { print b - a }')
  best_diff=$(awk -v t="$t" -v b="$best_diff" 'BEGIN { print (t < b) ? t : b }')
done
awk -v i="$items" -v c="$conflicts" -v o="$best_ours" -v d="$best_diff" 'BEGIN {
  printf "%d items, %d conflicts: scan %.3fs  diff -rq twice %.3fs  ratio %.2f (target <= 2)\n", i, c, o, d, o / d }'
