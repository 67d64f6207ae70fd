#!/usr/bin/env bash
# Draws the README's five pictures (540 x 960) into docs/screenshots/ from one headless run of
# docs/screenshots/session.txt: the lobby, a crouch with the gauge, a roll, the entry's splash and
# the result panel. Needs a built game (./play or ./check builds it); no display.
# usage: scripts/screenshots.sh [PLUNGE_BINARY]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
plunge="${1:-$root/build/release/src/plunge}"
if [ ! -x "$plunge" ]; then
  echo "screenshots.sh: no game binary at $plunge (build it first: ./play or ./check)" >&2
  exit 2
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# EGL wants a runtime folder; a fresh data directory keeps the player's progress out of the pictures.
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$work/run}"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
out="$root/docs/screenshots"
# Seconds of the session's clock: the guide has slid out at 5.5, the press is at 6.5, the launch
# at 7.1, the roll from 7.4, the entry at 9.6 and the panel has popped in by 12.3.
"$plunge" --headless --data-dir "$work/data" --assets "$root/assets" --screen 540x960 \
  --script "$out/session.txt" \
  --screenshot-at 6.2 "$out/lobby.png" \
  --screenshot-at 6.9 "$out/crouch.png" \
  --screenshot-at 7.75 "$out/roll.png" \
  --screenshot-at 9.9 "$out/splash.png" \
  --screenshot-at 12.4 "$out/result.png" >/dev/null
echo "screenshots.sh: wrote lobby, crouch, roll, splash and result.png in $out"
