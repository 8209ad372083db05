#!/usr/bin/env bash
# The N-way viewer at scale, beside diff of the same files as the floor: for each case the
# window opened until its panes are first drawn (open_ms: from a running program, whose main
# window the bench stands in for; first_ms: as the program's first window, the toolkit's
# own start-up included), RunComparison again, a page scrolled (median and slowest, to the end
# and back; 16 ms is one frame), a step scrolled sideways (median and slowest of 100 steps to
# the right end of a long line, as when the scroll bar's thumb is dragged; none where the lines
# fit the panes) and the peak memory against the files' size plus the program's own footprint before the
# window. Targets (8 cores): 100,000-line C++ pair open <= 1.0 s, RunComparison <= 0.6 s,
# median page <= 16 ms, peak <= 10 x the files + start-up; three sources of 100,000 lines open
# <= 2.0 s; 10,000 lines <= 0.2 s; 2,000 lines <= 0.1 s; the 1 MB one-line JSON pair <= 1.0 s.
# json200k is one line of 200 KB, as wide as GTK can scroll through (the 1 MB line is wider than
# Pango's 32-bit widths, so GTK scrolls only its first screens).
# Usage: bench/viewer_render.sh [build-dir] [cases...]   (cases: cpp2000 cpp10000 cpp100000
# txt2000 txt10000 txt100000 json1mb json200k cpp100000x3; all by default)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
shift $(( $# < 1 ? $# : 1 ))
cases=("$@")
[[ ${#cases[@]} -gt 0 ]] || cases=(cpp2000 cpp10000 cpp100000 txt2000 txt10000 txt100000 json1mb json200k cpp100000x3)
bench="$build/bench/bench_viewer_render"
[[ -x "$bench" ]] || { echo "build first: $bench is missing" >&2; exit 1; }

work="$(mktemp -d "${TMPDIR:-/tmp}/twl_viewer_bench_XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/data"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"

# $1 lines of C++; with a second argument every tenth line differs (by that text).
cpp_lines() {
  awk -v n="$1" -v mark="${2:-}" 'BEGIN { for (i = 0; i < n; i++) {
    if (mark != "" && i % 10 == 3) printf "  int value%d = compute(%d);  // %s\n", i, i * 7, mark
    else printf "  int value%d = compute(%d);\n", i, i } }'
}

# A minified JSON document of about 1 MB on one line (with a second argument, of 4,800 items:
# 200 KB); with a first argument of 1, 20 of its values spread over it are changed.
json_line() {
  awk -v edits="${1:-0}" -v n="${2:-24000}" 'BEGIN { printf "{\"items\":["
    for (i = 0; i < n; i++) { v = (edits && i % (n / 20) == 7) ? "edited" : "value"
      printf "%s{\"id\":%d,\"name\":\"%s%d\",\"ok\":true}", (i ? "," : ""), i, v, i }
    printf "]}" }'
}

# Best of three elapsed milliseconds of diff over the files.
diff_ms() {
  local best=1e9 start t
  for _ in 1 2 3; do
    start=$EPOCHREALTIME
    diff "$@" > /dev/null || true
    t=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { print (b - a) * 1000 }')
    best=$(awk -v t="$t" -v b="$best" 'BEGIN { print (t < b) ? t : b }')
  done
  echo "$best"
}

printf '%-12s %9s %9s %9s %8s %8s %6s %8s %8s %7s %9s %9s %7s %9s\n' case open_ms first_ms run_ms page_med page_max pages \
  side_med side_max screens peak_MiB budget_MiB diff_ms open/diff
for c in "${cases[@]}"; do
  dir="$work/$c"
  mkdir -p "$dir"
  case "$c" in
    cpp*x3) n=${c#cpp}; n=${n%x3}; cpp_lines "$n" > "$dir/1.cpp"; cpp_lines "$n" changed > "$dir/2.cpp"
            cpp_lines "$n" other > "$dir/3.cpp"; files=("$dir/1.cpp" "$dir/2.cpp" "$dir/3.cpp") ;;
    cpp*) n=${c#cpp}; cpp_lines "$n" > "$dir/1.cpp"; cpp_lines "$n" changed > "$dir/2.cpp"; files=("$dir/1.cpp" "$dir/2.cpp") ;;
    txt*) n=${c#txt}; cpp_lines "$n" > "$dir/1.txt"; cpp_lines "$n" changed > "$dir/2.txt"; files=("$dir/1.txt" "$dir/2.txt") ;;
    json1mb) json_line > "$dir/1.json"; json_line 1 > "$dir/2.json"; files=("$dir/1.json" "$dir/2.json") ;;
    json200k) json_line 0 4800 > "$dir/1.json"; json_line 1 4800 > "$dir/2.json"; files=("$dir/1.json" "$dir/2.json") ;;
    *) echo "unknown case $c" >&2; exit 2 ;;
  esac
  files_kib=$(( $(cat "${files[@]}" | wc -c) / 1024 ))
  read -r open run med max pages smed smax screens peak start < <(cd "$work" && xvfb-run -a -s "-screen 0 1600x1000x24" \
    env -u LANG -u LC_ALL NO_AT_BRIDGE=1 GDK_BACKEND=x11 "$bench" "${files[@]}" 2> "$dir/stderr")
  first=$(cd "$work" && xvfb-run -a -s "-screen 0 1600x1000x24" \
    env -u LANG -u LC_ALL NO_AT_BRIDGE=1 GDK_BACKEND=x11 "$bench" --first-window "${files[@]}" 2>> "$dir/stderr")
  floor=$(diff_ms "${files[@]:0:2}")
  awk -v c="$c" -v o="$open" -v i="$first" -v r="$run" -v m="$med" -v x="$max" -v p="$pages" \
      -v sm="$smed" -v sx="$smax" -v sn="$screens" -v k="$peak" -v s="$start" -v f="$files_kib" -v d="$floor" 'BEGIN {
    printf "%-12s %9.0f %9.0f %9.0f %8.2f %8.2f %6d %8.2f %8.2f %7d %9.1f %9.1f %7.1f %9.0f\n", c, o, i, r, m, x, p, sm, sx, sn,
      k / 1024, (10 * f + s) / 1024, d, o / d }'
done
