"""A loopback FTP server that misbehaves on purpose, for the tests of remote limits.

  hostile_ftp_server.py PORT_FILE MODE [BYTES]

MODE fanout: every folder lists the folders a and b and the file f.txt, without end.
MODE big:    every LIST answer is about BYTES bytes of file lines.
Any user and password are accepted; only passive mode (EPSV/PASV) is served.
"""
import os
import socket
import socketserver
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from loopback_server import write_port_file

MODE = sys.argv[2]
BIG_BYTES = int(sys.argv[3]) if len(sys.argv) > 3 else 0


def listing():
    if MODE == "fanout":
        lines = ["drwxr-xr-x 2 u g 0 Jan 01 2024 a", "drwxr-xr-x 2 u g 0 Jan 01 2024 b",
                 "-rw-r--r-- 1 u g 3 Jan 01 2024 f.txt"]
        return ("\r\n".join(lines) + "\r\n").encode()
    line = b"-rw-r--r-- 1 u g 3 Jan 01 2024 %08d.txt\r\n"
    return b"".join(line % i for i in range(BIG_BYTES // len(line % 0) + 1))


class Session(socketserver.StreamRequestHandler):
    def reply(self, text):
        self.wfile.write((text + "\r\n").encode())

    def handle(self):
        passive = None
        self.reply("220 hostile")
        for raw in self.rfile:
            command = raw.decode("latin-1").strip()
            verb = command.split(" ")[0].upper()
            if verb == "USER":
                self.reply("331 password")
            elif verb == "PASS":
                self.reply("230 in")
            elif verb == "PWD":
                self.reply('257 "/"')
            elif verb in ("CWD", "TYPE"):
                self.reply("250 ok" if verb == "CWD" else "200 ok")
            elif verb in ("EPSV", "PASV"):
                passive = socket.socket()
                passive.bind(("127.0.0.1", 0))
                passive.listen(1)
                port = passive.getsockname()[1]
                if verb == "EPSV":
                    self.reply("229 passive (|||%d|)" % port)
                else:
                    self.reply("227 passive (127,0,0,1,%d,%d)" % (port >> 8, port & 255))
            elif verb in ("LIST", "NLST") and passive:
                self.reply("150 here")
                data, _ = passive.accept()
                try:
                    data.sendall(listing())
                except OSError:
                    pass
                data.close()
                passive.close()
                passive = None
                self.reply("226 done")
            elif verb == "QUIT":
                self.reply("221 bye")
                return
            else:
                self.reply("502 not here")


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    server = Server(("127.0.0.1", 0), Session)
    write_port_file(sys.argv[1], server.server_address[1])
    server.serve_forever()


if __name__ == "__main__":
    main()
