#!/bin/sh
# Runs a program in a D-Bus session of its own with gnome-keyring's secrets daemon, its login
# keyring created and unlocked, in a scratch home that is removed afterwards. The program sees
# TARNWELL_TEST_KEYRING=1 when the daemon came up. Usage: with_unlocked_keyring.sh PROGRAM [ARGS...]
set -eu
scratch=$(mktemp -d "${TMPDIR:-/tmp}/twl_keyring.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" \
  XDG_RUNTIME_DIR="$scratch/run" TMPDIR="$scratch"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
status=0
dbus-run-session -- sh -c '
  printf %s test-keyring-password | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1 || true
  for attempt in 1 2 3 4 5 6 7 8 9 10; do  # the daemon takes its name on the bus a little later
    if dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.ListNames 2>/dev/null |
        grep -q "org.freedesktop.secrets"; then
      export TARNWELL_TEST_KEYRING=1
      break
    fi
    sleep 0.5
  done
  "$@"' keyring-session "$@" || status=$?
exit $status
