# Sourced by the tarnwell-cli benchmarks after `cli` is set: checks the program and GNU time,
# makes a private work folder (removed on exit) as the working directory, since the program
# writes Tarnwell-cli.log there, with its own data and temp folders, and defines measure.

[[ -x "$cli" ]] || { echo "build first: $cli is missing" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "GNU time is needed: apt-get install time" >&2; exit 1; }

work="$(mktemp -d "${TMPDIR:-/tmp}/twl_bench_XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data" "$work/tmp"
cd "$work"
export XDG_DATA_HOME="$work/data" TMPDIR="$work/tmp"

# Best wall seconds of three runs of a command and the largest peak in MB, as "<seconds> <MB>".
# Every run gets an empty configuration folder, so no digest comes from an earlier run's hash
# cache, and an empty "$work/out" for what it writes.
measure() {
  local best=1e9 peak=0 t kb
  for run in 1 2 3; do
    rm -rf "$work/config" "$work/out" && mkdir "$work/config" "$work/out"
    XDG_CONFIG_HOME="$work/config" /usr/bin/time -f "%e %M" -o "$work/time.txt" "$@" > /dev/null 2>&1 || true
    read -r t kb < <(tail -n 1 "$work/time.txt")
    best=$(awk -v t="$t" -v b="$best" 'BEGIN { print (t < b) ? t : b }')
    peak=$(( kb > peak ? kb : peak ))
  done
  echo "$best $(( peak / 1024 ))"
}
