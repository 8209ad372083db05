"""Loopback FTP or explicit FTPS server (pyftpdlib) for the FTP source tests.

Usage: /usr/bin/python3 ftp_test_server.py PORT_FILE ROOT USER PASSWORD [CERT KEY]
Serves ROOT read-only to USER on 127.0.0.1 (a free port, written to PORT_FILE). With CERT
and KEY, TLS is required on the control and the data connections (AUTH TLS, PROT P).
With FTP_TEST_LOGIN_LOG set, each successful login appends a line "login" to that file;
with FTP_TEST_DROP_AT_RETR=N, the control connection is closed, once, when the N-th file
download (RETR) is asked for; with FTP_TEST_MAX_CONNECTIONS=N, a client already holding N
connections is turned away.
"""
import logging
import os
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


class Recording:
    """What the tests count and the one drop they ask for, shared by every session."""
    login_log = os.environ.get("FTP_TEST_LOGIN_LOG")
    drop_at = int(os.environ.get("FTP_TEST_DROP_AT_RETR", "0"))
    retrs = 0


def recording(base):
    class Handler(base):
        def on_login(self, username):
            if Recording.login_log:
                with open(Recording.login_log, "a") as log:
                    log.write("login\n")
            super().on_login(username)

        def ftp_RETR(self, file):
            Recording.retrs += 1
            if Recording.retrs == Recording.drop_at:
                self.close()
                return
            return super().ftp_RETR(file)

    return Handler


def main():
    port_file, root, user, password = sys.argv[1:5]
    logging.getLogger("pyftpdlib").addHandler(logging.NullHandler())
    logging.getLogger("pyftpdlib").setLevel(logging.WARNING)
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm="elr")
    if len(sys.argv) > 6:
        handler = recording(TLS_FTPHandler)
        handler.certfile = sys.argv[5]
        handler.keyfile = sys.argv[6]
        handler.tls_control_required = True
        handler.tls_data_required = True
        handler.dtp_handler = DataHandler
    else:
        handler = recording(FTPHandler)
    handler.authorizer = authorizer
    handler.auth_failed_timeout = 0
    server = FTPServer(("127.0.0.1", 0), handler)
    server.max_cons_per_ip = int(os.environ.get("FTP_TEST_MAX_CONNECTIONS", "0"))
    write_port_file(port_file, server.socket.getsockname()[1])
    server.serve_forever(handle_exit=False)


if __name__ == "__main__":
    main()
