#!/usr/bin/env python3
"""A small update server for the updater's tests, on 127.0.0.1.

Serves the files under --root. Beside a served file, small control files change how it is
answered:  NAME.status (answer with that status),  NAME.drop (a count: drop the connection
half-way through that many answers),  NAME.stall (send the headers, then nothing for 5 s),
NAME.drip (send the body at that many bytes a second),  NAME.nolength (no Content-Length: the
body ends when the connection closes),  NAME.length (announce that Content-Length instead).
Paths under /auth/ need Basic "user:secret". It also acts as a proxy for itself: a request
for an absolute URL is served from the URL's path, and needs Proxy-Authorization Basic
"user:secret" while a file "proxy.auth" exists in the root.
Ranges "bytes=N-" are honoured (206, or 416 past the end). Every request is logged to --log
as "path<TAB>range<TAB>authorization" lines.

Prints the port it listens on, then serves until its standard input closes (the test ended)
or --lifetime seconds pass.
"""
import argparse
import base64
import os
import ssl
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

CREDENTIALS = "Basic " + base64.b64encode(b"user:secret").decode()


class Handler(BaseHTTPRequestHandler):
    root = "."
    log_path = None
    lock = threading.Lock()

    def log_message(self, *args):
        pass

    def record(self):
        with self.lock, open(self.log_path, "a") as log:
            log.write("%s\t%s\t%s\n" % (self.path, self.headers.get("Range", "-"),
                                        self.headers.get("Authorization", "-")))

    def plain(self, status, text, extra=None):
        body = text.encode()
        self.send_response(status)
        for key, value in (extra or {}).items():
            self.send_header(key, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def take_drop(self, local):
        control = local + ".drop"
        with self.lock:
            if not os.path.exists(control):
                return False
            count = int(open(control).read().strip() or 0)
            if count <= 0:
                return False
            open(control, "w").write(str(count - 1))
            return True

    def do_GET(self):
        self.record()
        path = urllib.parse.unquote(self.path.split("?")[0])
        if path.startswith("http://"):
            if (os.path.exists(os.path.join(self.root, "proxy.auth"))
                    and self.headers.get("Proxy-Authorization") != CREDENTIALS):
                self.plain(407, "proxy login needed",
                           {"Proxy-Authenticate": 'Basic realm="proxy"'})
                return
            path = urllib.parse.urlsplit(path).path
        if path.startswith("/auth/"):
            if self.headers.get("Authorization") != CREDENTIALS:
                self.plain(401, "login needed", {"WWW-Authenticate": 'Basic realm="updates"'})
                return
            path = path[len("/auth"):]
        local = os.path.join(self.root, path.lstrip("/"))
        if os.path.exists(local + ".status"):
            self.plain(int(open(local + ".status").read().strip()), "as configured")
            return
        if not os.path.isfile(local):
            self.plain(404, "not here")
            return
        data = open(local, "rb").read()
        start = 0
        rng = self.headers.get("Range")
        if rng and rng.startswith("bytes=") and rng.endswith("-"):
            start = int(rng[len("bytes="):-1])
            if start >= len(data):
                self.plain(416, "past the end", {"Content-Range": "bytes */%d" % len(data)})
                return
            self.send_response(206)
            self.send_header("Content-Range", "bytes %d-%d/%d" % (start, len(data) - 1, len(data)))
        else:
            self.send_response(200)
        body = data[start:]
        if os.path.exists(local + ".nolength"):
            self.close_connection = True
        elif os.path.exists(local + ".length"):
            self.send_header("Content-Length", open(local + ".length").read().strip())
        else:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if os.path.exists(local + ".drip"):
            rate = max(1, int(open(local + ".drip").read().strip() or 1))
            for i in range(0, len(body), rate):
                self.wfile.write(body[i:i + rate])
                self.wfile.flush()
                time.sleep(1)
            return
        if os.path.exists(local + ".stall"):
            self.wfile.flush()
            time.sleep(5)
            return
        if self.take_drop(local):
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            self.connection.shutdown(2)
            return
        self.wfile.write(body)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--lifetime", type=float, default=300)
    args = parser.parse_args()

    Handler.root = args.root
    Handler.log_path = args.log
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)

    def watch_stdin():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=watch_stdin, daemon=True).start()
    threading.Timer(args.lifetime, lambda: os._exit(0)).start()
    server.serve_forever()


if __name__ == "__main__":
    main()
