#!/bin/sh
# Writes a shared state file of 130 history entries into $1, laid out by hand rather than by
# the program's writer: every tenth entry has timestamp 0, the sources hold doubled
# backslashes (one in the path) and grow longer with each entry.
set -e
{
  printf '{\n  "history": [\n'
  for i in $(seq 1 130); do
    ts=$((1700000000 + i * 3600))
    [ $((i % 10)) -eq 0 ] && ts=0
    pad=$(printf "%0${i}d" 0)
    runBy=CLI
    [ $((i % 2)) -eq 0 ] && runBy=GUI
    printf '    {"sources": ["C:\\\\data\\\\%s", "/b/%s"], "timestamp": %s, "runBy": "%s",\n' "$i" "$pad" "$ts" "$runBy"
    printf '     "statistics": {"totalItems": %s, "identical": %s, "different": %s, "missing": 0}, "duration": 1}' \
      $((i * 3)) "$i" $((i % 7))
    if [ "$i" -lt 130 ]; then printf ',\n'; else printf '\n'; fi
  done
  printf '  ]\n}\n'
} > "$1"
