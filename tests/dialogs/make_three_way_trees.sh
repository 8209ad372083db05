#!/bin/sh
# Builds BASE, OURS and THEIRS folder trees under $1 (base/, ours/, theirs/) with one case per
# kind of three-way difference, and expected/: what applying the merge with its automatic
# resolutions (conflicts left unresolved) writes.
set -eu
root=$1
mkdir -p "$root/base" "$root/ours" "$root/theirs" "$root/expected"
cd "$root"

put() {  # put <tree> <path> <text>
  mkdir -p "$(dirname "$1/$2")"
  printf '%s\n' "$3" > "$1/$2"
}

# All three equal: Use BASE.
for t in base ours theirs expected; do put $t identical.txt "same everywhere"; done
# Only THEIRS changed; then only OURS; then both the same way.
put base theirs_changed.txt "one";  put ours theirs_changed.txt "one";  put theirs theirs_changed.txt "two"
put expected theirs_changed.txt "two"
put base ours_changed.txt "one";    put ours ours_changed.txt "two";    put theirs ours_changed.txt "one"
put expected ours_changed.txt "two"
put base both_same.txt "one";       put ours both_same.txt "two";       put theirs both_same.txt "two"
put expected both_same.txt "two"
# Both changed the same line differently: a conflict, left unresolved and so not written.
printf 'a\nb\nc\n' > base/both_changed.txt
printf 'a\nours\nc\n' > ours/both_changed.txt
printf 'a\ntheirs\nc\n' > theirs/both_changed.txt
# Deletions of a file the other side left alone.
put base deleted_theirs.txt "kept"; put ours deleted_theirs.txt "kept"
put base deleted_ours.txt "kept";   put theirs deleted_ours.txt "kept"
put base deleted_both.txt "gone"
# Changed on one side, deleted on the other: a conflict, never a silent deletion.
put base modified_deleted.txt "one"; put ours modified_deleted.txt "two"
# Additions.
put ours added_same.txt "new";      put theirs added_same.txt "new";    put expected added_same.txt "new"
put ours added_diff.txt "ours";     put theirs added_diff.txt "theirs"
put ours sub/added_ours.txt "o";    put expected sub/added_ours.txt "o"
put theirs sub/deep/added_theirs.txt "t"; put expected sub/deep/added_theirs.txt "t"
# The same size, one byte apart.
printf 'abcd' > base/same_size.txt; printf 'abcd' > ours/same_size.txt; printf 'abce' > theirs/same_size.txt
printf 'abce' > expected/same_size.txt
# A file in OURS where THEIRS has a folder: the changed file is a conflict and THEIRS' file
# under the folder is written.
put base clash "v1"; put ours clash "v2"; put theirs clash/inner.txt "inner"
put expected clash/inner.txt "inner"
# Added as a file in OURS and as a folder in THEIRS: the file is written, the file under the
# folder cannot be, which is an error.
put ours clash2 "file"; put theirs clash2/inner.txt "inner"
put expected clash2 "file"
# No items: a FIFO and a broken link.
mkfifo base/pipe
ln -s missing-target theirs/broken-link
