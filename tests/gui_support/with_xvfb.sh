#!/usr/bin/env bash
# Runs a command on a virtual X server of its own (1600x1000, or the size in TARNWELL_XVFB_SCREEN
# such as 1280x800x24) and stops the server afterwards. Xvfb picks a free display itself and
# names it on a descriptor once it accepts clients: choosing the number beforehand, as
# `xvfb-run -a` does, races with window tests starting beside it.
set -uo pipefail
log=$(mktemp "${TMPDIR:-/tmp}/twl_xvfb.XXXXXX") || exit 1
exec 3< <(Xvfb -displayfd 1 -screen 0 "${TARNWELL_XVFB_SCREEN:-1600x1000x24}" -nolisten tcp 2> "$log" & echo "pid $!")
read -r _ xvfb_pid <&3
trap 'kill "$xvfb_pid" 2> /dev/null; rm -f "$log"' EXIT
if ! read -r display <&3; then
  echo "Xvfb did not start:" >&2
  cat "$log" >&2
  exit 1
fi
DISPLAY=":$display" "$@"
