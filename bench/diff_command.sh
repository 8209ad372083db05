#!/usr/bin/env bash
# The console's diff command against GNU diff -u on two generated 50,000-line files with 1% of
# their lines changed: prints the best-of-five time and the peak memory of each and the ratios
# (target: at most 3x GNU diff's time, memory linear in the input). Also checks that the
# removed and added line counts equal those of diff --minimal. Then the large pairs, timed the
# same way against diff -u: a pair of <large> lines (default 1,000,000) with 1% changed (target
# <= 2x, memory linear), a 200,000-line file against a permutation of itself, and 220,000
# against 40,000 lines of markup whose lines repeat (targets <= 3x).
# Usage: bench/diff_command.sh [build-dir] [lines] [large]   (large 0 skips the large pairs)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
lines="${2:-50000}"
large="${3:-1000000}"
cli="$build/src/cli/tarnwell-cli"
[[ -x "$cli" ]] || { echo "build first: $cli is missing" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "GNU time is needed: apt-get install time" >&2; exit 1; }

work="$(mktemp -d "${TMPDIR:-/tmp}/twl_bench_XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/data" "$work/tmp"
cd "$work"  # the program writes Tarnwell-cli.log into its working directory
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" TMPDIR="$work/tmp"

# Source-like lines (file $2, $1 of them); 1% of them changed, removed or inserted in file $3.
make_pair() {
  awk -v n="$1" 'BEGIN { srand(5); for (i = 1; i <= n; i++)
    printf "    value_%d = compute(%d, \"%x\") + offset;\n", i, int(rand() * 1000), int(rand() * 65536) }' > "$2"
  awk 'BEGIN { srand(9) } { r = rand() }
    r < 0.006 { sub(/offset/, "other_offset") } r >= 0.006 && r < 0.008 { next }
    r >= 0.008 && r < 0.010 { print "    inserted();" } { print }' "$2" > "$3"
}
make_pair "$lines" old new

# Best elapsed seconds of five runs of the command, and its peak resident kilobytes.
measure() {
  local best=1e9 start t peak
  for _ in 1 2 3 4 5; do
    start=$EPOCHREALTIME
    "$@" > /dev/null 2>&1 || true
    t=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { print b - a }')
    best=$(awk -v t="$t" -v b="$best" 'BEGIN { print (t < b) ? t : b }')
  done
  /usr/bin/time -f "%M" -o peak_kb "$@" > /dev/null 2>&1 || true
  peak=$(tail -n 1 peak_kb)
  echo "$best $peak"
}

ours_out="$("$cli" diff old new 2>/dev/null)"
removed=$(tail -n +3 <<< "$ours_out" | grep -c '^-' || true)
added=$(tail -n +3 <<< "$ours_out" | grep -c '^+' || true)
gnu_removed=$(diff --minimal old new | grep -c '^<' || true)
gnu_added=$(diff --minimal old new | grep -c '^>' || true)
[[ "$removed $added" == "$gnu_removed $gnu_added" ]] ||
  { echo "counts differ: ours -$removed +$added, diff --minimal -$gnu_removed +$gnu_added" >&2; exit 1; }

read -r ours_time ours_kb < <(measure "$cli" diff old new)
read -r gnu_time gnu_kb < <(measure diff -u old new)
read -r _ base_kb < <(measure "$cli" help)  # the program's own footprint, without a diff
input_kb=$(( ($(stat -c %s old) + $(stat -c %s new)) / 1024 ))
awk -v n="$lines" -v r="$removed" -v a="$added" -v ot="$ours_time" -v gt="$gnu_time" \
    -v om="$ours_kb" -v gm="$gnu_kb" -v bm="$base_kb" -v in_kb="$input_kb" 'BEGIN {
  printf "lines %d  changed -%d +%d  input %d KiB\n", n, r, a, in_kb
  printf "time: tarnwell-cli diff %.3fs  diff -u %.3fs  ratio %.2f (target <= 3)\n", ot, gt, ot / gt
  printf "peak memory: tarnwell-cli diff %d KiB  diff -u %d KiB  ratio %.2f\n", om, gm, om / gm
  printf "  tarnwell-cli help %d KiB, so the diff itself takes %.1f x the input\n", bm, (om - bm) / in_kb }'

[[ "$large" -gt 0 ]] || exit 0
# One large pair: the best time of each, the ratio and the peak memory of ours.
large_case() {
  local label="$1" target="$2"
  read -r ours_time ours_kb < <(measure "$cli" diff "$3" "$4")
  read -r gnu_time gnu_kb < <(measure diff -u "$3" "$4")
  awk -v l="$label" -v t="$target" -v ot="$ours_time" -v gt="$gnu_time" -v om="$ours_kb" -v gm="$gnu_kb" 'BEGIN {
    printf "%s: tarnwell-cli diff %.3fs  diff -u %.3fs  ratio %.2f (target <= %s)  peak %d KiB (diff -u %d KiB)\n",
      l, ot, gt, ot / gt, t, om, gm }'
}
make_pair "$large" large_old large_new
large_case "$large lines, 1% changed" 2 large_old large_new
head -n 200000 large_old > perm_old
shuf --random-source=<(yes) perm_old > perm_new
large_case "200000 lines against a permutation" 3 perm_old perm_new
# Two versions of an interface description: members in three-line blocks whose closing
# lines and many type lines repeat, so that most lines have partners everywhere.
members() {
  awk -v n="$1" -v name="$2" -v types="$3" 'BEGIN { for (i = 0; i < n; i++)
    printf "<member name=\"%s_%d\">\n  <type name=\"t_%d\"/>\n</member>\n", name, i, i % types }'
}
members 73334 m 40 | head -n 220000 > wide_old
members 13334 n 37 | head -n 40000 > wide_new
large_case "220000 against 40000 lines of repeated markup" 3 wide_old wide_new
