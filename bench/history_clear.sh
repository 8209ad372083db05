#!/usr/bin/env bash
# Clear History on a history of 50 runs of 4,300 three-source rows (about 860,000 stored rows,
# the size of 50 runs over /usr/share/doc): emptying the tables against deleting run by run
# through the cascades (as before) and against the sqlite3 tool's DELETE FROM sessions.
# Usage: bench/history_clear.sh [runs] [rows]   (build first: scripts/setup.sh)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bench="${BUILD_DIR:-$root/build}/bench/bench_history"
runs="${1:-50}"
rows="${2:-4300}"
work="$(mktemp -d "${TMPDIR:-/tmp}/twl_bench_history_clear_XXXXXX")"
trap 'rm -rf "$work"' EXIT

"$bench" "$work/base.db" "$rows" "$runs" > /dev/null
stored=$(sqlite3 "$work/base.db" "PRAGMA wal_checkpoint(TRUNCATE);
  SELECT (SELECT count(*) FROM session_sources) + (SELECT count(*) FROM results) + (SELECT count(*) FROM file_instances);" |
  tail -1)
for copy in ours row theirs; do cp "$work/base.db" "$work/$copy.db"; done

ours_ms=$("$bench" --clear "$work/ours.db")
row_ms=$("$bench" --clear "$work/row.db" --row-by-row)
start=$(date +%s%N)
sqlite3 "$work/theirs.db" "PRAGMA foreign_keys=ON; DELETE FROM sessions;"
theirs_ms=$(( ($(date +%s%N) - start) / 1000000 ))

for copy in ours row theirs; do
  left=$(sqlite3 "$work/$copy.db" "SELECT (SELECT count(*) FROM sessions) + (SELECT count(*) FROM results) +
    (SELECT count(*) FROM file_instances) + (SELECT count(*) FROM session_sources);")
  [ "$left" = 0 ] || { echo "$copy: $left rows left" >&2; exit 1; }
done
awk -v ours="$ours_ms" -v row="$row_ms" -v theirs="$theirs_ms" -v stored="$stored" -v runs="$runs" 'BEGIN {
  printf "history clear: %d runs, %d rows in %.1f ms (run by run: %.1f ms, sqlite3 tool: %d ms), ratio %.2f\n",
    runs, stored, ours, row, theirs, ours / (theirs > 0 ? theirs : 1)
}'
