#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang in build-fuzz/ and runs one of them.
# Not part of scripts/test.sh or .ci/run.
# Usage: scripts/fuzz.sh <target> [seconds] [libFuzzer args...]   e.g. scripts/fuzz.sh json_reader_fuzz 300
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
target="${1:?usage: scripts/fuzz.sh <target> [seconds]}"
seconds="${2:-300}"
shift $(( $# >= 2 ? 2 : 1 ))
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"

missing=()
for pkg in clang-14 libclang-rt-14-dev; do
  [ "$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)" = "installed" ] || missing+=("$pkg")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq >&2
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi

if [ ! -f "$build/build.ninja" ]; then
  CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTARNWELL_FUZZ=ON -DTARNWELL_BUILD_TESTS=OFF >&2
fi
cmake --build "$build" --target "$target" ${JOBS:+-j "$JOBS"} >&2
corpus="$build/corpus/$target"
mkdir -p "$corpus"
dict="$root/tests/fuzz/$target.dict"
dict_arg=()
[ -f "$dict" ] && dict_arg=(-dict="$dict")
exec "$build/tests/fuzz/$target" "${dict_arg[@]}" -max_total_time="$seconds" -max_len=65536 -timeout=10 "$corpus" "$@"
