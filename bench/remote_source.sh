#!/usr/bin/env bash
# A folder compared with the same tree served on 127.0.0.1, content checked, against what a
# user would otherwise run to fetch it: `sftp -b` with `get -r` from OpenSSH's sshd, and
# `wget -r` from pyftpdlib. Prints the best wall time of three runs, the ratio, and the logins
# each of our runs made (counted in the servers' logs; the target is one per run).
# Ours runs twice: with "Remote/MaxConnections" 1 (one connection) and with the setting's
# value from MAX_CONNECTIONS (default 4: more connections open when the queued downloads
# pay for them).
# Targets (8 cores): one login per run; at most 1.5x sftp -b get -r.
# SFTP needs root (a test user is made with useradd and removed at exit).
# Usage: bench/remote_source.sh [build-dir] [tree] [files]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
tree="${2:-/usr/share/perl5}"
files="${3:-434}"
cmake --build "$build" --target bench_remote_source > /dev/null 2>&1 || { echo "build of bench_remote_source failed" >&2; exit 1; }
bench="$build/bench/bench_remote_source"
work="$(mktemp -d "${TMPDIR:-/tmp}/twl_bench_XXXXXX")"
chmod 755 "$work"
user=""
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
  wait 2> /dev/null || true
  [[ -n "$user" ]] && userdel -f "$user" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/served" "$work/home/.ssh" "$work/config" "$work/data" "$work/tmp"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" TMPDIR="$work/tmp"
(cd "$tree" && find . -type f | sort | sed -n "1,${files}p" | xargs -d '\n' cp --parents -t "$work/served")
chmod -R a+rX "$work/served"
cp -r "$work/served" "$work/local"
echo "cores $(nproc), load $(cut -d' ' -f1-3 /proc/loadavg), $(find "$work/served" -type f | wc -l) files, $(du -sk "$work/served" | cut -f1) KiB"
max_connections="${MAX_CONNECTIONS:-4}"
set_max_connections() { mkdir -p "$XDG_CONFIG_HOME/Tarnwell" && printf '[Remote]\nMaxConnections=%s\n' "$1" > "$XDG_CONFIG_HOME/Tarnwell/settings.ini"; }
password="Pw-$(od -An -tx1 -N12 /dev/urandom | tr -d ' \n')"

free_port() { /usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
wait_port() { for _ in $(seq 100); do (exec 3<> "/dev/tcp/127.0.0.1/$1") 2> /dev/null && return 0; sleep 0.1; done; return 1; }
best_of_three() {  # best wall seconds of three runs of the command
  local best=1e9 t
  for run in 1 2 3; do
    rm -rf "$work/cache" "$work/fetched" && mkdir -p "$work/cache" "$work/fetched"
    t=$(cd "$work/fetched" && /usr/bin/time -f %e -o "$work/time.txt" "$@" > /dev/null 2>&1; tail -n 1 "$work/time.txt")
    best=$(awk -v t="$t" -v b="$best" 'BEGIN { print (t < b) ? t : b }')
  done
  echo "$best"
}
report() {  # label ours tool tool-label logins runs
  awk -v l="$1" -v o="$2" -v t="$3" -v tl="$4" -v n="$5" -v r="$6" 'BEGIN {
    printf "%s: compare %.2fs  %s %.2fs  ratio %.2f | %d logins in %d runs\n", l, o, tl, t, o / t, n, r }'
}
# ours_and_report label tool-seconds tool-label count-logins command...: ours at each setting,
# the settings in turn within each of the three rounds (pyftpdlib slows a little from one run
# to the next, which would favour the setting measured first)
ours_and_report() {
  local label="$1" theirs="$2" tool="$3" count="$4" t before
  shift 4
  local -A best logins
  for run in 1 2 3; do
    for connections in 1 "$max_connections"; do
      set_max_connections "$connections"
      rm -rf "$work/cache" "$work/fetched" && mkdir -p "$work/cache" "$work/fetched"
      before=$($count)
      t=$(cd "$work/fetched" && /usr/bin/time -f %e -o "$work/time.txt" "$@" > /dev/null 2>&1; tail -n 1 "$work/time.txt")
      logins[$connections]=$(( ${logins[$connections]:-0} + $($count) - before ))
      best[$connections]=$(awk -v t="$t" -v b="${best[$connections]:-1e9}" 'BEGIN { print (t < b) ? t : b }')
    done
  done
  for connections in 1 "$max_connections"; do
    report "$label, MaxConnections $connections" "${best[$connections]}" "$theirs" "$tool" "${logins[$connections]}" 3
  done
}

