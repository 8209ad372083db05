"""A loopback HTTP(S) server that misbehaves on purpose, for the tests of remote limits.

  hostile_http_server.py PORT_FILE [CERT KEY]

Routes:
  /fanout/...      PROPFIND: 207 naming itself and the collections a/ and b/ below it, forever
  /escape/         PROPFIND: the file ok.txt and hrefs outside the share (dot segments, another
                   path, another host, an encoded slash); GET of any path: "escaped"
  /bigdav/N        PROPFIND: a well-formed 207 answer of about N bytes
  /bytes/N         GET: N bytes
  /drip            200 with Content-Length 100000000, then 4 bytes per second
  /steady          200 with Content-Length 100000000, then 4 KiB per second
  /?list-type=2    an S3 ListObjectsV2 page with the keys pre/good.txt and other/EVIL
  /pre/good.txt    "good"; /other/EVIL: "evil"
"""
import os
import sys
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from loopback_server import LoopbackHandler, http_server, serve

FOLDER = "<d:propstat><d:prop><d:resourcetype><d:collection/></d:resourcetype></d:prop></d:propstat>"
FILE = "<d:propstat><d:prop><d:getcontentlength>%d</d:getcontentlength></d:prop></d:propstat>"


def multistatus(responses):
    body = '<?xml version="1.0"?><d:multistatus xmlns:d="DAV:">'
    body += "".join("<d:response><d:href>%s</d:href>%s</d:response>" % item for item in responses)
    return (body + "</d:multistatus>").encode()


class Handler(LoopbackHandler):
    def handle_any(self):
        url = urllib.parse.urlsplit(self.path)
        parts = url.path.strip("/").split("/")
        length = int(self.headers.get("Content-Length", "0"))
        if length:
            self.rfile.read(length)
        if "list-type=2" in url.query:
            keys = [("pre/good.txt", 4), ("other/EVIL", 4)]
            body = "<ListBucketResult><IsTruncated>false</IsTruncated>"
            body += "".join("<Contents><Key>%s</Key><Size>%d</Size></Contents>" % key for key in keys)
            self.send_whole(200, (body + "</ListBucketResult>").encode())
        elif url.path == "/pre/good.txt":
            self.send_whole(200, b"good")
        elif url.path == "/other/EVIL":
            self.send_whole(200, b"evil")
        elif parts[0] == "fanout" and self.command == "PROPFIND":
            here = url.path if url.path.endswith("/") else url.path + "/"
            self.send_whole(207, multistatus([(here, FOLDER), (here + "a/", FOLDER), (here + "b/", FOLDER)]))
        elif parts[0] == "escape" and self.command == "PROPFIND":
            host = self.headers.get("Host")
            self.send_whole(207, multistatus([
                ("/escape/", FOLDER),
                ("/escape/ok.txt", FILE % 2),
                ("/escape/../../EVIL", FILE % 7),
                ("/escape/sub/%2e%2e/%2e%2e/EVIL2", FILE % 7),
                ("/EVIL3", FILE % 7),
                ("http://evil.invalid/escape/EVIL4", FILE % 7),
                ("http://%s/escape/full.txt" % host, FILE % 4),
                ("/escape/a%2fb", FILE % 7),
                ("/", FOLDER),
                ("/escape/", FOLDER),
            ]))
        elif parts[0] == "bytes":
            self.send_whole(200, b"x" * int(parts[1]))
        elif parts[0] == "escape":
            self.send_whole(200, b"escaped")
        elif parts[0] == "bigdav" and self.command == "PROPFIND":
            pad = "<!--" + "x" * int(parts[1]) + "-->"
            self.send_whole(207, multistatus([(url.path, FOLDER)]).replace(b"?>", b"?>" + pad.encode(), 1))
        elif parts[0] in ("drip", "steady"):
            self.send_response(200)
            self.send_header("Content-Length", "100000000")
            self.end_headers()
            chunk, pause = (b"x", 0.25) if parts[0] == "drip" else (b"x" * 1024, 0.25)
            try:
                while True:
                    self.wfile.write(chunk)
                    self.wfile.flush()
                    time.sleep(pause)
            except OSError:
                pass
        else:
            self.send_whole(404, b"no such route")

    do_GET = do_POST = do_PUT = do_PROPFIND = handle_any


def main():
    cert, key = sys.argv[2:4] if len(sys.argv) > 3 else (None, None)
    serve(http_server(Handler, cert, key), sys.argv[1])


if __name__ == "__main__":
    main()
