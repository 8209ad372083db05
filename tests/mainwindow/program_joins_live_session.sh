#!/usr/bin/env bash
# Starts the windowed application, closes its main window (close_main_window.py) and checks that
# it was in the live session meanwhile: the broker it started from its own folder logged it as a
# participant, and ended once the window had left. Usage: program_joins_live_session.sh PROGRAM
# (under run_under_xvfb.sh, which gives it private per-user folders).
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mkdir -p "$XDG_CONFIG_HOME/Tarnwell"
printf '[Collab]\nBrokerIdleSeconds=1\n' > "$XDG_CONFIG_HOME/Tarnwell/settings.ini"

/usr/bin/python3 "$here/close_main_window.py" "$1" || exit $?

data="$XDG_DATA_HOME/Tarnwell"
for _ in $(seq 50); do
  [ -e "$data/collab_session.json" ] || break
  sleep 0.1
done
log="$(cat "$data/Tarnwell-Broker.log" 2>/dev/null)"
if ! grep -q "CollabBroker: Joined: participant 1 (GUI)" <<<"$log"; then
  echo "the window did not join the live session; the broker's log:"; echo "$log"; exit 1
fi
if [ -e "$data/collab_session.json" ]; then
  echo "the broker did not end after the window had left; its log:"; echo "$log"; exit 1
fi
