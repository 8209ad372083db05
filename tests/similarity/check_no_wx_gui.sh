#!/usr/bin/env bash
# Fails when a program needs one of wxWidgets' GUI libraries, the toolkit under them, the
# desktop's secret service (libsecret), GIO (the desktop bus), FFmpeg's media libraries or
# GStreamer.
# Usage: check_no_wx_gui.sh PROGRAM | BUILD-DIR
# With a build folder, checks the tarnwell-cli built in it, and exits 77 (skipped) when
# there is none yet.
set -euo pipefail
program=$1
if [ -d "$program" ]; then
  program=$(find "$program" -type f -name tarnwell-cli -perm -u+x -print -quit)
  if [ -z "$program" ]; then
    echo "tarnwell-cli is not built: nothing to check"
    exit 77
  fi
fi
needed=$(ldd "$program")
if gui=$(grep -E 'libwx_gtk|libwx_[a-z0-9]*_core|libgtk-|libgdk-|libX11|libsecret|libgio|libavformat|libavcodec|libgst' <<<"$needed"); then
  echo "$program links GUI libraries:"
  echo "$gui"
  exit 1
fi
echo "$program links no wx GUI library"
