"""Loopback fake of the Dropbox API v2 for the Dropbox source tests, after the public HTTP
documentation (developers/documentation/http/documentation):

  POST /2/files/list_folder            RPC: JSON body {"path", "recursive", "limit"}
  POST /2/files/list_folder/continue   RPC: JSON body {"cursor"}
  POST /2/files/download               content download: the argument {"path"} is JSON in
                                       the Dropbox-API-Arg header (ASCII only, other
                                       characters escaped as \\uXXXX); no body, and no
                                       Content-Type but text/plain or application/octet-stream

RPC calls need "Content-Type: application/json". Every call needs
"Authorization: Bearer TOKEN" (else 401). Paths are case-insensitive; listings give
"path_lower" and "path_display". A missing path is a 409 with error_summary
"path/not_found/...".

Usage: dropbox_fake_server.py PORT_FILE ROOT TOKEN PAGE_SIZE
The account's files are the tree under ROOT, read afresh on every call. Every POST is
logged; the test hooks are those of cloud_fake_http (MODE "ascii" and "spaced").
"""
import json
import os
import time

from cloud_fake_http import SERVICE, FakeHandler, dumps, find, main, record


def metadata(local):
    shown = "/" + os.path.relpath(local, SERVICE.root).replace(os.sep, "/")
    entry = {"name": os.path.basename(local), "path_lower": shown.lower(), "path_display": shown,
             "id": "id:" + shown.encode("utf-8").hex()}
    if os.path.isdir(local):
        entry[".tag"] = "folder"
    else:
        entry.update({".tag": "file", "size": os.path.getsize(local), "rev": "0123456789abcdef",
                      "content_hash": "0" * 64, "client_modified": "2020-01-01T00:00:00Z"})
    return entry


def all_entries(local):
    entries = [] if local == SERVICE.root else [metadata(local)]
    for folder, dirs, files in os.walk(local):
        dirs.sort()
        for name in dirs + sorted(files):
            entries.append(metadata(os.path.join(folder, name)))
    # A deleted entry, as the service reports removed files.
    entries.append({".tag": "deleted", "name": "gone.txt", "path_lower": "/gone.txt", "path_display": "/gone.txt"})
    return entries


def make_cursor(path, offset):
    # Quotes and a backslash make sure the client escapes the cursor it sends back.
    return 'c"\\' + json.dumps([path, offset])


def page(path, offset):
    local = find(SERVICE.root, path)
    if local is None or not os.path.isdir(local):
        return None
    entries = all_entries(local)
    end = offset + SERVICE.page_size
    return {"entries": entries[offset:end], "cursor": make_cursor(path, end), "has_more": end < len(entries)}


class Handler(FakeHandler):
    def error(self, status, summary):
        self.reply(status, dumps({"error_summary": summary, "error": {".tag": summary.split("/")[0]}}))

    def do_GET(self):
        if not self.test_hook():
            self.reply(404, b"no such route", "text/plain")

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length) if length else b""
        arg = self.headers.get("Dropbox-API-Arg")
        content_type = self.headers.get("Content-Type")
        record({"path": self.path, "authorization": self.headers.get("Authorization"), "arg": arg,
                "content_type": content_type, "body": body.decode("utf-8", "replace")})
        if self.headers.get("Authorization") != "Bearer " + SERVICE.token:
            self.error(401, "invalid_access_token/")
        elif self.path == "/2/files/download":
            self.download(arg, content_type, body)
        elif content_type != "application/json":
            self.reply(400, b'Bad HTTP "Content-Type" header', "text/plain")
        else:
            self.rpc(body)

    def rpc(self, body):
        try:
            request = json.loads(body)
        except ValueError:
            self.reply(400, b"could not decode input as JSON", "text/plain")
            return
        if self.path == "/2/files/list_folder":
            if request.get("recursive") is not True or not 1 <= request.get("limit", 1) <= 2000:
                self.reply(400, b"bad arguments", "text/plain")
                return
            result = page(request["path"], 0)
        elif self.path == "/2/files/list_folder/continue":
            cursor = request.get("cursor", "")
            if not cursor.startswith('c"\\'):
                self.error(409, "reset/")
                return
            result = page(*json.loads(cursor[3:]))
        else:
            self.reply(404, b"no such endpoint", "text/plain")
            return
        if result is None:
            self.error(409, "path/not_found/")
        else:
            self.reply(200, dumps(result))

    def download(self, arg, content_type, body):
        if content_type and content_type.split(";")[0] not in ("text/plain", "application/octet-stream"):
            self.reply(400, ('Error in call to API function "files/download": Bad HTTP "Content-Type" header: "%s"'
                             % content_type).encode("utf-8"), "text/plain")
            return
        if arg is None or any(ord(c) > 0x7E for c in arg) or body:
            self.reply(400, b"Dropbox-API-Arg missing or not ASCII, or a body was sent", "text/plain")
            return
        local = find(SERVICE.root, json.loads(arg)["path"])
        if local is None or not os.path.isfile(local):
            self.error(409, "path/not_found/")
            return
        time.sleep(0.02)  # lets downloads on several threads overlap
        with open(local, "rb") as source:
            content = source.read()
        result = json.dumps(metadata(local), ensure_ascii=True)
        self.reply(200, content, "application/octet-stream", [("Dropbox-API-Result", result)])


if __name__ == "__main__":
    main(Handler)
