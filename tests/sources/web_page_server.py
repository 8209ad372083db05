"""Serves a folder with python3's http.server for the web-page source tests.

Usage: web_page_server.py FOLDER PORT_FILE [CERT KEY]
Listens on 127.0.0.1 (a free port, written whole to PORT_FILE) until terminated; with CERT and
KEY it speaks https.
"""
import functools
import os
import sys
from http.server import SimpleHTTPRequestHandler

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from loopback_server import http_server, serve


class QuietHandler(SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def main():
    folder, port_file = sys.argv[1], sys.argv[2]
    cert, key = (sys.argv[3], sys.argv[4]) if len(sys.argv) > 4 else (None, None)
    serve(http_server(functools.partial(QuietHandler, directory=folder), cert, key), port_file)


if __name__ == "__main__":
    main()
