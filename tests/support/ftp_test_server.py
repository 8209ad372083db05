"""Loopback FTP or explicit FTPS server (pyftpdlib) for the FTP source tests.

Usage: /usr/bin/python3 ftp_test_server.py PORT_FILE ROOT USER PASSWORD [CERT KEY]
Serves ROOT read-only to USER on 127.0.0.1 (a free port, written to PORT_FILE). With CERT
and KEY, TLS is required on the control and the data connections (AUTH TLS, PROT P).
"""
import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer

from loopback_server import write_port_file


class DataHandler(TLS_DTPHandler):
    """Accepts the TLS handshake of a data connection before the transfer command, as curl
    and other clients send it; pyftpdlib 1.5 would drop the connection as idle."""

    def readable(self):
        return True if self._ssl_accepting else super().readable()


def main():
    port_file, root, user, password = sys.argv[1:5]
    logging.getLogger("pyftpdlib").addHandler(logging.NullHandler())
    logging.getLogger("pyftpdlib").setLevel(logging.WARNING)
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm="elr")
    if len(sys.argv) > 6:
        handler = TLS_FTPHandler
        handler.certfile = sys.argv[5]
        handler.keyfile = sys.argv[6]
        handler.tls_control_required = True
        handler.tls_data_required = True
        handler.dtp_handler = DataHandler
    else:
        handler = FTPHandler
    handler.authorizer = authorizer
    handler.auth_failed_timeout = 0
    server = FTPServer(("127.0.0.1", 0), handler)
    write_port_file(port_file, server.socket.getsockname()[1])
    server.serve_forever(handle_exit=False)


if __name__ == "__main__":
    main()
