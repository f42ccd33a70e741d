#!/usr/bin/python3
"""An SFTP server for the tests, on 127.0.0.1, built on Debian's python3-paramiko.

    TAVRIK_TEST_SFTP_PASSWORD=TEXT sftp_server.py --root DIR --user NAME --host-key FILE
        --log FILE [--port N] [--keyboard-interactive] [--silent | --stall-on-open]

Serves DIR as "/" to one user who logs in with the password from the
environment (with --keyboard-interactive, by answering the server's one
password prompt). The host key is read from FILE; when FILE does not exist a
new ECDSA key is made and written there, so a test that deletes it and starts
again on the same port meets a changed key. Once it listens, the server writes
"<key type> <base64 key> SHA256:<fingerprint>" to FILE.pub and then
"PORT <number>" on standard output. Every event is one line of the log,
flushed at once and written before the client gets its answer:

    session                      a connection was accepted
    auth <user> ok|refused       a password login (the password is never logged)
    open <path>                  a file opened for writing
    write <path> <offset> <n>    one SFTP write of n bytes
    close <path> <size>          the file closed, with its size on disk
    mkdir <path> | remove <path> | rmdir <path>

--silent accepts connections and never answers; --stall-on-open lets the user
log in and then never answers the request to open a file (servers that hang).
"""

import argparse
import base64
import hashlib
import os
import socket
import sys
import threading

import paramiko
from paramiko import SFTPAttributes, SFTPHandle, SFTPServer, SFTPServerInterface
from paramiko.sftp import SFTP_OK, SFTP_PERMISSION_DENIED


class Log:
    def __init__(self, path):
        self._file = open(path, "a", buffering=1)
        self._lock = threading.Lock()

    def write(self, *words):
        with self._lock:
            self._file.write(" ".join(str(w) for w in words) + "\n")
            self._file.flush()


class Options:
    keyboard_interactive = False
    stall_on_open = False
    root = ""
    user = ""
    password = ""
    log = None


def local_path(path):
    """The file below the root for an SFTP path; None when it leaves the root."""
    parts = [p for p in path.split("/") if p not in ("", ".")]
    if ".." in parts:
        return None
    return os.path.join(Options.root, *parts)


def sftp_name(path):
    return "/" + "/".join(p for p in path.split("/") if p not in ("", "."))


def errno_status(err):
    return SFTPServer.convert_errno(err.errno)


class LoggedHandle(SFTPHandle):
    def __init__(self, name, file):
        super().__init__()
        self.name = name
        self.writefile = file
        self.readfile = file

    def write(self, offset, data):
        Options.log.write("write", self.name, offset, len(data))
        return super().write(offset, data)

    def close(self):
        size = os.fstat(self.writefile.fileno()).st_size
        super().close()
        Options.log.write("close", self.name, size)


class RootedSftp(SFTPServerInterface):
    def canonicalize(self, path):
        return sftp_name(path)

    def open(self, path, flags, attr):
        if Options.stall_on_open:
            threading.Event().wait()
        target = local_path(path)
        if target is None:
            return SFTP_PERMISSION_DENIED
        try:
            fd = os.open(target, flags | getattr(os, "O_BINARY", 0), 0o644)
            file = os.fdopen(fd, "r+b" if flags & os.O_RDWR else
                             ("wb" if flags & os.O_WRONLY else "rb"))
        except OSError as err:
            return errno_status(err)
        if flags & (os.O_WRONLY | os.O_RDWR):
            Options.log.write("open", sftp_name(path))
        return LoggedHandle(sftp_name(path), file)

    def stat(self, path):
        target = local_path(path)
        if target is None:
            return SFTP_PERMISSION_DENIED
        try:
            return SFTPAttributes.from_stat(os.stat(target))
        except OSError as err:
            return errno_status(err)

    lstat = stat

    def list_folder(self, path):
        target = local_path(path)
        if target is None:
            return SFTP_PERMISSION_DENIED
        try:
            return [SFTPAttributes.from_stat(os.stat(os.path.join(target, n)), n)
                    for n in os.listdir(target)]
        except OSError as err:
            return errno_status(err)

    def _change(self, word, action, path):
        target = local_path(path)
        if target is None:
            return SFTP_PERMISSION_DENIED
        try:
            action(target)
        except OSError as err:
            return errno_status(err)
        Options.log.write(word, sftp_name(path))
        return SFTP_OK

    def mkdir(self, path, attr):
        return self._change("mkdir", os.mkdir, path)

    def rmdir(self, path):
        return self._change("rmdir", os.rmdir, path)

    def remove(self, path):
        return self._change("remove", os.remove, path)

    def chattr(self, path, attr):
        return SFTP_OK


