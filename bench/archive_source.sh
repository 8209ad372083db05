#!/usr/bin/env bash
# tarnwell-cli compare archive:<archive> <folder> against what a user would otherwise run:
# extracting the archive (tar xzf, tar xJf, bsdtar -xf for zip) and `diff -rq` of the result
# and the folder. Cases: a tar.gz and a zip of a real tree (a copy of /usr/share/perl5, or
# of the tree given) with a few files changed, and a tar.xz of 20,000 small generated files.
# Prints per case the best wall time of three runs, the ratio and the peak memory.
# Targets (8 cores): at most 1.5x the extraction + diff -rq; peak memory below the cap.
# Usage: bench/archive_source.sh [build-dir] [tree] [xz entries]
# CLI=<program> measures another build of tarnwell-cli (an older one, for before/after).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
tree="${2:-/usr/share/perl5}"
xz_entries="${3:-20000}"
cli="${CLI:-$build/src/cli/tarnwell-cli}"
source "$root/bench/cli_run_measure.sh"

# Changes a few files of folder $1: one same-size edit, one longer file, one removed, one added.
change_some() {
  local files
  mapfile -t files < <(find "$1" -type f -size +1 | sort | awk 'NR % 97 == 5')
  [[ ${#files[@]} -ge 3 ]] || return 0
  printf 'X' | dd of="${files[0]}" bs=1 seek=0 conv=notrunc status=none
  echo more >> "${files[1]}"
  rm -f "${files[2]}"
  echo new > "$1/added.txt"
}

# case <label> <archive> <folder> <extract command...>: the extract command runs in out/.
run_case() {
  local label="$1" archive="$2" folder="$3"
  shift 3
  read -r ours_s ours_mb < <(measure "$cli" compare "archive:$archive" "$folder")
  read -r tool_s tool_mb < <(measure bash -c 'cd out && "$@" && diff -rq . "$0" > /dev/null; true' "$work/$folder" "$@")
  local entries
  entries=$(find "$work/$folder" -type f | wc -l)
  awk -v l="$label" -v n="$entries" -v os="$ours_s" -v ts="$tool_s" -v om="$ours_mb" -v tm="$tool_mb" \
      -v tool="$*" 'BEGIN {
    printf "%s (%d files): compare %.2fs  %s + diff -rq %.2fs  ratio %.2f | peak %d MB (tool %d MB)\n",
      l, n, os, tool, ts, os / ts, om, tm }'
}

echo "cores $(nproc), load $(cut -d' ' -f1-3 /proc/loadavg)"

mkdir -p real
cp -r "$tree/." real/
(cd real && tar czf "$work/real.tar.gz" . && bsdtar -a -cf "$work/real.zip" .)
change_some real
echo "tree $tree: $(stat -c %s real.tar.gz) bytes tar.gz, $(stat -c %s real.zip) bytes zip"
run_case tar.gz "$work/real.tar.gz" real tar xzf "$work/real.tar.gz"
run_case zip "$work/real.zip" real bsdtar -xf "$work/real.zip"

/usr/bin/python3 - "$xz_entries" <<'PY'
import os, sys
files = int(sys.argv[1])
per_folder = 200
for n in range(files):
    d = "many/f%03d" % (n // per_folder)
    os.makedirs(d, exist_ok=True)
    with open("%s/n%03d.txt" % (d, n % per_folder), "w") as out:
        out.write("file %d\n" % n * (1 + n % 7))
PY
(cd many && tar cJf "$work/many.tar.xz" .)
change_some many
run_case tar.xz "$work/many.tar.xz" many tar xJf "$work/many.tar.xz"
