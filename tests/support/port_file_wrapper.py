"""Runs a server that cannot report its own port for ScopedServerProcess.

Usage: python3 port_file_wrapper.py PORT PORT_FILE LOG_FILE PROGRAM [ARGS...]
Starts PROGRAM with its output in LOG_FILE, waits until 127.0.0.1:PORT accepts connections,
then writes PORT to PORT_FILE. SIGTERM stops PROGRAM; the wrapper ends when PROGRAM does.
"""
import signal
import socket
import subprocess
import sys
import time

from loopback_server import write_port_file


def main():
    port, port_file, log_file = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    with open(log_file, "ab") as log:
        child = subprocess.Popen(sys.argv[4:], stdout=log, stderr=subprocess.STDOUT)
    signal.signal(signal.SIGTERM, lambda *_: child.terminate())
    deadline = time.monotonic() + 15
    while child.poll() is None and time.monotonic() < deadline:
        try:
            socket.create_connection(("127.0.0.1", port), timeout=1).close()
            break
        except OSError:
            time.sleep(0.02)
    if child.poll() is None:
        write_port_file(port_file, port)
    sys.exit(child.wait())


if __name__ == "__main__":
    main()
