#!/usr/bin/env bash
# Extracting the 1 GiB entry of a small zip through the archive source: its peak resident
# size must stay below 100 MB (the entry streams to disk), against bsdtar's own.
# Usage: bench/archive_extract.sh [build-dir]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
cmake --build "$build" --target bench_archive_extract >/dev/null 2>&1 || { echo "build of bench_archive_extract failed" >&2; exit 1; }
work="$(mktemp -d "${TMPDIR:-/tmp}/twl_bench_XXXXXX")"
trap 'rm -rf "$work"' EXIT

head -c 1073741824 /dev/zero >"$work/big.bin"
(cd "$work" && zip -q -9 bomb.zip big.bin && rm big.bin)
echo "zip size (bytes):        $(stat -c %s "$work/bomb.zip")"

result=$("$build/bench/bench_archive_extract" "$work/bomb.zip" big.bin)
ours_kib=$(echo "$result" | sed -n 1p)
echo "extracted size (bytes):  $(echo "$result" | sed -n 2p)"
echo "ours peak RSS (KiB):     $ours_kib"
theirs_kib=$( { /usr/bin/time -f %M bsdtar -xOf "$work/bomb.zip" big.bin >/dev/null; } 2>&1 | tail -1)
echo "bsdtar -xO peak (KiB):   $theirs_kib"
awk -v a="$ours_kib" -v b="$theirs_kib" 'BEGIN { if (b < 1) b = 1; printf "ratio ours/bsdtar:       %.2f\n", a / b }'
if [ "$ours_kib" -ge 97656 ]; then echo "FAIL: peak above 100 MB" >&2; exit 1; fi
echo "peak below 100 MB: ok"