def check_login(username, password):
    ok = username == Options.user and password == Options.password
    Options.log.write("auth", username, "ok" if ok else "refused")
    return paramiko.AUTH_SUCCESSFUL if ok else paramiko.AUTH_FAILED


class PasswordLogin(paramiko.ServerInterface):
    def get_allowed_auths(self, username):
        return "keyboard-interactive" if Options.keyboard_interactive else "password"

    def check_auth_password(self, username, password):
        if Options.keyboard_interactive:
            return paramiko.AUTH_FAILED
        return check_login(username, password)

    def check_auth_interactive(self, username, submethods):
        if not Options.keyboard_interactive:
            return paramiko.AUTH_FAILED
        self.username = username
        return paramiko.InteractiveQuery("", "", ("Password: ", False))

    def check_auth_interactive_response(self, responses):
        return check_login(self.username, responses[0] if len(responses) == 1 else None)

    def check_channel_request(self, kind, chanid):
        return paramiko.OPEN_SUCCEEDED if kind == "session" else \
            paramiko.OPEN_FAILED_ADMINISTRATIVELY_PROHIBITED


def host_key(path):
    if not os.path.exists(path):
        paramiko.ECDSAKey.generate(bits=256).write_private_key_file(path)
    return paramiko.ECDSAKey(filename=path)


def serve_one(conn, key):
    transport = paramiko.Transport(conn)
    transport.add_server_key(key)
    transport.set_subsystem_handler("sftp", SFTPServer, RootedSftp)
    try:
        transport.start_server(server=PasswordLogin())
    except (paramiko.SSHException, EOFError, OSError):
        return
    while transport.is_active():
        transport.join(0.5)


def main():
    parser = argparse.ArgumentParser()
    for name in ("--root", "--user", "--host-key", "--log"):
        parser.add_argument(name, required=True)
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--silent", action="store_true")
    parser.add_argument("--stall-on-open", action="store_true")
    parser.add_argument("--keyboard-interactive", action="store_true")
    args = parser.parse_args()
    Options.keyboard_interactive = args.keyboard_interactive
    Options.stall_on_open = args.stall_on_open
    Options.root, Options.user = args.root, args.user
    Options.password = os.environ["TAVRIK_TEST_SFTP_PASSWORD"]
    Options.log = Log(args.log)
    key = host_key(args.host_key)

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", args.port))
    listener.listen(16)
    digest = hashlib.sha256(key.asbytes()).digest()
    fingerprint = "SHA256:" + base64.b64encode(digest).decode().rstrip("=")
    with open(args.host_key + ".pub", "w") as public:
        public.write(" ".join((key.get_name(), key.get_base64(), fingerprint)) + "\n")
    print("PORT", listener.getsockname()[1], flush=True)

    held = []
    while True:
        conn, _ = listener.accept()
        Options.log.write("session")
        if args.silent:
            held.append(conn)
            continue
        threading.Thread(target=serve_one, args=(conn, key), daemon=True).start()


if __name__ == "__main__":
    try:
        main()
    except KeyboardInterrupt:
        sys.exit(0)
