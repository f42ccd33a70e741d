#!/usr/bin/python3
"""The FTP servers the publishing tests and benchmarks upload to.

A pyftpdlib server on 127.0.0.1 on a free port, serving ROOT to one user,
plain or with explicit TLS, and able to misbehave on purpose. It prints
"PORT <n>" on standard output once it listens, then serves until killed.

  ftp_server.py --root DIR [--port N] [--user NAME] [--password-env VAR]
                [--log FILE] [--tls none|offered|required --cert FILE]
                [--delay-ms N] [--refuse-stor NAME] [--drop-after N]
                [--stall COMMAND] [--slow-data-ms N] [--busy-after N]
                [--fail-after N [--fail-how close|reset|exit]]
  ftp_server.py --silent          accepts connections and never answers
  ftp_server.py --make-cert FILE  writes a self-signed certificate and exits

The password comes from an environment variable (TAVRIK_TEST_FTP_PASSWORD
unless told otherwise) so that it shows in no process list. The log file
gets one line per event, written before the client sees the reply that
follows it:
  LOGIN <user> TLS|PLAIN        a login, its control connection protected or not
  STOR <path> <bytes> TLS|PLAIN a file received whole, its data connection protected or not
  INCOMPLETE <path> <bytes>     a file whose data connection ended early
  FAIL <how>                    the failure --fail-after asked for, as it happens

Misbehaviour that a real server shows when it is overloaded or goes down:
  --slow-data-ms N  every read on a data connection waits N ms first
  --busy-after N    once N files arrived whole, every command is answered
                    421 and its control connection closed
  --fail-after N    once N bytes of file data arrived in all, the server
                    fails once, as --fail-how says: "close" closes the
                    control connection of that transfer without a reply,
                    "reset" resets its data connection and answers 426,
                    "exit" ends the whole server process at once
"""

import argparse
import logging
import os
import socket
import struct
import sys
import threading
import time
import warnings

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import ThreadedFTPServer

LOCK = threading.Lock()
# What has arrived since the server started, for --busy-after and --fail-after.
TOTALS = {"bytes": 0, "files": 0, "failed": False}


def make_certificate(path):
    """A self-signed certificate for 127.0.0.1 and localhost at PATH, its key at PATH.key."""
    from cryptography.hazmat.primitives.asymmetric import ec
    from OpenSSL import crypto
    warnings.simplefilter("ignore", DeprecationWarning)
    # An elliptic-curve key: made in an instant, unlike an RSA key.
    key = crypto.PKey.from_cryptography_key(ec.generate_private_key(ec.SECP256R1()))
    cert = crypto.X509()
    cert.set_version(2)
    cert.get_subject().CN = "localhost"
    cert.set_serial_number(int.from_bytes(os.urandom(8), "big"))
    cert.gmtime_adj_notBefore(-60)
    cert.gmtime_adj_notAfter(24 * 3600)
    cert.set_issuer(cert.get_subject())
    cert.set_pubkey(key)
    cert.add_extensions([
        crypto.X509Extension(b"subjectAltName", False, b"IP:127.0.0.1,DNS:localhost"),
        crypto.X509Extension(b"basicConstraints", True, b"CA:TRUE"),
    ])
    cert.sign(key, "sha256")
    with open(path, "wb") as f:
        f.write(crypto.dump_certificate(crypto.FILETYPE_PEM, cert))
    with open(path + ".key", "wb") as f:
        f.write(crypto.dump_privatekey(crypto.FILETYPE_PEM, key))


def write_event(log, text):
    if not log:
        return
    with LOCK, open(log, "a") as f:
        f.write(text + "\n")


def protection(channel):
    return "TLS" if getattr(channel, "_ssl_established", False) else "PLAIN"


