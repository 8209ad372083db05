#!/usr/bin/env bash
# "Find in Files" over a tree of small source-like files (100,000 by default, one minified
# 4 MB line among them), against grep reading the same list of files. The counts must agree;
# prints the time ratios and our peak memory.
# Usage: bench/find_in_files.sh [files]   (build first: scripts/setup.sh)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bench="${BUILD_DIR:-$root/build}/bench/bench_find_in_files"
count="${1:-100000}"
work="$(mktemp -d "${TMPDIR:-/tmp}/twl_bench_find_XXXXXX")"
trap 'rm -rf "$work"' EXIT

awk -v count="$count" -v dir="$work/tree" 'BEGIN {
  for (i = 0; i < count; i++) {
    folder = sprintf("%s/d%03d", dir, int(i / 1000))
    if (i % 1000 == 0) system("mkdir -p " folder)
    file = sprintf("%s/f%d.cpp", folder, i)
    for (l = 0; l < 20; l++)
      printf "  int value%d = compute(%d, \"Needle\" + %d);\r\n", l, i, (i * 7 + l) % 50 == 0 ? 1 : 0 > file
    if (i % 13 == 0) print "// TODO: needle here" > file
    close(file)
  }
}'
head -c 4000000 /dev/zero | tr '\0' 'a' > "$work/tree/minified.js"
printf 'needle\n' >> "$work/tree/minified.js"
find "$work/tree" -type f | sort > "$work/list"
# grep counts CRLF lines like ours once the CR is out of the way: none of the patterns ends at it.

run() {  # label, pattern, mode, case, grep options
  local label=$1 pattern=$2 mode=$3 letter=$4 options=$5
  local ours ours_ms peak start theirs theirs_ms
  /usr/bin/time -f "%M" -o "$work/peak" "$bench" "$work/list" "$pattern" "$mode" "$letter" > "$work/ours"
  read -r ours ours_ms < "$work/ours"
  peak=$(cat "$work/peak")
  start=$(date +%s%N)
  theirs=$(xargs -d '\n' grep -c -h $options -e "$pattern" < "$work/list" | awk '{ n += $1 } END { print n }')
  theirs_ms=$(( ($(date +%s%N) - start) / 1000000 ))
  [ "$ours" = "$theirs" ] || { echo "$label: $ours matches, grep $theirs" >&2; exit 1; }
  awk -v l="$label" -v n="$ours" -v o="$ours_ms" -v t="$theirs_ms" -v p="$peak" -v c="$count" 'BEGIN {
    printf "find in files, %s: %d files, %d matches in %.0f ms (grep %d ms), ratio %.2f, peak %.0f MB\n", l, c, n, o, t, o / (t > 0 ? t : 1), p / 1024
  }'
}
run "plain, any case" "needle" plain any "-F -i"
run "plain, case" "Needle" plain case "-F"
run "regex" "compute\\([0-9]+, \"N" regex case "-E"
