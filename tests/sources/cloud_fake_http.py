"""What the loopback cloud fakes share: the command line and the server, replies, the
request log and the test hooks, and path lookup that ignores letter case.

A fake is started as SCRIPT PORT_FILE ROOT TOKEN PAGE_SIZE: it serves the tree under ROOT
(SERVICE.root), accepts the one TOKEN (SERVICE.token) and lists PAGE_SIZE entries a page
(SERVICE.page_size).

Test hooks, answered without authorization and never logged:
  GET /control?<name>=0|1&...   sets MODE[name] (how the fake writes its JSON)
  GET /log                      the recorded requests, one JSON object per line
"""
import json
import os
import sys
import threading
import types
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from loopback_server import LoopbackHandler, http_server, serve

SERVICE = types.SimpleNamespace(root=None, token=None, page_size=2)
MODE = {"ascii": False, "spaced": False}
LOG = []
LOCK = threading.Lock()


def record(entry):
    with LOCK:
        LOG.append(entry)


def dumps(value):
    """JSON as MODE asks: non-ASCII raw or \\u-escaped, with or without blanks."""
    separators = (", ", ": ") if MODE["spaced"] else (",", ":")
    return json.dumps(value, ensure_ascii=MODE["ascii"], separators=separators).encode("utf-8")


def find(root, path):
    """The local path below root of a service path, each component matched without regard to case."""
    local = root
    for part in [p for p in path.split("/") if p]:
        match = [n for n in os.listdir(local) if n.lower() == part.lower()] if os.path.isdir(local) else []
        if not match:
            return None
        local = os.path.join(local, match[0])
    return local


class FakeHandler(LoopbackHandler):
    def reply(self, status, body, content_type="application/json", extra=()):
        self.send_whole(status, body, [("Content-Type", content_type), *extra])

    def test_hook(self):
        """Answers /control and /log; False for every other request."""
        url = urllib.parse.urlsplit(self.path)
        if url.path == "/control":
            for key, value in urllib.parse.parse_qs(url.query).items():
                MODE[key] = value[0] == "1"
            self.reply(200, b"{}")
        elif url.path == "/log":
            with LOCK:
                text = "".join(json.dumps(entry) + "\n" for entry in LOG)
            self.reply(200, text.encode("utf-8"), "text/plain")
        else:
            return False
        return True


def main(handler):
    """Reads the command line into SERVICE and serves handler."""
    port_file, SERVICE.root, SERVICE.token, page_size = sys.argv[1:5]
    SERVICE.page_size = int(page_size)
    serve(http_server(handler), port_file)
