#!/usr/bin/env bash
# tarnwell-cli compare at scale against the tools a user would otherwise pick, page cache
# warm: two trees of small files per size given (a copy with every 7th folder changed:
# one same-size edit, one longer file, one removed, one added) against `diff -rq`, and two
# big files of random bytes (the second differing 4 KiB before its end, one per folder)
# against `cmp`. Prints per case the best wall time of three runs, the ratio, the peak memory
# (from /usr/bin/time) and, for the trees, the memory per result row above the program's
# own footprint. Targets: at most 120 MB for 100,000 files and growing linearly; time
# <= 0.6x diff -rq and <= 1.5x cmp on 8 cores.
# Usage: bench/engine_scale.sh [build-dir] [tree sizes, e.g. 100000,400000] [big file MiB]
# CLI=<program> measures another build of tarnwell-cli (an older one, for before/after).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
sizes="${2:-100000,400000}"
big_mib="${3:-2048}"
cli="${CLI:-$build/src/cli/tarnwell-cli}"
source "$root/bench/cli_run_measure.sh"

read -r _ base_mb < <(measure "$cli" help)
echo "cores $(nproc), load $(cut -d' ' -f1-3 /proc/loadavg), tarnwell-cli alone ${base_mb} MB"

for files in ${sizes//,/ }; do
  rm -rf left right
  /usr/bin/python3 - "$files" <<'PY'
import os, shutil, sys
files = int(sys.argv[1])
per_folder = 334
folders = (files + per_folder - 1) // per_folder
for f in range(folders):
    d = "left/f%04d" % f
    os.makedirs(d)
    for n in range(min(per_folder, files - f * per_folder)):
        with open("%s/n%03d.txt" % (d, n), "w") as out:
            out.write("file %d in folder %d\n" % (n, f) * (1 + n % 5))
shutil.copytree("left", "right")
for f in range(0, folders, 7):
    d = "right/f%04d" % f
    if not os.path.exists(d + "/n004.txt"):
        continue
    with open(d + "/n001.txt", "r+") as out: out.write("F")
    with open(d + "/n002.txt", "a") as out: out.write("more\n")
    os.remove(d + "/n003.txt")
    with open(d + "/added.txt", "w") as out: out.write("new\n")
PY
  rows=$(( files + (files / 334 + 6) / 7 ))
  read -r ours_s ours_mb < <(measure "$cli" compare left right)
  read -r diff_s diff_mb < <(measure diff -rq left right)
  awk -v n="$files" -v os="$ours_s" -v ds="$diff_s" -v om="$ours_mb" -v dm="$diff_mb" -v bm="$base_mb" -v r="$rows" 'BEGIN {
    printf "%d files: compare %.2fs  diff -rq %.2fs  ratio %.2f | peak %d MB (diff -rq %d MB), %.2f KB per row\n",
      n, os, ds, os / ds, om, dm, (om - bm) * 1024 / r }'
  rm -rf left right
done

if [[ "$big_mib" -gt 0 ]]; then
  mkdir -p big1 big2
  openssl rand -out big1/data.bin $(( big_mib * 1024 * 1024 )) 2> /dev/null ||
    head -c $(( big_mib * 1024 * 1024 )) /dev/urandom > big1/data.bin
  cp big1/data.bin big2/data.bin
  printf 'X' | dd of=big2/data.bin bs=1 seek=$(( big_mib * 1024 * 1024 - 4096 )) conv=notrunc status=none
  cat big1/data.bin big2/data.bin > /dev/null  # into the page cache
  read -r ours_s ours_mb < <(measure "$cli" compare big1 big2)
  read -r cmp_s cmp_mb < <(measure cmp big1/data.bin big2/data.bin)
  progress_lines=$(XDG_CONFIG_HOME="$work/config" "$cli" compare big1 big2 2>&1 >/dev/null | grep -c '^\[Progress\] Hashing ' || true)
  awk -v m="$big_mib" -v os="$ours_s" -v cs="$cmp_s" -v om="$ours_mb" -v cm="$cmp_mb" -v p="$progress_lines" 'BEGIN {
    printf "two %d MiB files: compare %.2fs  cmp %.2fs  ratio %.2f | peak %d MB (cmp %d MB), %d hashing progress lines\n",
      m, os, cs, os / cs, om, cm, p }'
fi
