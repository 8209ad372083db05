#!/usr/bin/env bash
# Installs the S3 test server (s3rver from npm, the versions pinned in s3rver/package-lock.json,
# every package checked against its integrity hash, no install scripts run) into DEST.
# Idempotent and safe to run from several test processes at once.
# Usage: install_s3rver.sh DEST
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
dest="$1"
mkdir -p "$dest"
exec 9>"$dest/.install.lock"
flock 9
stamp="$dest/.installed"
wanted="$(sha256sum "$here/s3rver/package-lock.json" | cut -d' ' -f1)"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ] && [ -f "$dest/node_modules/s3rver/package.json" ]; then
  exit 0
fi
cp "$here/s3rver/package.json" "$here/s3rver/package-lock.json" "$dest/"
(cd "$dest" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >&2)
echo "$wanted" > "$stamp"
