#!/usr/bin/env python3
"""web/site.py: the page's site, every file but index.html named after its content."""
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SITE = os.path.join(ROOT, "web", "site.py")


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


class SiteTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.build = os.path.join(self.tmp.name, "build")
        self.out = os.path.join(self.tmp.name, "site")
        os.makedirs(self.build)
        self.link(b"\0asm wasm one", b"data one")

    def tearDown(self):
        self.tmp.cleanup()

    def link(self, wasm, data):
        write(os.path.join(self.build, "game.wasm"), wasm)
        write(os.path.join(self.build, "game.data"), data)
        write(os.path.join(self.build, "game.js"), b'var w="game.wasm";var p="datafile_game.data";')

    def lay_out(self, *extra):
        result = subprocess.run([sys.executable, SITE, "--build", self.build, "--name", "game", "--page",
                                 os.path.join(ROOT, "web"), "--out", self.out, *extra],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout

    def listing(self):
        html = read(os.path.join(self.out, "index.html")).decode("utf-8")
        self.assertNotIn("{{", html)
        files = json.loads(re.search(r'<script id="plunge-files" type="application/json">(.*?)</script>', html).group(1))
        for name in re.findall(r'(?:href|src)="([^":]+)"', html) + [files["script"], files["wasm"]["name"],
                                                                    files["data"]["name"]]:
            self.assertTrue(os.path.isfile(os.path.join(self.out, name)), name)
        return files

    def test_the_page_names_every_file_by_content_and_the_script_names_its_wasm_and_data(self):
        line = self.lay_out()
        files = self.listing()
        self.assertRegex(files["wasm"]["name"], r"^plunge\.[0-9a-f]{12}\.wasm$")
        self.assertEqual(files["wasm"]["size"], len(b"\0asm wasm one"))
        script = read(os.path.join(self.out, files["script"])).decode("utf-8")
        self.assertIn('"%s"' % files["wasm"]["name"], script)
        self.assertIn('"datafile_%s"' % files["data"]["name"], script)
        self.assertNotIn("game.", script)
        self.assertRegex(line, r"download gzipped: wasm \d+ \+ JS \d+ .* = \d+ bytes")

    def test_a_new_wasm_renames_the_script_and_the_old_files_go(self):
        self.lay_out()
        before = self.listing()
        self.link(b"\0asm wasm two", b"data one")
        self.lay_out()
        after = self.listing()
        self.assertNotEqual(before["wasm"]["name"], after["wasm"]["name"])
        self.assertNotEqual(before["script"], after["script"])
        self.assertEqual(before["data"]["name"], after["data"]["name"])
        self.assertFalse(os.path.exists(os.path.join(self.out, before["wasm"]["name"])))
        self.assertFalse(os.path.exists(os.path.join(self.out, before["script"])))

    def test_a_script_that_never_names_its_wasm_is_refused(self):
        write(os.path.join(self.build, "game.js"), b"var nothing;")
        result = subprocess.run([sys.executable, SITE, "--build", self.build, "--name", "game", "--page",
                                 os.path.join(ROOT, "web"), "--out", self.out], capture_output=True, text=True)
        self.assertEqual(result.returncode, 1)
        self.assertIn("game.js never names game.wasm", result.stderr)


if __name__ == "__main__":
    unittest.main()