# FTP: pyftpdlib, logins counted by the server script.
if /usr/bin/python3 -c 'import pyftpdlib' 2> /dev/null; then
  FTP_TEST_LOGIN_LOG="$work/ftp_logins.txt" /usr/bin/python3 "$root/tests/support/ftp_test_server.py" \
    "$work/ftp_port" "$work/served" tarnwell "$password" > /dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [[ -s "$work/ftp_port" ]] && break; sleep 0.1; done
  ftp_port=$(cat "$work/ftp_port")
  theirs=$(best_of_three wget -q -r -nH "ftp://tarnwell:$password@127.0.0.1:$ftp_port/")
  ftp_logins() { cat "$work/ftp_logins.txt" 2> /dev/null | wc -l; }
  ours_and_report "FTP (pyftpdlib)" "$theirs" "wget -r" ftp_logins \
    "$bench" ftp "$ftp_port" tarnwell "$password" / "$work/local" "$work/cache"
else
  echo "FTP: skipped (python3-pyftpdlib missing)"
fi

# SFTP: sshd with a user of its own; the client logs in by key, tarnwell by password.
if [[ $(id -u) -eq 0 && -x /usr/sbin/sshd ]]; then
  user="twlbench$$"
  useradd -M -d / -s /usr/sbin/nologin "$user"
  echo "$user:$password" | chpasswd
  mkdir -p /run/sshd "$work/keys" && chmod 755 /run/sshd "$work/keys"
  ssh-keygen -q -t ed25519 -N '' -f "$work/host_key"
  ssh-keygen -q -t ed25519 -N '' -f "$work/client_key"
  cp "$work/client_key.pub" "$work/keys/$user" && chmod 644 "$work/keys/$user"
  ssh_port=$(free_port)
  cat > "$work/sshd_config" <<EOF
Port $ssh_port
ListenAddress 127.0.0.1
HostKey $work/host_key
PidFile none
UsePAM no
PasswordAuthentication yes
KbdInteractiveAuthentication no
PubkeyAuthentication yes
AuthorizedKeysFile $work/keys/%u
StrictModes no
PermitRootLogin no
AllowUsers $user
Subsystem sftp internal-sftp
LogLevel VERBOSE
EOF
  /usr/sbin/sshd -D -e -f "$work/sshd_config" 2> "$work/sshd.log" &
  pids+=($!)
  wait_port "$ssh_port"
  echo "[127.0.0.1]:$ssh_port $(cut -d' ' -f1-2 "$work/host_key.pub")" > "$HOME/.ssh/known_hosts"
  echo "get -r $work/served" > "$work/batch"
  theirs=$(best_of_three sftp -q -b "$work/batch" -i "$work/client_key" -P "$ssh_port" \
    -o UserKnownHostsFile="$HOME/.ssh/known_hosts" "$user@127.0.0.1")
  sftp_logins() { grep -c "Accepted password for" "$work/sshd.log" || true; }
  ours_and_report "SFTP (sshd)" "$theirs" "sftp -b get -r" sftp_logins \
    "$bench" sftp "$ssh_port" "$user" "$password" "$work/served" "$work/local" "$work/cache"
else
  echo "SFTP: skipped (needs root and /usr/sbin/sshd)"
fi
