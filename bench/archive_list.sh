#!/usr/bin/env bash
# Listing a 20,000-entry tar.gz: ArchiveReader::ListEntries against `bsdtar -tvf`.
# Usage: bench/archive_list.sh [build-dir]   Prints both best-of-5 times and their ratio.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
cmake --build "$build" --target bench_archive_list >/dev/null 2>&1 || { echo "build of bench_archive_list failed" >&2; exit 1; }
work="$(mktemp -d "${TMPDIR:-/tmp}/twl_bench_XXXXXX")"
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 - "$work/src" <<'PY'
import os, sys
root = sys.argv[1]
for d in range(200):
    folder = os.path.join(root, "dir%03d" % d)
    os.makedirs(folder)
    for f in range(100):
        with open(os.path.join(folder, "file%03d.txt" % f), "w") as out:
            out.write("line %d of %d\n" % (f, d) * (f % 7 + 1))
PY
tar -czf "$work/bench.tar.gz" -C "$work/src" .

ours=$("$build/bench/bench_archive_list" "$work/bench.tar.gz" 5)
ours_ms=$(echo "$ours" | sed -n 1p)
entries=$(echo "$ours" | sed -n 2p)

best=""
for _ in 1 2 3 4 5; do
  start=$(date +%s%N)
  bsdtar -tvf "$work/bench.tar.gz" >/dev/null
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
done

echo "entries listed:        $entries (20,000 files and their folders)"
echo "ArchiveReader (ms):    $ours_ms"
echo "bsdtar -tvf (ms):      $best"
awk -v a="$ours_ms" -v b="$best" 'BEGIN { if (b < 1) b = 1; printf "ratio ours/bsdtar:     %.2f\n", a / b }'
