#!/usr/bin/env bash
# Runs a window test program: listing its tests needs no display; every test case runs under a
# virtual X server of its own, in the C locale, with the per-user folders in a scratch folder
# that is removed afterwards. ctest puts this script in front of every window test.
set -uo pipefail
for arg in "$@"; do
  if [ "$arg" = "--gtest_list_tests" ]; then exec "$@"; fi
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/twl_guitest.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/config" "$scratch/data" "$scratch/cache" "$scratch/tmp"
mkdir -m 0700 "$scratch/runtime"

unset DISPLAY WAYLAND_DISPLAY LANG LC_ALL LANGUAGE
export NO_AT_BRIDGE=1 GDK_BACKEND=x11 GSETTINGS_BACKEND=memory
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"
export XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime" TMPDIR="$scratch/tmp"

"$(dirname "${BASH_SOURCE[0]}")/with_xvfb.sh" "$@"
