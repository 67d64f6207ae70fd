#!/usr/bin/env python3
"""Lays out the page's site: index.html and the files it loads, each named after its content.

The game's script, wasm and data, and the page's own script and style, get a hash of their bytes
in their names; the script is told the new names of the wasm and data before its own hash is
taken, so a new deploy never mixes an old script with a new wasm. index.html (never cached: the
one name that stays) lists them with their sizes for the loading bar. Files of an earlier build
are removed. Prints the download (wasm, JS and data, each file gzipped) as one line.

usage: site.py --build DIR --name plunge_page --page web/ --out site/
(the page's sources: index.html, page.js, page.css, manifest.webmanifest)
"""
import argparse
import gzip
import hashlib
import json
import os
import shutil
import sys

HASH_LENGTH = 12


def read(path):
    with open(path, "rb") as f:
        return f.read()


def hashed(stem, data, extension):
    return "%s.%s.%s" % (stem, hashlib.sha256(data).hexdigest()[:HASH_LENGTH], extension)


def gzipped_size(data):
    return len(gzip.compress(data, compresslevel=9, mtime=0))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True, help="the folder emscripten linked the page into")
    parser.add_argument("--name", required=True, help="the page target's name (its files' stem)")
    parser.add_argument("--page", required=True, help="the page's sources (web/)")
    parser.add_argument("--out", required=True, help="the site folder")
    args = parser.parse_args()

    wasm = read(os.path.join(args.build, args.name + ".wasm"))
    data = read(os.path.join(args.build, args.name + ".data"))
    script = read(os.path.join(args.build, args.name + ".js")).decode("utf-8")
    names = {"wasm": hashed("plunge", wasm, "wasm"), "data": hashed("plunge", data, "data")}
    for kind in ("wasm", "data"):
        old = args.name + "." + kind
        if old not in script:
            sys.exit("site.py: %s.js never names %s" % (args.name, old))
        script = script.replace(old, names[kind])
    script_bytes = script.encode("utf-8")
    names["script"] = hashed("plunge", script_bytes, "js")
    page_script = read(os.path.join(args.page, "page.js"))
    page_style = read(os.path.join(args.page, "page.css"))
    manifest = read(os.path.join(args.page, "manifest.webmanifest"))
    names["page_script"] = hashed("page", page_script, "js")
    names["page_style"] = hashed("page", page_style, "css")
    names["manifest"] = hashed("manifest", manifest, "webmanifest")
    files = {
        names["wasm"]: wasm,
        names["data"]: data,
        names["script"]: script_bytes,
        names["page_script"]: page_script,
        names["page_style"]: page_style,
        names["manifest"]: manifest,
    }

    # What the page fetches itself, with the sizes its loading bar counts.
    listing = {
        "script": names["script"],
        "wasm": {"name": names["wasm"], "size": len(wasm)},
        "data": {"name": names["data"], "size": len(data)},
    }
    html = read(os.path.join(args.page, "index.html")).decode("utf-8")
    markers = {
        "PAGE_STYLE": names["page_style"],
        "PAGE_SCRIPT": names["page_script"],
        "PAGE_MANIFEST": names["manifest"],
        "GAME_SCRIPT": names["script"],
        "FILES": json.dumps(listing, sort_keys=True),
    }
    for key, value in markers.items():
        marker = "{{%s}}" % key
        if marker not in html:
            sys.exit("site.py: index.html has no %s" % marker)
        html = html.replace(marker, value)
    files["index.html"] = html.encode("utf-8")

    os.makedirs(args.out, exist_ok=True)
    for name in os.listdir(args.out):
        if name not in files:
            path = os.path.join(args.out, name)
            shutil.rmtree(path) if os.path.isdir(path) else os.remove(path)
    for name, content in files.items():
        path = os.path.join(args.out, name)
        if not os.path.exists(path) or read(path) != content:
            with open(path, "wb") as f:
                f.write(content)

    sizes = {kind: gzipped_size(files[names[kind]]) for kind in names}
    js = sizes["script"] + sizes["page_script"]
    download = sizes["wasm"] + js + sizes["data"]
    print("plunge page: %s; download gzipped: wasm %d + JS %d (game %d, page %d) + data %d = %d bytes; "
          "%d with the page's HTML, style and manifest" % (
              args.out, sizes["wasm"], js, sizes["script"], sizes["page_script"], sizes["data"], download,
              download + sizes["page_style"] + sizes["manifest"] + gzipped_size(files["index.html"])))


if __name__ == "__main__":
    main()
