"""A web page that answers slowly, for the smart-alignment budget tests.

Usage: slow_page_server.py PORT_FILE DELAY_SECONDS
Listens on 127.0.0.1 (a free port, written whole to PORT_FILE). /slow/ answers after
DELAY_SECONDS with a page that links d/e/f.txt; /slow/d/e/f.txt is "same\\n" at once.
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from loopback_server import LoopbackHandler, http_server, serve

DELAY = float(sys.argv[2])


class Handler(LoopbackHandler):
    def do_GET(self):
        if self.path == "/slow/":
            time.sleep(DELAY)
            self.send_whole(200, b'<html><body><a href="d/e/f.txt">f</a></body></html>',
                            [("Content-Type", "text/html")])
        elif self.path == "/slow/d/e/f.txt":
            self.send_whole(200, b"same\n")
        else:
            self.send_whole(404, b"no such page")


if __name__ == "__main__":
    serve(http_server(Handler), sys.argv[1])
