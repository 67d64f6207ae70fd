#!/usr/bin/env python3
"""Serves the page's site on 127.0.0.1 as a static host should: wasm as application/wasm, the
content-named files cached for good, index.html and plunge.json never. With --config FILE, FILE
is served as the site's plunge.json (the site folder is left as it is).

usage: serve.py SITE_DIR [--port N] [--config FILE]   (port 0: any free one; prints the address)
"""
import argparse
import functools
import http.server
import os
import re
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".json": "application/json",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
}
# plunge.1a2b3c4d5e6f.wasm: a new build gets a new name, so the old one can be kept for ever.
CONTENT_NAMED = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    config = None  # the file served as /plunge.json, if any

    def translate_path(self, path):
        if self.config and path.split("?")[0] == "/plunge.json":
            return self.config
        return super().translate_path(path)

    def end_headers(self):
        if CONTENT_NAMED.search(self.path.split("?")[0]):
            self.send_header("Cache-Control", "public, max-age=31536000, immutable")
        else:
            self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass  # quiet: the page's own console says what happens


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--config", help="deployment settings to serve as plunge.json")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        sys.exit("serve.py: %s has no index.html (build the page first)" % args.site)
    if args.config and not os.path.isfile(args.config):
        sys.exit("serve.py: --config: no file %s" % args.config)
    SiteHandler.config = os.path.abspath(args.config) if args.config else None
    handler = functools.partial(SiteHandler, directory=args.site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    print("plunge page: http://127.0.0.1:%d/ (Ctrl-C stops)" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
