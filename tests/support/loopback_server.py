"""What the loopback test servers share: the port file that ScopedServerProcess waits for,
a threading HTTP(S) server on a free port of 127.0.0.1, and a quiet HTTP/1.1 handler.

Scripts outside tests/support put this folder on sys.path before importing it.
"""
import os
import ssl
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


def write_port_file(port_file, port):
    """Writes port to port_file whole (a temp file renamed over it), so a reader never sees part of it."""
    temp = port_file + ".tmp"
    with open(temp, "w") as out:
        out.write(str(port))
    os.replace(temp, port_file)


class LoopbackHttpServer(ThreadingHTTPServer):
    daemon_threads = True
    request_queue_size = 64  # the tests connect from many threads at once


def http_server(handler, cert=None, key=None):
    """A threading HTTP server on a free port of 127.0.0.1; with cert and key it speaks TLS."""
    server = LoopbackHttpServer(("127.0.0.1", 0), handler)
    if cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
    return server


def serve(server, port_file):
    """Writes the server's port to port_file, then serves until the process is stopped."""
    write_port_file(port_file, server.server_address[1])
    server.serve_forever()


class LoopbackHandler(BaseHTTPRequestHandler):
    """HTTP/1.1 without a log line for every request."""
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send_whole(self, status, body, headers=()):
        """A response with the headers given, in order, then Content-Length and the body."""
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
