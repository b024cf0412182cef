#!/usr/bin/env python3
"""A local FTP server for the transfer tests: one account on a folder, on
127.0.0.1 and a free port, which it prints as its first line."""
import argparse
import logging
import socket
import threading
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--cert", help="certificate and key (PEM): offer AUTH TLS")
    parser.add_argument("--no-mlsd", action="store_true", help="offer LIST only")
    parser.add_argument("--send-limit", type=int, default=0, help="bytes per second sent")
    parser.add_argument("--huge-listing", type=int, default=0, metavar="MB",
                        help="every listing is this many megabytes of made-up names")
    parser.add_argument("--hostile-pwd", action="store_true",
                        help="PWD names a directory holding a lone CR and a second command")
    parser.add_argument("--endless-greeting", action="store_true",
                        help="not an FTP server: greets with a line every 0.2 s, forever")
    args = parser.parse_args()
    if args.endless_greeting:
        endless_greeting()
        return
    logging.basicConfig(level=logging.DEBUG if __import__("os").environ.get("FTPDEBUG") else logging.ERROR)

    base = TLS_FTPHandler if args.cert else FTPHandler
    # A wrong login is answered at once: the tests try several on purpose,
    # and pyftpdlib's default 3 s pause after each is only time lost.
    attributes = {"auth_failed_timeout": 0}
    if args.cert:
        attributes["certfile"] = args.cert
        # Clients resume the control connection's TLS session on the data
        # connection (and servers may require it): the server context needs
        # a session id for that.
        def get_ssl_context(cls):
            if cls.ssl_context is None:
                context = TLS_FTPHandler.get_ssl_context.__func__(cls)
                context.set_session_id(b"kurumi-tests")
                cls.ssl_context = context
            return cls.ssl_context
        attributes["get_ssl_context"] = classmethod(get_ssl_context)

        # A client may open the data connection's TLS handshake before it
        # sends the transfer command; pyftpdlib would take that early data
        # for a hang-up and close the channel.
        from pyftpdlib.handlers import TLS_DTPHandler

        class EarlyHandshakeDTP(TLS_DTPHandler):
            def readable(self):
                if self._ssl_accepting:
                    return True
                return super().readable()

        attributes["dtp_handler"] = EarlyHandshakeDTP
    if args.huge_listing:
        from pyftpdlib.handlers import BufferedIteratorProducer

        def made_up(size):
            line = "-rw-r--r--   1 owner    group           1 Jan  1  2020 file%09d\r\n"
            for i in range(size // len(line % 0) + 1):
                yield (line % i).encode()

        def ftp_LIST(self, path):
            self.push_dtp_data(BufferedIteratorProducer(made_up(args.huge_listing << 20)), isproducer=True, cmd="LIST")
            return path

        attributes["ftp_LIST"] = ftp_LIST
        args.no_mlsd = True
    if args.hostile_pwd:
        def ftp_PWD(self, line):
            self.respond('257 "/a\rDELE victim" is the current directory.')

        attributes["ftp_PWD"] = ftp_PWD
    if args.no_mlsd:
        attributes["proto_cmds"] = {k: v for k, v in base.proto_cmds.items() if k not in ("MLSD", "MLST")}
    if args.send_limit:
        dtp = type("SlowDTP", (ThrottledDTPHandler,), {"write_limit": args.send_limit})
        if args.cert:
            dtp = type("SlowTlsDTP", (attributes["dtp_handler"], ThrottledDTPHandler), {"write_limit": args.send_limit})
        attributes["dtp_handler"] = dtp
    handler = type("Handler", (base,), attributes)
    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")
    handler.authorizer = authorizer

    server = FTPServer(("127.0.0.1", 0), handler)
    print(server.address[1], flush=True)
    server.serve_forever()


def endless_greeting():
    listener = socket.create_server(("127.0.0.1", 0))
    print(listener.getsockname()[1], flush=True)

    def greet(connection):
        try:
            while True:
                connection.sendall(b"220-still greeting\r\n")
                time.sleep(0.2)
        except OSError:
            connection.close()

    while True:
        connection, _ = listener.accept()
        threading.Thread(target=greet, args=(connection,), daemon=True).start()


if __name__ == "__main__":
    main()
