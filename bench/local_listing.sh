#!/usr/bin/env bash
# Lists a generated tree of 100,000 files with LocalFileProvider and with
# `find DIR -type f -printf '%s %T@ %P\n' | wc -l` (which also stats every file), and prints
# the time ratio of the best of three runs each (target: at most 1.5).
# Usage: bench/local_listing.sh [build-dir] [files]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
count="${2:-100000}"
bench="$build/bench/bench_local_listing"
[[ -x "$bench" ]] || { echo "build first: $bench is missing" >&2; exit 1; }

work="$(mktemp -d "${TMPDIR:-/tmp}/twl_bench_XXXXXX")"
trap 'rm -rf "$work"' EXIT
tree="$work/tree"

# 1,000 leaf folders (100 x 10) sharing the files evenly.
per_leaf=$(( (count + 999) / 1000 ))
made=0
for a in $(seq -w 0 99); do
  for b in $(seq 0 9); do
    leaf="$tree/d$a/s$b"
    mkdir -p "$leaf"
    for (( c = 0; c < per_leaf && made < count; c++, made++ )); do
      printf '%*s' $(( c % 97 )) '' > "$leaf/file$c.txt"
    done
  done
done

best_find=""
for _ in 1 2 3; do
  start=$EPOCHREALTIME
  find_files=$(find "$tree" -type f -printf '%s %T@ %P\n' | wc -l)
  t=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { print b - a }')
  best_find=$(awk -v t="$t" -v best="${best_find:-1e9}" 'BEGIN { print (t < best) ? t : best }')
done

read -r our_files our_time < <("$bench" "$tree" 3)
[[ "$our_files" == "$find_files" ]] || { echo "file counts differ: ours $our_files, find $find_files" >&2; exit 1; }
awk -v n="$our_files" -v ours="$our_time" -v find="$best_find" 'BEGIN {
  printf "files %d  LocalFileProvider %.3fs  find %.3fs  ratio %.2f (target <= 1.5)\n", n, ours, find, ours / find }'
