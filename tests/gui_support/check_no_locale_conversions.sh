#!/usr/bin/env bash
# Fails when window code converts text through the locale: wxNO_IMPLICIT_WXSTRING_ENCODING rejects
# the implicit conversions at compile time, but not these explicit converters.
# Usage: check_no_locale_conversions.sh FOLDER...
set -uo pipefail
found=$(grep -rnE --include='*.h' --include='*.cpp' 'wxConv(Local|Libc|Current)' "$@" 2>/dev/null)
if [ -n "$found" ]; then
  echo "locale-dependent conversions:"
  echo "$found"
  exit 1
fi
echo "no locale-dependent conversion in $*"
