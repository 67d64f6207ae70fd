#!/usr/bin/env python3
"""Draws two pictures of each map into docs/screenshots/ (540 x 960, offscreen): the lobby of one
of its stages and the same stage's clearing dive in the air, as the solver plays it.
usage: scripts/map_screenshots.py [PLUNGE_BINARY]. Needs a built game; no display."""

import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# One stage a map, past its first few, with no mission guide in its lobby.
STAGES = {0: 6, 1: 17, 2: 26, 3: 40, 4: 52}
# After the launch: the diver high over the scenery, mid-roll.
IN_AIR = 0.9
AFTER_LOBBY = 1.5


def run(plunge, args, work):
    env = dict(os.environ, XDG_RUNTIME_DIR=os.environ.get("XDG_RUNTIME_DIR", os.path.join(work, "run")))
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
    return subprocess.run([plunge, "--data-dir", os.path.join(work, "data"), "--assets", os.path.join(ROOT, "assets")] + args,
                          capture_output=True, text=True, env=env, check=True).stdout


def events(trace):
    with open(trace) as lines:
        return [json.loads(line) for line in lines]


def main():
    plunge = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "release", "src", "plunge")
    out = os.path.join(ROOT, "docs", "screenshots")
    with tempfile.TemporaryDirectory() as work:
        for idx, key in STAGES.items():
            solved = json.loads(run(plunge, ["solve", str(key), "--json"], work))["stages"][0]
            script = os.path.join(work, "map%d.txt" % idx)
            with open(script, "w") as text:
                text.write(solved["script"])
            trace = os.path.join(work, "map%d.jsonl" % idx)
            run(plunge, ["--headless", "--no-tutorial", "--screen", "540x960", "--script", script, "--trace", trace], work)
            seen = events(trace)
            lobby = [e["t"] for e in seen if e["ev"] == "stage" and e.get("key") == key][0]
            launch = [e["t"] for e in seen if e["ev"] == "launch"][0]
            run(plunge, ["--headless", "--no-tutorial", "--screen", "540x960", "--script", script,
                         "--screenshot-at", "%.3f" % (launch + IN_AIR), os.path.join(out, "map%d-flight.png" % idx)], work)
            # The lobby once its camera has settled, before anyone touches.
            waiting = os.path.join(work, "lobby%d.txt" % idx)
            with open(waiting, "w") as text:
                text.write("when game_state Lobby\nafter 0.1 stage %d\nwhen game_state Lobby\nafter 3 up\n" % key)
            run(plunge, ["--headless", "--no-tutorial", "--screen", "540x960", "--script", waiting,
                         "--screenshot-at", "%.3f" % (lobby + AFTER_LOBBY), os.path.join(out, "map%d-lobby.png" % idx)], work)
            print("map %d: stage %d, map%d-lobby.png and map%d-flight.png" % (idx, key, idx, idx))


if __name__ == "__main__":
    main()