def data_handler(base, args):
    class Data(base):
        """Logs each received file before its reply; can drop the connection early."""

        def readable(self):
            # pyftpdlib on Debian 12 leaves a TLS data connection out of the
            # poll while its handshake is still under way, so every protected
            # transfer stalls; keep it readable until the handshake is done.
            return getattr(self, "_ssl_accepting", False) or super().readable()

        def handle_read_event(self):
            if args.slow_data_ms and self.receive:
                time.sleep(args.slow_data_ms / 1000.0)
            before = self.tot_bytes_received
            super().handle_read_event()
            if not self.receive or self._closed:
                return
            if args.drop_after >= 0 and self.tot_bytes_received >= args.drop_after:
                self.reset()
            elif args.fail_after >= 0 and self.count_bytes(self.tot_bytes_received - before):
                self.fail()

        def count_bytes(self, n):
            """Adds n bytes to the total; true when the failure is due now."""
            with LOCK:
                TOTALS["bytes"] += n
                due = not TOTALS["failed"] and TOTALS["bytes"] >= args.fail_after
                TOTALS["failed"] = TOTALS["failed"] or due
            return due

        def fail(self):
            write_event(args.log, "FAIL " + args.fail_how)
            if args.fail_how == "exit":
                os._exit(3)
            if args.fail_how == "reset":
                self.reset()
                return
            control = self.cmd_channel
            self.transfer_finished = False
            self._resp = ()
            # The data connection first, so that the file is logged before
            # the client can see anything.
            self.close()
            control.close()

        def reset(self):
            # A reset, not an orderly end: the client must not take the
            # bytes so far for the whole file.
            self.socket.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            self.transfer_finished = False
            self._resp = ("426 Data connection dropped by the test server.",
                          logging.getLogger("pyftpdlib").info)
            self.close()

        def close(self):
            if not self._closed and not getattr(self, "_event_logged", False) and \
                    self.receive and self.file_obj is not None:
                self._event_logged = True
                path = self.cmd_channel.fs.fs2ftp(self.file_obj.name)
                if self.transfer_finished:
                    with LOCK:
                        TOTALS["files"] += 1
                    write_event(args.log, "STOR %s %d %s" % (path, self.tot_bytes_received,
                                                             protection(self)))
                else:
                    write_event(args.log, "INCOMPLETE %s %d" % (path, self.tot_bytes_received))
            super().close()

    return Data


def control_handler(base, args):
    class Control(base):
        """Delays, refuses or never answers as the options say; logs logins."""

        auth_failed_timeout = 0

        def respond(self, resp, *rest, **named):
            if args.delay_ms:
                time.sleep(args.delay_ms / 1000.0)
            super().respond(resp, *rest, **named)

        def pre_process_command(self, line, cmd, arg):
            if args.stall and cmd == args.stall:
                return
            if args.busy_after >= 0 and TOTALS["files"] >= args.busy_after:
                self.respond("421 Too many files for now, closing control connection.")
                self.close_when_done()
                return
            super().pre_process_command(line, cmd, arg)

        def handle_auth_success(self, home, password, msg_login):
            write_event(args.log, "LOGIN %s %s" % (self.username, protection(self)))
            super().handle_auth_success(home, password, msg_login)

        def ftp_STOR(self, file, mode="w"):
            if args.refuse_stor and os.path.basename(file) == args.refuse_stor:
                # Several lines, one of them shaped like the end of a reply.
                self.push("550-Refused by the test server:\r\n"
                          "226 is not the end of this reply,\r\n")
                self.respond("550 nothing was stored.")
                return None
            return super().ftp_STOR(file, mode)

    return Control


def make_handler(args):
    if args.tls == "none":
        base, dtp = FTPHandler, DTPHandler
    else:
        from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler
        base, dtp = TLS_FTPHandler, TLS_DTPHandler
    handler = control_handler(base, args)
    handler.dtp_handler = data_handler(dtp, args)
    handler.banner = "Tavrik test server ready."
    if args.tls != "none":
        if not os.path.exists(args.cert):
            make_certificate(args.cert)
        handler.certfile = args.cert
        handler.keyfile = args.cert + ".key"
        handler.tls_control_required = args.tls == "required"
        handler.tls_data_required = args.tls == "required"
    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, os.environ[args.password_env], args.root,
                        perm="elradfmwMT")
    handler.authorizer = authorizer
    return handler


def serve_silently():
    """Accepts connections and never says a word."""
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    print("PORT %d" % listener.getsockname()[1], flush=True)
    held = []
    while True:
        conn, _ = listener.accept()
        held.append(conn)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--root")
    ap.add_argument("--user", default="tavrik")
    ap.add_argument("--password-env", default="TAVRIK_TEST_FTP_PASSWORD")
    ap.add_argument("--log")
    ap.add_argument("--tls", choices=["none", "offered", "required"], default="none")
    ap.add_argument("--cert")
    ap.add_argument("--delay-ms", type=int, default=0)
    ap.add_argument("--refuse-stor")
    ap.add_argument("--drop-after", type=int, default=-1)
    ap.add_argument("--stall")
    ap.add_argument("--slow-data-ms", type=int, default=0)
    ap.add_argument("--busy-after", type=int, default=-1)
    ap.add_argument("--fail-after", type=int, default=-1)
    ap.add_argument("--fail-how", choices=["close", "reset", "exit"], default="close")
    ap.add_argument("--port", type=int, default=0)
    ap.add_argument("--silent", action="store_true")
    ap.add_argument("--make-cert")
    args = ap.parse_args()

    if args.make_cert:
        make_certificate(args.make_cert)
        return 0
    if args.silent:
        serve_silently()
        return 0
    server = ThreadedFTPServer(("127.0.0.1", args.port), make_handler(args))
    print("PORT %d" % server.socket.getsockname()[1], flush=True)
    server.serve_forever(handle_exit=False)
    return 0


if __name__ == "__main__":
    logging.basicConfig(level=logging.WARNING)
    sys.exit(main())
