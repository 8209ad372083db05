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
import sys
import time
import urllib.parse

from loopback_server import LoopbackHandler, http_server, serve


class Handler(LoopbackHandler):
    def handle_any(self):
        url = urllib.parse.urlsplit(self.path)
        parts = url.path.strip("/").split("/")
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length) if length else b""
        if parts[0] == "status":
            code = int(parts[1])
            self.send_whole(code, ("status %d" % code).encode())
        elif parts[0] == "bytes":
            self.send_whole(200, bytes(i % 256 for i in range(int(parts[1]))))
        elif parts[0] == "echo":
            head = self.requestline + "\n" + "".join("%s: %s\n" % item for item in self.headers.items())
            self.send_whole(200, head.encode("latin-1") + b"\n" + body)
        elif parts[0] == "redirect":
            target = urllib.parse.parse_qs(url.query)["to"][0]
            self.send_whole(302, b"moved", [("Location", target)])
        elif parts[0] == "loop":
            self.send_whole(302, b"again", [("Location", "/loop/%d" % (int(parts[1]) + 1))])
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
                self.send_whole(200, b"abc")
                return
            here = url.path if url.path.endswith("/") else url.path + "/"
            folder = "<d:propstat><d:prop><d:resourcetype><d:collection/></d:resourcetype></d:prop></d:propstat>"
            file = "<d:propstat><d:prop><d:getcontentlength>3</d:getcontentlength></d:prop></d:propstat>"
            body = ('<?xml version="1.0"?><d:multistatus xmlns:d="DAV:">'
                    "<d:response><d:href>%s</d:href>%s</d:response>"
                    "<d:response><d:href>%sdeeper/</d:href>%s</d:response>"
                    "<d:response><d:href>%sf.txt</d:href>%s</d:response></d:multistatus>") % (
                        here, folder, here, folder, here, file)
            self.send_whole(207, body.encode())
        else:
            self.send_whole(404, b"no such route")

    do_GET = do_POST = do_PUT = do_PROPFIND = handle_any


def main():
    cert, key = sys.argv[2:4] if len(sys.argv) > 3 else (None, None)
    serve(http_server(Handler, cert, key), sys.argv[1])


if __name__ == "__main__":
    main()
