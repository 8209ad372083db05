#!/usr/bin/env bash
# Applies a patch of many hunks (every 10th line of a long file changed) with the patch
# windows' applier and with GNU patch, checks both rebuild the new file, and prints the time
# ratio of the best of three runs each (target: at most 3x).
# Usage: bench/patch_apply.sh [build-dir] [lines]   (default 200,000 lines: 20,000 hunks)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
lines="${2:-200000}"
bench="$build/bench/bench_patch_apply"
[[ -x "$bench" ]] || { echo "build first: $bench is missing" >&2; exit 1; }

work="$(mktemp -d "${TMPDIR:-/tmp}/twl_bench_XXXXXX")"
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir -p a b
awk -v n="$lines" 'BEGIN { for (i = 1; i <= n; i++) printf "line %d of the long file\n", i }' > a/f.txt
awk 'NR % 10 == 0 { print "changed " $0; next } { print }' a/f.txt > b/f.txt
diff -u a/f.txt b/f.txt > changes.patch || true
hunks=$(grep -c '^@@' changes.patch)

best_ours=1e9 best_gnu=1e9
for _ in 1 2 3; do
  rm -rf t && mkdir t && cp a/f.txt t/f.txt
  t=$("$bench" changes.patch t)
  cmp -s t/f.txt b/f.txt || { echo "the applier did not rebuild the new file" >&2; exit 1; }
  best_ours=$(awk -v t="$t" -v b="$best_ours" 'BEGIN { print (t < b) ? t : b }')

  rm -rf t && mkdir t && cp a/f.txt t/f.txt
  start=$EPOCHREALTIME
  (cd t && patch -p1 -s --no-backup-if-mismatch -i ../changes.patch)
  t=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { print b - a }')
  cmp -s t/f.txt b/f.txt || { echo "GNU patch did not rebuild the new file" >&2; exit 1; }
  best_gnu=$(awk -v t="$t" -v b="$best_gnu" 'BEGIN { print (t < b) ? t : b }')
done
awk -v n="$lines" -v h="$hunks" -v o="$best_ours" -v g="$best_gnu" 'BEGIN {
  printf "%d lines, %d hunks: ApplyPatch %.3fs  GNU patch %.3fs  ratio %.2f (target <= 3)\n", n, h, o, g, o / g }'
