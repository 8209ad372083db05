"""A loopback S3 endpoint that checks AWS Signature Version 4 (header form) as AWS documents it.

Usage: sigv4_fake_server.py PORT_FILE CERT KEY ACCESS_KEY_ID SECRET_KEY REGION BUCKET
Listens on 127.0.0.1 over TLS (a free port, written to PORT_FILE). Every request must carry a
valid signature for the one key pair, else 403 with the S3 error code (InvalidAccessKeyId,
SignatureDoesNotMatch, RequestTimeTooSkewed, ...). The bucket is taken from the Host header
(<bucket>.s3.<region>.localhost[:port]) and holds the fixed OBJECTS below:
  GET /?list-type=2&prefix=P[&continuation-token=T]   ListObjectsV2, two keys per page
  GET /<key>                                          the object's bytes
"""
import datetime
import hashlib
import hmac
import sys
import urllib.parse
from xml.sax.saxutils import escape

from loopback_server import LoopbackHandler, http_server, serve

OBJECTS = {
    "docs/readme.txt": b"read me\n",
    "docs/a b+c&d (1).txt": b"spaces, plus, ampersand and brackets\n",
    "docs/\u00fcn\u00efcode.txt": "\u00fc\n".encode("utf-8"),
    "docs/sub/": b"",
    "docs/sub/x~y=z.bin": bytes(range(256)) * 4,
    "other/outside.txt": b"not below docs\n",
    # Keys of a hostile bucket: only hostile/ok.txt is a plain path below "hostile/".
    "hostile/ok.txt": b"fine\n",
    "hostile/../../x": b"parent\n",
    "hostile//abs/y": b"rooted\n",
    "hostile/sub/../../../z": b"deeper parent\n",
    "hostile/a//b": b"empty component\n",
    "hostile/./c": b"dot component\n",
    "hostile/..\\w": b"backslash parent\n",
}
PAGE_SIZE = 2
MAX_SKEW = datetime.timedelta(minutes=15)


def uri_encode(text, keep_slash=False):
    safe = "-._~" + ("/" if keep_slash else "")
    return urllib.parse.quote(text, safe=safe)


def sign(key, text):
    return hmac.new(key, text.encode("utf-8"), hashlib.sha256).digest()


