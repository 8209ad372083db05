#!/usr/bin/env bash
# Duplicate-image search over 2,000 pictures (1,980 distinct ones and 20 resized JPEG copies):
# FindDuplicates against findimagedupes (Debian package findimagedupes), the tool a user
# would otherwise run. Prints both times, our decode count and the ratio.
# Usage: bench/similarity.sh [build-dir]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
"$root/scripts/setup.sh" "$build" >/dev/null
data=$(mktemp -d "${TMPDIR:-/tmp}/twl_bench_similarity.XXXXXX")
trap 'rm -rf "$data"' EXIT

# 2,000 tiles of one blurred noise field; one thread, or the seeded noise would repeat.
/usr/bin/convert -limit thread 1 -seed 5 -size 3200x2560 xc: +noise Random -blur 0x5 -crop 64x64 +repage \
  -auto-level +adjoin "$data/img_%04d.png"
for i in $(seq 0 19); do
  original=$(printf '%s/img_%04d.png' "$data" $((i * 97)))
  rm "$(printf '%s/img_%04d.png' "$data" $((1980 + i)))"
  /usr/bin/convert "$original" -resize 48x48 -quality 90 "$data/copy_$i.jpg"
done

elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }

start=$EPOCHREALTIME
ours=$("$build/bench/bench_similarity" "$data" 0.9)
ours_seconds=$(elapsed "$start" "$EPOCHREALTIME")
echo "tarnwell:       $ours  (whole process $ours_seconds s)"
if ! command -v findimagedupes >/dev/null; then
  echo "findimagedupes is not installed (apt-get install findimagedupes): no ratio"
  exit 0
fi
start=$EPOCHREALTIME
groups=$(findimagedupes -t 90% "$data" | wc -l)
theirs_seconds=$(elapsed "$start" "$EPOCHREALTIME")
echo "findimagedupes: $groups groups  seconds $theirs_seconds"
awk -v a="$theirs_seconds" -v b="$ours_seconds" 'BEGIN { printf "ratio findimagedupes / tarnwell: %.1f\n", a / b }'
