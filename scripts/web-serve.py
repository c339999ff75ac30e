#!/usr/bin/env python3
"""Serves build/web as static files and prints the address to open (scripts/web --serve).

Files are sent with their last-modified time, so a browser revalidates (304) instead of downloading
again; nothing is compressed or rewritten.
"""
import argparse
import functools
import http.server
import socket
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    def end_headers(self):
        # Revalidate every time: a rebuilt page must never run with a stale script beside a new .wasm.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):  # one quiet line per request on stderr
        sys.stderr.write("web-serve: %s\n" % (format % args))


def lan_addresses():
    """This machine's own addresses, to tell a phone on the same network where to look."""
    found = set()
    try:
        for info in socket.getaddrinfo(socket.gethostname(), None, socket.AF_INET):
            found.add(info[4][0])
    except OSError:
        pass
    return sorted(a for a in found if not a.startswith("127."))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--dir", default="build/web")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.dir)
    try:
        server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    except OSError as e:
        print(f"scripts/web: cannot serve on {args.host}:{args.port}: {e.strerror}", file=sys.stderr)
        return 1
    port = server.server_address[1]
    if args.host == "0.0.0.0":
        print(f"Vexmoor is served on every interface, port {port}:", flush=True)
        for a in lan_addresses() or ["<this machine's address>"]:
            print(f"  http://{a}:{port}/", flush=True)
        print(f"  http://127.0.0.1:{port}/", flush=True)
        # Browsers give a service worker to secure pages only: 127.0.0.1 is one, a LAN address over
        # http is not.
        print("A phone on plain http plays online only (no offline play or install): see docs/web.md.",
              flush=True)
    else:
        print(f"Vexmoor is served at http://{args.host}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
