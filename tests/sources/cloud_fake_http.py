"""What the loopback cloud fakes share: a threading HTTP server on 127.0.0.1, replies, the
request log and the test hooks, and path lookup that ignores letter case.

Test hooks, answered without authorization:
  GET /control?<name>=0|1&...   sets MODE[name] (how the fake writes its JSON)
  GET /log                      the recorded requests, one JSON object per line
"""
import json
import os
import threading
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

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


class Server(ThreadingHTTPServer):
    daemon_threads = True
    request_queue_size = 64  # downloads arrive from many threads at once


class FakeHandler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def reply(self, status, body, content_type="application/json", extra=()):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        for name, value in extra:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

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


def serve(handler, port_file):
    """Listens on a free port of 127.0.0.1, writes it to port_file whole, and serves."""
    server = Server(("127.0.0.1", 0), handler)
    with open(port_file + ".tmp", "w") as out:
        out.write(str(server.server_address[1]))
    os.rename(port_file + ".tmp", port_file)
    server.serve_forever()
