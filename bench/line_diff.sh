#!/usr/bin/env bash
# Diffs two generated 3,000-line files with 1% of their lines changed, with LineDiff and with
# GNU diff, and prints the time ratio of the best of five runs each. Also checks that the
# removed and added line counts equal those of diff --minimal.
# Then, for each of the long sizes (default 50,000 and 500,000 lines), three versions of one
# file with a few hundred scattered edits (ours and theirs each change, remove and insert lines
# far from the other's): the console's 3-way merge (compare, then merge, as a user runs it)
# against git merge-file (targets at 500,000 lines: at most 3x its time, peak memory at most
# 4x the three files plus 50 MB), and its patch export of base against ours against diff -u
# (target: at most 2x). Both outputs are checked against the tools' first.
# Usage: bench/line_diff.sh [build-dir] [lines] [long sizes...]   (long size 0 skips them)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
lines="${2:-3000}"
shift $(( $# < 2 ? $# : 2 ))
long_sizes=("$@")
[[ ${#long_sizes[@]} -gt 0 ]] || long_sizes=(50000 500000)
bench="$build/bench/bench_line_diff"
cli="$build/src/cli/tarnwell-cli"
[[ -x "$bench" && -x "$cli" ]] || { echo "build first: $bench or $cli is missing" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "GNU time is needed: apt-get install time" >&2; exit 1; }

work="$(mktemp -d "${TMPDIR:-/tmp}/twl_bench_XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/data" "$work/tmp"
cd "$work"  # the program writes Tarnwell-cli.log into its working directory
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" TMPDIR="$work/tmp"

# Best elapsed seconds of five runs of the command; the command's standard input is the file
# named by $stdin_file (or none).
stdin_file=/dev/null
best_of_five() {
  local best=1e9 start t
  for _ in 1 2 3 4 5; do
    start=$EPOCHREALTIME
    "$@" < "$stdin_file" > /dev/null 2>&1 || true
    t=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { print b - a }')
    best=$(awk -v t="$t" -v b="$best" 'BEGIN { print (t < b) ? t : b }')
  done
  echo "$best"
}

# Peak resident kilobytes of one run of the command.
peak_kb() {
  /usr/bin/time -f "%M" -o peak_kb "$@" < "$stdin_file" > /dev/null 2>&1 || true
  tail -n 1 peak_kb
}

# Source-like lines; every 100th line changed in the new file.
awk -v n="$lines" 'BEGIN { srand(11); for (i = 1; i <= n; i++)
  printf "    value_%d = compute(%d, \"%x\") + offset;\n", i, int(rand() * 1000), int(rand() * 65536) }' > old
awk 'NR % 100 == 50 { sub(/offset/, "other_offset") } { print }' old > new

best_diff=$(best_of_five diff old new)
read -r removed added ours < <("$bench" old new 5)
gnu_removed=$(diff --minimal old new | grep -c '^<' || true)
gnu_added=$(diff --minimal old new | grep -c '^>' || true)
[[ "$removed $added" == "$gnu_removed $gnu_added" ]] ||
  { echo "counts differ: ours -$removed +$added, diff --minimal -$gnu_removed +$gnu_added" >&2; exit 1; }
awk -v n="$lines" -v r="$removed" -v a="$added" -v ours="$ours" -v gnu="$best_diff" 'BEGIN {
  printf "lines %d  changed -%d +%d  LineDiff %.4fs  GNU diff %.4fs  ratio %.2f\n", n, r, a, ours, gnu, ours / gnu }'

# The version of base/f.txt that $2 made: about 150 edits, at the lines whose number is $1
# modulo the spacing $3, in turn a change, a removal and an insertion.
edited_by() {
  awk -v at="$1" -v by="$2" -v s="$3" '
    NR % s == at { k = int(NR / s) % 3
      if (k == 0) { sub(/offset/, by "_offset"); print; next }
      if (k == 1) next
      print "    inserted_by_" by "();" }
    { print }' base/f.txt
}

# Base, ours and theirs of $1 lines in base/f.txt, ours/f.txt and theirs/f.txt; theirs edits
# half a spacing away from ours.
make_three() {
  local spacing=$(( $1 / 150 ))
  mkdir -p base ours theirs
  awk -v n="$1" 'BEGIN { srand(5); for (i = 1; i <= n; i++)
    printf "    value_%d = compute(%d, \"%x\") + offset;\n", i, int(rand() * 1000), int(rand() * 65536) }' > base/f.txt
  edited_by 0 ours "$spacing" > ours/f.txt
  edited_by $(( spacing / 2 )) theirs "$spacing" > theirs/f.txt
}

# The removed and added lines of a unified diff of one file: body lines after its first hunk.
changed_lines() { awk '/^@@/ { body = 1 } body && /^[-+]/ { count++ } END { print count + 0 }' "$1"; }

for n in "${long_sizes[@]}"; do
  [[ "$n" -gt 0 ]] || continue
  rm -rf base ours theirs out.txt changes.patch
  make_three "$n"
  files_kb=$(( ($(stat -c %s base/f.txt) + $(stat -c %s ours/f.txt) + $(stat -c %s theirs/f.txt)) / 1024 ))

  printf 'compare base ours theirs\nmerge f.txt --output out.txt\nexit\n' > merge.in
  printf 'compare base ours theirs\nexit\n' > compare3.in
  printf 'compare base ours\nexport patch changes.patch\nexit\n' > patch.in
  printf 'compare base ours\nexit\n' > compare2.in
  "$cli" < merge.in > merge.out 2>&1
  grep -q "Merge complete: out.txt" merge.out || { echo "merge of $n lines did not complete:" >&2; head merge.out >&2; exit 1; }
  git merge-file -p ours/f.txt base/f.txt theirs/f.txt > git.out ||
    { echo "git merge-file found conflicts in $n lines" >&2; exit 1; }
  cmp -s out.txt git.out || { echo "merge of $n lines differs from git merge-file's" >&2; exit 1; }
  "$cli" < patch.in > /dev/null 2>&1
  mkdir -p patched && cp base/f.txt patched/f.txt
  (cd patched && patch -p1 -s --no-backup-if-mismatch -i ../changes.patch)
  cmp -s patched/f.txt ours/f.txt || { echo "the patch of $n lines does not rebuild ours" >&2; exit 1; }
  rm -rf patched
  diff -u base/f.txt ours/f.txt > gnu.patch || true
  edits=$(changed_lines gnu.patch)
  patch_edits=$(changed_lines changes.patch)

  stdin_file=merge.in;    merge_time=$(best_of_five "$cli");    merge_kb=$(peak_kb "$cli")
  stdin_file=compare3.in; compare3_time=$(best_of_five "$cli")
  stdin_file=/dev/null;   git_time=$(best_of_five git merge-file -p ours/f.txt base/f.txt theirs/f.txt)
  git_kb=$(peak_kb git merge-file -p ours/f.txt base/f.txt theirs/f.txt)
  stdin_file=patch.in;    patch_time=$(best_of_five "$cli");    patch_kb=$(peak_kb "$cli")
  stdin_file=compare2.in; compare2_time=$(best_of_five "$cli")
  stdin_file=/dev/null;   diff_time=$(best_of_five diff -u base/f.txt ours/f.txt)
  diff_kb=$(peak_kb diff -u base/f.txt ours/f.txt)

  awk -v n="$n" -v f="$files_kb" -v e="$edits" -v pe="$patch_edits" \
      -v mt="$merge_time" -v ct3="$compare3_time" -v gt="$git_time" -v mk="$merge_kb" -v gk="$git_kb" \
      -v pt="$patch_time" -v ct2="$compare2_time" -v dt="$diff_time" -v pk="$patch_kb" -v dk="$diff_kb" 'BEGIN {
    printf "%d lines, three files %d KiB, ours against base -/+ %d lines (diff -u), %d (patch)\n", n, f, e, pe
    printf "  merge: tarnwell-cli %.3fs (its compare alone %.3fs)  git merge-file %.3fs  ratio %.2f (target <= 3)\n",
      mt, ct3, gt, mt / gt
    printf "         peak %d KiB = %.2f x the three files (target <= 4 x + 50 MB: %d KiB)  git merge-file %d KiB\n",
      mk, mk / f, 4 * f + 51200, gk
    printf "  export patch: tarnwell-cli %.3fs (its compare alone %.3fs)  diff -u %.3fs  ratio %.2f (target <= 2)\n",
      pt, ct2, dt, pt / dt
    printf "         peak %d KiB  diff -u %d KiB\n", pk, dk }'
done
