#!/usr/bin/env python3
"""Cuts the game's fonts down to the glyphs it can draw, for the page's download.

The glyphs: every character of the string literals in the C++ sources and of the strings in the
data files, with the digits, the ASCII punctuation and the space. Each face keeps those glyphs;
the fall-back face (DejaVu) keeps only the ones the others lack, and is left out when they lack
none. Outputs are rewritten only when they change, so an unchanged set relinks nothing.

usage: fonts.py --src DIR --assets DIR --fonts /usr/share/fonts --out DIR
"""
import argparse
import io
import json
import logging
import os
import re
import string
import sys

# Under the font root, as the game's glyph source opens them; the last is the fall-back.
FACES = [
    "opentype/league-spartan/LeagueSpartan-Bold.otf",
    "truetype/lato/Lato-Bold.ttf",
]
FALLBACK = "truetype/dejavu/DejaVuSans-Bold.ttf"

ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "0": "\0", "\\": "\\", '"': '"', "'": "'", "?": "?",
           "a": "\a", "b": "\b", "f": "\f", "v": "\v"}


def unescape(body):
    out = []
    i = 0
    while i < len(body):
        c = body[i]
        if c != "\\" or i + 1 == len(body):
            out.append(c)
            i += 1
            continue
        e = body[i + 1]
        if e in "uU":
            width = 4 if e == "u" else 8
            out.append(chr(int(body[i + 2:i + 2 + width], 16)))
            i += 2 + width
        elif e == "x":
            m = re.match(r"[0-9a-fA-F]+", body[i + 2:])
            out.append(chr(int(m.group(0), 16)))
            i += 2 + len(m.group(0))
        else:
            out.append(ESCAPES.get(e, e))
            i += 2
    return "".join(out)


def literals(text):
    """The contents of the string literals of a C++ file, comments and character literals skipped."""
    i = 0
    n = len(text)
    while i < n:
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
        elif text.startswith("/*", i):
            i = text.find("*/", i + 2)
            i = n if i < 0 else i + 2
        elif text[i] == "'" and not (i > 0 and (text[i - 1].isalnum())):  # 1'000 is a digit separator
            j = i + 1
            while j < n and text[j] != "'":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
        elif text[i] == "R" and text.startswith('R"', i):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            end = text.find(")" + m.group(1) + '"', i)
            yield text[i + len(m.group(0)):end]
            i = end + len(m.group(1)) + 2
        elif text[i] == '"':
            j = i + 1
            while j < n and text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            yield unescape(text[i + 1:j])
            i = j + 1
        else:
            i += 1


def json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from json_strings(item)
    elif isinstance(value, list):
        for item in value:
            yield from json_strings(item)


def glyph_set(src, assets):
    chars = set(string.digits + string.punctuation + " ")
    for root, _, files in os.walk(src):
        for name in files:
            if name.endswith((".cpp", ".h")):
                with open(os.path.join(root, name), encoding="utf-8") as f:
                    for text in literals(f.read()):
                        chars.update(text)
    for name in sorted(os.listdir(assets)):
        if name.endswith(".json"):
            with open(os.path.join(assets, name), encoding="utf-8") as f:
                for text in json_strings(json.load(f)):
                    chars.update(text)
    return sorted(c for c in chars if c.isprintable())


def covered(path, chars):
    from fontTools.ttLib import TTFont

    cmap = TTFont(path).getBestCmap()
    return {c for c in chars if ord(c) in cmap}


def subset(source, chars, target):
    """Writes the subset of `source` to `target` unless `target` already holds the same bytes."""
    from fontTools import subset as fontsubset

    options = fontsubset.Options()
    # Kerning stays (SDL_ttf reads it); hinting goes: the game asks FreeType for light autohinting.
    options.hinting = False
    options.desubroutinize = True
    options.name_IDs = ["*"]
    font = fontsubset.load_font(source, options)  # keeps the source's timestamp: same bytes each build
    subsetter = fontsubset.Subsetter(options)
    subsetter.populate(text="".join(chars))
    subsetter.subset(font)
    out = io.BytesIO()
    fontsubset.save_font(font, out, options)
    replace(target, out.getvalue())


def replace(target, data):
    if os.path.exists(target):
        with open(target, "rb") as f:
            if f.read() == data:
                return
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "wb") as f:
        f.write(data)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--src", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--fonts", required=True, help="the font root the faces are found under")
    parser.add_argument("--out", required=True, help="where the cut faces go, under the same paths")
    args = parser.parse_args()
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # its notes on odd timestamps in the faces
    chars = glyph_set(args.src, args.assets)
    missing = set(chars)
    for face in FACES:
        source = os.path.join(args.fonts, face)
        if not os.path.exists(source):
            sys.exit("fonts.py: no font " + source)
        subset(source, chars, os.path.join(args.out, face))
        missing -= covered(source, chars)
    fallback = os.path.join(args.out, FALLBACK)
    if missing:
        subset(os.path.join(args.fonts, FALLBACK), sorted(missing), fallback)
    elif os.path.exists(fallback):
        os.remove(fallback)
    replace(os.path.join(args.out, "glyphs.txt"), "".join(chars).encode("utf-8"))


if __name__ == "__main__":
    main()
