"""Loopback fake of the Microsoft Graph drive API for the OneDrive source tests, after the
public Graph v1.0 reference (driveItem get, list children, download content):

  GET /v1.0/me/drive/root                       the root driveItem
  GET /v1.0/me/drive/root:/<path>               the driveItem at a path (404 itemNotFound)
  GET /v1.0/me/drive/items/<id>/children        a page of children in "value", further pages
                                                by an absolute "@odata.nextLink"
  GET /v1.0/me/drive/root:/<path>:/content      302 to a pre-authenticated download URL

Folders carry a "folder" facet, files a "file" facet and "size". Every API call needs
"Authorization: Bearer TOKEN" (else 401). Path lookups ignore letter case.

Usage: onedrive_fake_server.py PORT_FILE ROOT TOKEN PAGE_SIZE
The drive's files are the tree under ROOT, read afresh on every call. A folder named
"trap-version" pages on with a nextLink under /v2.0 and one named "trap-userinfo" with a
nextLink whose authority holds user information; a client must follow neither. Every
request but the test hooks of cloud_fake_http (MODE "ascii") is logged.
"""
import os
import urllib.parse

from cloud_fake_http import SERVICE, FakeHandler, dumps, find, main, record


def item_id(local):
    # Personal OneDrive ids hold a '!'.
    relative = os.path.relpath(local, SERVICE.root)
    return "ID!" + ("root" if relative == "." else relative.encode("utf-8").hex())


def local_of(identifier):
    if not identifier.startswith("ID!"):
        return None
    if identifier == "ID!root":
        return SERVICE.root
    try:
        local = os.path.join(SERVICE.root, bytes.fromhex(identifier[3:]).decode("utf-8"))
    except ValueError:
        return None
    return local if os.path.exists(local) else None


def drive_item(local):
    item = {"id": item_id(local), "name": "root" if local == SERVICE.root else os.path.basename(local),
            "createdDateTime": "2020-01-01T00:00:00Z", "eTag": '"{00000000-0000-0000-0000-000000000000},1"'}
    if os.path.isdir(local):
        item["folder"] = {"childCount": len(os.listdir(local))}
        item["size"] = 0
    else:
        item["file"] = {"mimeType": "application/octet-stream", "hashes": {"quickXorHash": "AAAA"}}
        item["size"] = os.path.getsize(local)
    return item


class Handler(FakeHandler):
    def json(self, status, value):
        self.reply(status, dumps(value))

    def not_found(self):
        self.json(404, {"error": {"code": "itemNotFound", "message": "The resource could not be found."}})

    def do_GET(self):
        if self.test_hook():
            return
        record({"target": self.path, "host": self.headers.get("Host"),
                "authorization": self.headers.get("Authorization")})
        url = urllib.parse.urlsplit(self.path)
        if url.path.startswith("/download/"):
            self.download(urllib.parse.unquote(url.path[len("/download/"):]))
        elif self.headers.get("Authorization") != "Bearer " + SERVICE.token:
            self.json(401, {"error": {"code": "InvalidAuthenticationToken", "message": "Access token is empty."}})
        else:
            self.api(urllib.parse.unquote(url.path, errors="strict"), urllib.parse.parse_qs(url.query))

    def api(self, path, query):
        if path == "/v1.0/me/drive/root":
            self.json(200, drive_item(SERVICE.root))
        elif path.startswith("/v1.0/me/drive/root:/") and path.endswith(":/content"):
            local = find(SERVICE.root, path[len("/v1.0/me/drive/root:"):-len(":/content")])
            if local is None or not os.path.isfile(local):
                self.not_found()
            else:
                self.reply(302, b"", "text/plain", [("Location", "/download/" + item_id(local))])
        elif path.startswith("/v1.0/me/drive/root:/"):
            local = find(SERVICE.root, path[len("/v1.0/me/drive/root:"):])
            if local is None:
                self.not_found()
            else:
                self.json(200, drive_item(local))
        elif path.split("/")[1:5] in (["v1.0", "me", "drive", "items"], ["v2.0", "me", "drive", "items"]) \
                and path.endswith("/children"):
            self.children(path.split("/")[5], int(query.get("$skiptoken", ["0"])[0]))
        else:
            self.not_found()

    def download(self, identifier):
        local = local_of(identifier)
        if local is None or not os.path.isfile(local):
            self.not_found()
            return
        with open(local, "rb") as source:
            self.reply(200, source.read(), "application/octet-stream")

    def children(self, identifier, offset):
        local = local_of(identifier)
        if local is None or not os.path.isdir(local):
            self.not_found()
            return
        names = sorted(os.listdir(local))
        answer = {"@odata.context": "https://graph.microsoft.com/v1.0/$metadata#Collection(driveItem)",
                  "value": [drive_item(os.path.join(local, name)) for name in names[offset:offset + SERVICE.page_size]]}
        if offset + SERVICE.page_size < len(names):
            host = self.headers.get("Host")
            version, authority = "v1.0", host
            if os.path.basename(local) == "trap-version":
                version = "v2.0"
            elif os.path.basename(local) == "trap-userinfo":
                authority = host + "@" + host  # reads like the right host and port to a naive check
            answer["@odata.nextLink"] = "http://%s/%s/me/drive/items/%s/children?$skiptoken=%d" % (
                authority, version, urllib.parse.quote(identifier, safe="!"), offset + SERVICE.page_size)
        self.json(200, answer)


if __name__ == "__main__":
    main(Handler)
