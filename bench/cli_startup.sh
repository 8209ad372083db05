#!/usr/bin/env bash
# Start-up cost of the console program for scripts: runs `tarnwell-cli help` and
# `diff --version` (the tool a script would otherwise start) many times each and prints the
# mean time per run, the ratio, and the target (tarnwell-cli help well under 50 ms).
# Usage: bench/cli_startup.sh [build-dir] [runs]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
runs="${2:-200}"
cli="$build/src/cli/tarnwell-cli"
[[ -x "$cli" ]] || { echo "build first: $cli is missing" >&2; exit 1; }

work="$(mktemp -d "${TMPDIR:-/tmp}/twl_bench_XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/data" "$work/tmp"
cd "$work"  # the program writes Tarnwell-cli.log into its working directory
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" TMPDIR="$work/tmp"

# Mean seconds per run of the given command.
mean_seconds() {
  local start=$EPOCHREALTIME
  for (( i = 0; i < runs; i++ )); do "$@" >/dev/null 2>&1 || true; done
  awk -v a="$start" -v b="$EPOCHREALTIME" -v n="$runs" 'BEGIN { print (b - a) / n }'
}

help_text="$("$cli" help 2>/dev/null)"
[[ "$help_text" == "Tarnwell - CLI Commands"* ]] || { echo "tarnwell-cli help failed" >&2; exit 1; }
ours=$(mean_seconds "$cli" help)
theirs=$(mean_seconds diff --version)
awk -v ours="$ours" -v theirs="$theirs" -v n="$runs" 'BEGIN {
  printf "runs %d  tarnwell-cli help %.2f ms  diff --version %.2f ms  ratio %.2f (target: help < 50 ms)\n",
    n, ours * 1000, theirs * 1000, ours / theirs }'
