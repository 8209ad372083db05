"""An issue tracker stand-in for the bug report tests.

Usage: bug_report_server.py PORT_FILE RECORD_FILE STATUS
Listens on 127.0.0.1 (a free port, written whole to PORT_FILE). Every POST is answered with
STATUS and appended to RECORD_FILE as one JSON line: the path, the request's headers (names in
lower case) and the body as text.
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from loopback_server import LoopbackHandler, http_server, serve

RECORD_FILE = sys.argv[2]
STATUS = int(sys.argv[3])


class Handler(LoopbackHandler):
    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        record = {
            "path": self.path,
            "headers": {name.lower(): value for name, value in self.headers.items()},
            "body": body.decode("utf-8", "replace"),
        }
        with open(RECORD_FILE, "a") as out:
            out.write(json.dumps(record) + "\n")
        self.send_whole(STATUS, b'{"html_url": "https://example.invalid/issues/1"}',
                        [("Content-Type", "application/json")])


if __name__ == "__main__":
    serve(http_server(Handler), sys.argv[1])
