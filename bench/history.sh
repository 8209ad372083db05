#!/usr/bin/env bash
# Recording one comparison of 10,000 three-source rows into the history database, against the
# sqlite3 tool running the same inserts in one transaction. Target: well under a second.
# Usage: bench/history.sh [rows]   (build first: scripts/setup.sh)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bench="${BUILD_DIR:-$root/build}/bench/bench_history"
rows="${1:-10000}"
work="$(mktemp -d "${TMPDIR:-/tmp}/twl_bench_history_XXXXXX")"
trap 'rm -rf "$work"' EXIT

ours_ms=$("$bench" "$work/ours.db" "$rows")

# The same rows as plain SQL, run by the sqlite3 tool on the same schema.
sqlite3 "$work/ours.db" .schema | grep -v sqlite_sequence > "$work/schema.sql"
{
  echo "PRAGMA journal_mode=WAL;"
  cat "$work/schema.sql"
  echo "INSERT INTO sessions(created_at, source_count) VALUES('2024-01-31 14:25:01', 3);"
  for s in 0 1 2; do
    echo "INSERT INTO session_sources VALUES(1, $s, '/bench/$s', '/bench/$s', 0);"
  done
  echo "BEGIN;"
  awk -v rows="$rows" 'BEGIN {
    for (i = 0; i < rows; i++) {
      path = sprintf("dir%d/file%d.txt", int(i / 100), i)
      status = (i % 3) ? "Identical" : "Different sizes"
      printf "INSERT INTO results VALUES(%d, 1, \x27%s\x27, \x27%s\x27, 0, 0);\n", i + 1, path, status
      for (s = 0; s < 3; s++) {
        if ((i + s) % 7 != 0)
          printf "INSERT INTO file_instances VALUES(%d, %d, 1, %d, \x27/bench/%d/%s\x27, \x272024-01-31 14:25:01\x27, NULL);\n", i + 1, s, 1000 + i, s, path
        else
          printf "INSERT INTO file_instances VALUES(%d, %d, 0, NULL, NULL, \x272024-01-31 14:25:01\x27, NULL);\n", i + 1, s
      }
    }
  }'
  echo "COMMIT;"
} > "$work/inserts.sql"
start=$(date +%s%N)
sqlite3 "$work/theirs.db" < "$work/inserts.sql" > /dev/null
theirs_ms=$(( ($(date +%s%N) - start) / 1000000 ))

ours_rows=$(sqlite3 "$work/ours.db" "select count(*) from results")
theirs_rows=$(sqlite3 "$work/theirs.db" "select count(*) from results")
[ "$ours_rows" = "$rows" ] && [ "$theirs_rows" = "$rows" ] || { echo "row counts differ: $ours_rows $theirs_rows" >&2; exit 1; }
awk -v ours="$ours_ms" -v theirs="$theirs_ms" -v rows="$rows" 'BEGIN {
  printf "history: %d rows recorded in %.1f ms (sqlite3 tool: %d ms), ratio %.2f\n", rows, ours, theirs, ours / (theirs > 0 ? theirs : 1)
}'
