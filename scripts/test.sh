#!/usr/bin/env bash
# Sets up and builds (scripts/setup.sh), then runs every test. Exits non-zero on any failure.
# Extra arguments go to ctest (for example: -L foundation).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh" "$build"
jobs="${JOBS:-$(nproc)}"
ctest --test-dir "$build" --output-on-failure --timeout 600 -j "$jobs" "$@"
