#!/usr/bin/python3
"""A stand-in for the collaboration broker, started by CollabSession in the ipc tests.

It serves a SOCK_SEQPACKET socket in the runtime folder ($XDG_RUNTIME_DIR/Tarnwell), announces
it in $XDG_DATA_HOME/Tarnwell/collab_session.json (written atomically, mode 0600), accepts
clients of this user only, answers every HELLO with WELCOME and relays every other message
to the other clients. Each received message is appended as one line to $FAKE_BROKER_LOG.
With FAKE_BROKER_SILENT=1 it writes no session file. It exits on SIGTERM or after 60 s (5 s when silent).
"""
import json
import os
import selectors
import signal
import socket
import struct
import sys
import time

MAX_LIFETIME_S = 60
SILENT_LIFETIME_S = 5


def runtime_folder():
    folder = os.path.join(os.environ["XDG_RUNTIME_DIR"], "Tarnwell")
    os.makedirs(folder, mode=0o700, exist_ok=True)
    return folder


def write_session_file(pipe):
    folder = os.path.join(os.environ["XDG_DATA_HOME"], "Tarnwell")
    os.makedirs(folder, mode=0o700, exist_ok=True)
    target = os.path.join(folder, "collab_session.json")
    temp = target + ".tmp%d" % os.getpid()
    fd = os.open(temp, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o600)
    with os.fdopen(fd, "w") as out:
        json.dump({"session_id": "fake-%d" % os.getpid(), "pipe_name": pipe, "broker_pid": os.getpid()}, out)
    os.rename(temp, target)


def peer_uid(conn):
    creds = conn.getsockopt(socket.SOL_SOCKET, socket.SO_PEERCRED, struct.calcsize("3i"))
    return struct.unpack("3i", creds)[1]


def log_message(data):
    path = os.environ.get("FAKE_BROKER_LOG")
    if path:
        with open(path, "ab") as out:
            out.write(data + b"\n")


def main():
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    pipe = os.path.join(runtime_folder(), "Tarnwell_Collab_%d" % os.getpid())
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET)
    listener.bind(pipe)
    listener.listen(8)
    silent = os.environ.get("FAKE_BROKER_SILENT") == "1"
    if not silent:
        write_session_file(pipe)
    clients = []
    selector = selectors.DefaultSelector()
    selector.register(listener, selectors.EVENT_READ)
    deadline = time.monotonic() + (SILENT_LIFETIME_S if silent else MAX_LIFETIME_S)
    try:
        while time.monotonic() < deadline:
            for key, _ in selector.select(timeout=1.0):
                if key.fileobj is listener:
                    conn, _ = listener.accept()
                    if peer_uid(conn) != os.geteuid():
                        conn.close()
                        continue
                    clients.append(conn)
                    selector.register(conn, selectors.EVENT_READ)
                    continue
                conn = key.fileobj
                data = conn.recv(1 << 20)
                if not data:
                    selector.unregister(conn)
                    clients.remove(conn)
                    conn.close()
                    continue
                log_message(data)
                if json.loads(data).get("type") == "HELLO":
                    conn.send(b'{"type":"WELCOME"}')
                    continue
                for other in clients:
                    if other is not conn:
                        other.send(data)
    finally:
        os.unlink(pipe)


if __name__ == "__main__":
    main()
