#!/usr/bin/env bash
# tarnwell-cli compare git:<repo>@<tag1> git:<repo>@<tag2> against `git diff --name-status`
# of the same tags (and `git ls-tree -r` of both), best of three runs each. The repository
# is one given, or a generated one shaped like git's own between two releases: 4,525 files
# of 1-40 KiB (about 90 MB), 905 of them changed, 20 added and 10 removed by the second tag.
# Also prints how many blobs the run wrote into its cache (none: blobs are read from the
# object store).
# Target (8 cores): at most 20x git diff --name-status.
# Usage: bench/git_source.sh [build-dir] [repo tag1 tag2]
# CLI=<program> measures another build of tarnwell-cli (an older one, for before/after).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
cli="${CLI:-$build/src/cli/tarnwell-cli}"
[[ -x "$cli" ]] || { echo "build first: $cli is missing" >&2; exit 1; }
work="$(mktemp -d "${TMPDIR:-/tmp}/twl_bench_XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data" "$work/tmp" "$work/run"
export XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" TMPDIR="$work/tmp" GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null

if [[ $# -ge 4 ]]; then
  repo="$2" tag1="$3" tag2="$4"
else
  repo="$work/repo" tag1=t1 tag2=t2
  git init -q -b main "$repo"
  awk 'function body(i, version,   n, s) {
         n = 1024 + (i * 7919) % (39 * 1024)
         s = sprintf("file %d version %d\n", i, version)
         while (length(s) < n) s = s s
         return substr(s, 1, n)
       }
       function commit(version, files, from,   i, c) {
         for (i = 0; i < files; i++) {
           if (version == 2 && (i % 5 != 3) && i < 4525) continue
           c = body(i, version)
           printf "blob\nmark :%d\ndata %d\n%s\n", version * 100000 + i + 1, length(c), c
         }
         printf "commit refs/heads/main\nmark :%d\ncommitter Bench <bench@example.invalid> %d +0000\ndata 2\nv%d\n",
           version, 1700000000 + version, version
         if (from) printf "from :%d\n", from
         for (i = 0; i < files; i++) {
           if (version == 2 && i < 10) { printf "D dir%02d/file%05d.txt\n", int(i / 100), i; continue }
           if (version == 2 && (i % 5 != 3) && i < 4525) continue
           printf "M 100644 :%d dir%02d/file%05d.txt\n", version * 100000 + i + 1, int(i / 100), i
         }
         printf "\n"
       }
       BEGIN { commit(1, 4525, 0); commit(2, 4545, 1) }' | git -C "$repo" fast-import --quiet
  git -C "$repo" tag t1 main~1
  git -C "$repo" tag t2 main
fi

best() {  # best wall seconds of three runs of the command (nanosecond clock: git takes milliseconds)
  local best=1e9 t
  for run in 1 2 3; do
    rm -rf "$work/cache" "$work/config" && mkdir "$work/config"
    t=$(cd "$work/run" && start=$(date +%s%N) && XDG_CONFIG_HOME="$work/config" "$@" > /dev/null 2>&1;
        echo "$start $(date +%s%N)" | awk '{ printf "%.4f", ($2 - $1) / 1e9 }')
    best=$(awk -v t="$t" -v b="$best" 'BEGIN { print (t < b) ? t : b }')
  done
  echo "$best"
}

echo "cores $(nproc), load $(cut -d' ' -f1-3 /proc/loadavg)"
files=$(git -C "$repo" ls-tree -r "$tag1" | wc -l)
changed=$(git -C "$repo" diff --name-status "$tag1" "$tag2" | wc -l)
ours=$(best "$cli" compare "git:$repo@$tag1" "git:$repo@$tag2")
written=$( (find "$work/cache" -type f 2> /dev/null || true) | wc -l)
diff_s=$(best git -C "$repo" diff --name-status "$tag1" "$tag2")
ls_s=$(best bash -c 'git -C "$0" ls-tree -r "$1" > /dev/null && git -C "$0" ls-tree -r "$2"' "$repo" "$tag1" "$tag2")
awk -v f="$files" -v c="$changed" -v o="$ours" -v d="$diff_s" -v l="$ls_s" -v w="$written" 'BEGIN {
  if (d < 0.001) d = 0.001
  printf "%d files, %d changed paths: compare %.3fs  git diff --name-status %.3fs  ratio %.1f | git ls-tree -r of both %.3fs | %d blobs written\n",
    f, c, o, d, o / d, l, w }'
