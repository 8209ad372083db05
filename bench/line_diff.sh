#!/usr/bin/env bash
# Diffs two generated 3,000-line files with 1% of their lines changed, with LineDiff and with
# GNU diff, and prints the time ratio of the best of five runs each. Also checks that the
# removed and added line counts equal those of diff --minimal.
# Usage: bench/line_diff.sh [build-dir] [lines]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
lines="${2:-3000}"
bench="$build/bench/bench_line_diff"
[[ -x "$bench" ]] || { echo "build first: $bench is missing" >&2; exit 1; }

work="$(mktemp -d "${TMPDIR:-/tmp}/twl_bench_XXXXXX")"
trap 'rm -rf "$work"' EXIT

# Source-like lines; every 100th line changed in the new file.
awk -v n="$lines" 'BEGIN { srand(11); for (i = 1; i <= n; i++)
  printf "    value_%d = compute(%d, \"%x\") + offset;\n", i, int(rand() * 1000), int(rand() * 65536) }' > "$work/old"
awk 'NR % 100 == 50 { sub(/offset/, "other_offset") } { print }' "$work/old" > "$work/new"

best_diff=""
for _ in 1 2 3 4 5; do
  start=$EPOCHREALTIME
  diff "$work/old" "$work/new" > /dev/null || true
  t=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { print b - a }')
  best_diff=$(awk -v t="$t" -v best="${best_diff:-1e9}" 'BEGIN { print (t < best) ? t : best }')
done

read -r removed added ours < <("$bench" "$work/old" "$work/new" 5)
gnu_removed=$(diff --minimal "$work/old" "$work/new" | grep -c '^<' || true)
gnu_added=$(diff --minimal "$work/old" "$work/new" | grep -c '^>' || true)
[[ "$removed $added" == "$gnu_removed $gnu_added" ]] ||
  { echo "counts differ: ours -$removed +$added, diff --minimal -$gnu_removed +$gnu_added" >&2; exit 1; }
awk -v n="$lines" -v r="$removed" -v a="$added" -v ours="$ours" -v gnu="$best_diff" 'BEGIN {
  printf "lines %d  changed -%d +%d  LineDiff %.4fs  GNU diff %.4fs  ratio %.2f\n", n, r, a, ours, gnu, ours / gnu }'
