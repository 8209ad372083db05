#!/bin/sh
# Writes the home screen's sample sessions into folder $1: "Project 01" to "Project 25", each
# written a minute after the one before (so 25 is the newest), where 10 and 20 are pinned,
# 15 is not JSON, 21 is named "PINNED notes" without being pinned, 22 has no counts, no
# sources and no last access, and 24 has long source paths and no counts; and
# "autosave.session", written after all of them.
set -eu
folder=$1
mkdir -p "$folder"

# session NAME PINNED SOURCES [STATS]: the JSON text of a session.
session() {
  printf '{\n  "name": "%s",\n' "$1"
  [ -n "$3" ] && printf '  "sources": [\n%s\n  ],\n' "$3"
  [ -n "${4:-}" ] && printf '  "stats": {\n%s\n  },\n' "$4"
  printf '  "pinned": %s\n}\n' "$2"
}

for i in $(seq -w 1 25); do
  n=${i#0}
  name="Project $i"
  pinned=false
  sources="    { \"path\": \"/srv/left-$i\", \"type\": \"local\" },
    { \"path\": \"/srv/right-$i\", \"type\": \"local\" }"
  stats="    \"totalFiles\": $((10 + n)), \"identical\": 7, \"different\": 2, \"orphans\": 1,
    \"lastAccessed\": \"2024-05-02 09:$i:00\""
  case $i in
    10|20) pinned=true ;;
    21) name="PINNED notes" ;;
    22) sources= stats= ;;
    24) stats=
        sources="    { \"path\": \"https://github.com/example-organisation/a-rather-long-repository-name/tree/main\" },
    { \"path\": \"/home/someone/projects/checkouts/a-rather-long-repository-name\" }" ;;
  esac
  file="$folder/$name.session"
  if [ "$i" = 15 ]; then
    printf '{ "name": "Project 15", "sources": [' >"$file"
  else
    session "$name" "$pinned" "$sources" "$stats" >"$file"
  fi
  touch -d "2024-03-01 10:$i:00" "$file"
done
printf '{ "name": "Auto-save" }\n' >"$folder/autosave.session"
touch -d "2024-03-01 11:00:00" "$folder/autosave.session"
