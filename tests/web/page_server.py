#!/usr/bin/env python3
"""Serves a folder on a free port of 127.0.0.1 as a host with a Content-Security-Policy does:
every answer carries the policy's header.

    page_server.py FOLDER POLICY

Prints "Serving HTTP on 127.0.0.1 port N" once it listens, as python's http.server does.
"""
import functools
import http.server
import sys


class PolicyHandler(http.server.SimpleHTTPRequestHandler):
    policy = ""

    def end_headers(self):
        self.send_header("Content-Security-Policy", self.policy)
        super().end_headers()


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    PolicyHandler.policy = argv[2]
    handler = functools.partial(PolicyHandler, directory=argv[1])
    with http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler) as server:
        print(f"Serving HTTP on 127.0.0.1 port {server.server_address[1]}", flush=True)
        server.serve_forever()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
