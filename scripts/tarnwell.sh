#!/usr/bin/env bash
# Sets up and builds (scripts/setup.sh, its output on stderr), then runs tarnwell-cli with
# the given arguments, e.g.: scripts/tarnwell.sh compare dirA dirB
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh" "$build"
cli="$build/src/cli/tarnwell-cli"
if [ ! -x "$cli" ]; then
  echo "tarnwell-cli is not built yet" >&2
  exit 1
fi
exec "$cli" "$@"
