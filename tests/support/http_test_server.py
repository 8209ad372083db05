"""Loopback HTTP(S) server for the HTTP client tests.

Usage: http_test_server.py PORT_FILE [CERT KEY]
Listens on 127.0.0.1 (a free port, written to PORT_FILE) and answers:
  /status/<code>        that status, body "status <code>"
  /bytes/<n>            n bytes, byte i being i % 256
  /echo                 the request line, the header lines as received, a blank line, the body
  /redirect?to=<url>    302 to <url>
  /loop/<k>             302 to /loop/<k+1>, without end
  /slow/<seconds>       1024 bytes a second for that many seconds
  /cut                  announces 1000 bytes, sends 10, closes the connection
  /davloop/...          PROPFIND: 207 naming itself, the collection deeper/ and the file f.txt
                        (3 bytes) below it, without end; other methods: "abc"
"""
import os
import ssl
import sys
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send_body(self, status, body, extra_headers=()):
        self.send_response(status)
        for name, value in extra_headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def handle_any(self):
        url = urllib.parse.urlsplit(self.path)
        parts = url.path.strip("/").split("/")
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length) if length else b""
        if parts[0] == "status":
            code = int(parts[1])
            self.send_body(code, ("status %d" % code).encode())
        elif parts[0] == "bytes":
            self.send_body(200, bytes(i % 256 for i in range(int(parts[1]))))
        elif parts[0] == "echo":
            head = self.requestline + "\n" + "".join("%s: %s\n" % item for item in self.headers.items())
            self.send_body(200, head.encode("latin-1") + b"\n" + body)
        elif parts[0] == "redirect":
            target = urllib.parse.parse_qs(url.query)["to"][0]
            self.send_body(302, b"moved", [("Location", target)])
        elif parts[0] == "loop":
            self.send_body(302, b"again", [("Location", "/loop/%d" % (int(parts[1]) + 1))])
        elif parts[0] == "slow":
            seconds = int(parts[1])
            self.send_response(200)
            self.send_header("Content-Length", str(seconds * 1024))
            self.end_headers()
            for _ in range(seconds):
                self.wfile.write(b"s" * 1024)
                self.wfile.flush()
                time.sleep(1)
        elif parts[0] == "cut":
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.write(b"0123456789")
            self.wfile.flush()
            self.close_connection = True
        elif parts[0] == "davloop":
            if self.command != "PROPFIND":
                self.send_body(200, b"abc")
                return
            here = url.path if url.path.endswith("/") else url.path + "/"
            folder = "<d:propstat><d:prop><d:resourcetype><d:collection/></d:resourcetype></d:prop></d:propstat>"
            file = "<d:propstat><d:prop><d:getcontentlength>3</d:getcontentlength></d:prop></d:propstat>"
            body = ('<?xml version="1.0"?><d:multistatus xmlns:d="DAV:">'
                    "<d:response><d:href>%s</d:href>%s</d:response>"
                    "<d:response><d:href>%sdeeper/</d:href>%s</d:response>"
                    "<d:response><d:href>%sf.txt</d:href>%s</d:response></d:multistatus>") % (
                        here, folder, here, folder, here, file)
            self.send_body(207, body.encode())
        else:
            self.send_body(404, b"no such route")

    do_GET = do_POST = do_PUT = do_PROPFIND = handle_any


def main():
    port_file = sys.argv[1]
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if len(sys.argv) > 3:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(sys.argv[2], sys.argv[3])
        server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
    with open(port_file + ".tmp", "w") as out:
        out.write(str(server.server_address[1]))
    os.rename(port_file + ".tmp", port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
