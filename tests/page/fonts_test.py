#!/usr/bin/env python3
"""web/fonts.py: the glyph set the page's fonts are cut to, and the cut itself."""
import importlib.util
import os
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
spec = importlib.util.spec_from_file_location("fonts", os.path.join(ROOT, "web", "fonts.py"))
fonts = importlib.util.module_from_spec(spec)
spec.loader.exec_module(fonts)


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


class LiteralsTest(unittest.TestCase):
    def test_string_literals_are_read_and_the_rest_left_out(self):
        cases = [
            ('x = "Tap";', ["Tap"]),
            (r'x = "a\"b\\c\n";', ['a"b\\c\n']),
            (r'x = "\u00e9\x41";', ["\u00e9A"]),
            ('x = R"json({"k": "v"})json";', ['{"k": "v"}']),
            ('// "comment"\nx = 1; /* "block" */ y = "kept";', ["kept"]),
            ("n = 1'000'000; c = '\"'; s = \"after\";", ["after"]),
        ]
        for source, expected in cases:
            with self.subTest(source=source):
                self.assertEqual(list(fonts.literals(source)), expected)

    def test_the_set_holds_the_sources_texts_the_data_files_digits_and_punctuation(self):
        with tempfile.TemporaryDirectory() as tmp:
            write(os.path.join(tmp, "src", "ui", "Label.cpp"), '// \u00b2 only in a comment\nauto s = "Q\u00e9";\n')
            write(os.path.join(tmp, "src", "ui", "Label.h"), 'constexpr char k[] = "Z";\n')
            write(os.path.join(tmp, "assets", "stages.json"), '{"title": "\u00f1", "n": 3}')
            chars = fonts.glyph_set(os.path.join(tmp, "src"), os.path.join(tmp, "assets"))
        for char in "Q\u00e9Z\u00f1title0123456789!?.,% ":
            self.assertIn(char, chars)
        self.assertNotIn("\u00b2", chars)
        self.assertNotIn("\n", chars)


@unittest.skipUnless(importlib.util.find_spec("fontTools"), "python3-fonttools is not installed")
class CutTest(unittest.TestCase):
    def test_each_face_is_cut_the_same_every_time(self):
        face = fonts.FACES[1]
        source = os.path.join("/usr/share/fonts", face)
        if not os.path.exists(source):
            self.skipTest("no " + source)
        with tempfile.TemporaryDirectory() as tmp:
            first = os.path.join(tmp, "a.ttf")
            second = os.path.join(tmp, "b.ttf")
            fonts.subset(source, list("plunge 0123456789"), first)
            fonts.subset(source, list("plunge 0123456789"), second)
            with open(first, "rb") as a, open(second, "rb") as b:
                cut = a.read()
                self.assertEqual(cut, b.read())
            self.assertLess(len(cut), os.path.getsize(source) / 10)
            self.assertEqual(fonts.covered(first, list("plunge9X")), set("plunge9"))


if __name__ == "__main__":
    unittest.main()
