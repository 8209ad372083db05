#!/usr/bin/env bash
# Listing a Git repository of 20,000 files (names and sizes from the object headers) against
# `git ls-tree -r -l HEAD`, best of 5 runs each. Target: a ratio near 1.
# Usage: bench/git_listing.sh [files]   (build first: scripts/setup.sh)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bench="${BUILD_DIR:-$root/build}/bench/bench_git_listing"
files="${1:-20000}"
work="$(mktemp -d "${TMPDIR:-/tmp}/twl_bench_git_XXXXXX")"
trap 'rm -rf "$work"' EXIT
export GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null

# One commit of <files> files in folders of 100, imported into one pack.
git init -q -b main "$work/repo"
awk -v files="$files" 'BEGIN {
  for (i = 0; i < files; i++) {
    content = sprintf("file %d\n%s\n", i, substr("abcdefghijklmnopqrstuvwxyz0123456789", 1, 1 + i % 36))
    printf "blob\nmark :%d\ndata %d\n%s\n", i + 1, length(content), content
  }
  printf "commit refs/heads/main\ncommitter Bench <bench@example.invalid> 1700000000 +0000\ndata 5\nbench\n"
  for (i = 0; i < files; i++)
    printf "M 100644 :%d dir%03d/sub%d/file%05d.txt\n", i + 1, int(i / 100), i % 3, i
  printf "\n"
}' | git -C "$work/repo" fast-import --quiet

read -r ours_ms ours_files < <("$bench" "$work/repo/.git" main 5)

theirs_files=$(git -C "$work/repo" ls-tree -r -l HEAD | wc -l)
theirs_ms=""
for run in 1 2 3 4 5; do
  start=$(date +%s%N)
  git -C "$work/repo" ls-tree -r -l HEAD > /dev/null
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  if [ -z "$theirs_ms" ] || [ "$ms" -lt "$theirs_ms" ]; then theirs_ms=$ms; fi
done

[ "$ours_files" = "$theirs_files" ] || { echo "file counts differ: $ours_files $theirs_files" >&2; exit 1; }
awk -v ours="$ours_ms" -v theirs="$theirs_ms" -v files="$files" 'BEGIN {
  printf "git listing: %d files in %.1f ms (git ls-tree -r -l: %d ms), ratio %.2f\n", files, ours, theirs, ours / (theirs > 0 ? theirs : 1)
}'
