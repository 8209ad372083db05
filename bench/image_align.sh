#!/usr/bin/env bash
# The alignment search of the image difference viewer on a 1536 x 1024 pair (a smooth random
# picture made by ImageMagick, and the same rolled by 25 and -14 pixels): serial and parallel
# times and their ratio. No other tool searches a turn and a shift together, so the ratio is
# the thread pool's speed-up (TARNWELL_THREADS sets its size); the program fails when the two
# results differ. The search's cost depends on the sizes only, not on what it finds.
# Usage: bench/image_align.sh [build-dir]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
"$root/scripts/setup.sh" "$build" >/dev/null
data=$(mktemp -d "${TMPDIR:-/tmp}/twl_bench_image_align.XXXXXX")
trap 'rm -rf "$data"' EXIT

/usr/bin/convert -limit thread 1 -seed 11 -size 1536x1024 xc: +noise Random -blur 0x12 -normalize -depth 8 \
  "$data/base.png"
/usr/bin/convert "$data/base.png" -roll +25-14 "$data/moved.png"
"$build/bench/bench_image_align" "$data/base.png" "$data/moved.png"