class Handler(LoopbackHandler):
    def send_body(self, status, body, content_type="application/xml"):
        self.send_whole(status, body, [("Content-Type", content_type)])

    def error(self, status, code):
        body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Error><Code>%s</Code></Error>" % code
        self.send_body(status, body.encode())

    def verify_signature(self, path, query_pairs):
        """None when the request is signed right, else (status, error code)."""
        config = self.server.config
        auth = self.headers.get("Authorization", "")
        algorithm, _, rest = auth.partition(" ")
        if algorithm != "AWS4-HMAC-SHA256":
            return 403, "AccessDenied"
        fields = {}
        for part in rest.split(","):
            name, _, value = part.strip().partition("=")
            fields[name] = value
        try:
            access_key, date, region, service, terminator = fields["Credential"].split("/")
            signed_headers = fields["SignedHeaders"].split(";")
            signature = fields["Signature"]
        except (KeyError, ValueError):
            return 400, "AuthorizationHeaderMalformed"
        if access_key != config["access_key"]:
            return 403, "InvalidAccessKeyId"
        if region != config["region"] or service != "s3" or terminator != "aws4_request":
            return 400, "AuthorizationHeaderMalformed"
        if "host" not in signed_headers or "x-amz-date" not in signed_headers:
            return 403, "AccessDenied"
        amz_date = self.headers.get("x-amz-date", "")
        try:
            when = datetime.datetime.strptime(amz_date, "%Y%m%dT%H%M%SZ").replace(tzinfo=datetime.timezone.utc)
        except ValueError:
            return 403, "AccessDenied"
        if abs(datetime.datetime.now(datetime.timezone.utc) - when) > MAX_SKEW:
            return 403, "RequestTimeTooSkewed"
        if date != amz_date[:8]:
            return 403, "SignatureDoesNotMatch"
        payload_hash = self.headers.get("x-amz-content-sha256", "")
        if payload_hash != hashlib.sha256(b"").hexdigest():
            return 400, "XAmzContentSHA256Mismatch"

        canonical_uri = uri_encode(path, keep_slash=True)
        canonical_query = "&".join(
            "%s=%s" % (uri_encode(name), uri_encode(value)) for name, value in sorted(query_pairs))
        canonical_headers = ""
        for name in signed_headers:
            value = self.headers.get(name)
            if value is None:
                return 403, "AccessDenied"
            canonical_headers += "%s:%s\n" % (name.lower(), " ".join(value.split()))
        canonical_request = "\n".join([self.command, canonical_uri, canonical_query, canonical_headers,
                                       ";".join(signed_headers), payload_hash])
        scope = "/".join([date, region, "s3", "aws4_request"])
        string_to_sign = "\n".join(["AWS4-HMAC-SHA256", amz_date, scope,
                                    hashlib.sha256(canonical_request.encode("utf-8")).hexdigest()])
        key = ("AWS4" + config["secret_key"]).encode("utf-8")
        for part in (date, region, "s3", "aws4_request"):
            key = sign(key, part)
        expected = hmac.new(key, string_to_sign.encode("utf-8"), hashlib.sha256).hexdigest()
        if not hmac.compare_digest(expected, signature):
            return 403, "SignatureDoesNotMatch"
        return None

    def list_objects(self, query):
        prefix = query.get("prefix", "")
        keys = sorted(k for k in OBJECTS if k.startswith(prefix))
        start = int(self.server.tokens.get(query.get("continuation-token", ""), 0))
        page = keys[start:start + PAGE_SIZE]
        truncated = start + PAGE_SIZE < len(keys)
        body = ["<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                "<ListBucketResult xmlns=\"http://s3.amazonaws.com/doc/2006-03-01/\">",
                "<Prefix>%s</Prefix><KeyCount>%d</KeyCount>" % (escape(prefix), len(page)),
                "<IsTruncated>%s</IsTruncated>" % ("true" if truncated else "false")]
        for key in page:
            body.append("<Contents><Key>%s</Key><Size>%d</Size></Contents>" % (escape(key), len(OBJECTS[key])))
        if truncated:
            token = "page+%d/=&" % (start + PAGE_SIZE)  # bytes that must be encoded in the next request
            self.server.tokens[token] = start + PAGE_SIZE
            body.append("<NextContinuationToken>%s</NextContinuationToken>" % escape(token))
        body.append("</ListBucketResult>")
        self.send_body(200, "".join(body).encode("utf-8"))

    def do_GET(self):
        raw_path, _, raw_query = self.path.partition("?")
        path = urllib.parse.unquote(raw_path, errors="strict")
        query_pairs = urllib.parse.parse_qsl(raw_query, keep_blank_values=True)
        failure = self.verify_signature(path, query_pairs)
        if failure:
            self.error(*failure)
            return
        host = self.headers.get("Host", "").split(":")[0]
        if host != "%s.s3.%s.localhost" % (self.server.config["bucket"], self.server.config["region"]):
            self.error(404, "NoSuchBucket")
            return
        query = dict(query_pairs)
        if path == "/" and query.get("list-type") == "2":
            self.list_objects(query)
        elif path[1:] in OBJECTS:
            self.send_body(200, OBJECTS[path[1:]], "application/octet-stream")
        else:
            self.error(404, "NoSuchKey")


def main():
    port_file, cert, key, access_key, secret_key, region, bucket = sys.argv[1:8]
    server = http_server(Handler, cert, key)
    server.config = {"access_key": access_key, "secret_key": secret_key, "region": region, "bucket": bucket}
    server.tokens = {}
    serve(server, port_file)


if __name__ == "__main__":
    main()
