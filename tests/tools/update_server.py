"""An update host stand-in for the auto-updater tests.

Usage: update_server.py PORT_FILE ROOT RECORD_FILE CERT KEY
Serves the files of ROOT over HTTPS on 127.0.0.1 (a free port, written whole to PORT_FILE);
a missing file is a 404. The path of every request is appended to RECORD_FILE as a line.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from loopback_server import LoopbackHandler, http_server, serve

ROOT = sys.argv[2]
RECORD_FILE = sys.argv[3]


class Handler(LoopbackHandler):
    def do_GET(self):
        with open(RECORD_FILE, "a") as out:
            out.write(self.path + "\n")
        path = os.path.join(ROOT, os.path.basename(self.path))
        if not os.path.isfile(path):
            self.send_whole(404, b"not found")
            return
        with open(path, "rb") as source:
            self.send_whole(200, source.read(), [("Content-Type", "application/zip")])


if __name__ == "__main__":
    serve(http_server(Handler, sys.argv[4], sys.argv[5]), sys.argv[1])
