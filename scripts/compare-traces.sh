#!/usr/bin/env bash
# Plays the built-in session and every script in tests/scenarios/scripts, with ads as shipped and
# with PLUNGE_ADS=fail-load, on two builds of the game, each run on fresh data, and requires
# byte-identical traces, summaries and exit statuses.
# usage: scripts/compare-traces.sh [--only SCRIPT] PLUNGE -- OTHER_COMMAND...
#   e.g. scripts/compare-traces.sh build/release/src/plunge -- node build/web/src/plunge.js
#   --only plays one script (its name without .txt, or built-in) instead of them all.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
only=""
if [ "${1:-}" = "--only" ]; then
  only="${2:-}"
  shift 2
fi
if [ $# -lt 3 ] || [ "$2" != "--" ]; then
  echo "usage: $0 [--only SCRIPT] PLUNGE -- OTHER_COMMAND..." >&2
  exit 2
fi
if [ ! -x "$1" ]; then
  echo "compare-traces: no executable at $1 (build it first)" >&2
  exit 2
fi
first=("$1")
shift 2
second=("$@")
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One run: the summary line and exit status in NAME.out, the trace in NAME.jsonl. Only the ads
# mode of the environment's PLUNGE_ variables reaches the game.
play() {
  local name="$1" ads="$2" script="$3"
  shift 3
  local args=(--data-dir "$work/$name.data" --headless --trace "$work/$name.jsonl")
  [ -n "$script" ] && args+=(--script "$script")
  (
    for variable in $(compgen -e | grep '^PLUNGE_'); do unset "$variable"; done
    [ -n "$ads" ] && export PLUNGE_ADS="$ads"
    "$@" "${args[@]}" >"$work/$name.out" 2>"$work/$name.err"
    echo "exit $?" >>"$work/$name.out"
  )
}

# The first line where two files differ, each side cut to 300 bytes.
first_difference() {
  local line
  line="$(cmp "$1" "$2" 2>&1 | sed -n 's/.* line \([0-9]*\).*/\1/p')"
  if [ -z "$line" ]; then
    echo "    $(cmp "$1" "$2" 2>&1 | head -c 300)"
    return
  fi
  echo "    line $line:"
  echo "    < $(sed -n "${line}p" "$1" | head -c 300)"
  echo "    > $(sed -n "${line}p" "$2" | head -c 300)"
}

cases=("built-in:")
for script in "$root"/tests/scenarios/scripts/*.txt; do
  cases+=("$(basename "$script" .txt):$script")
done
failed=0
total=0
for entry in "${cases[@]}"; do
  [ -n "$only" ] && [ "${entry%%:*}" != "$only" ] && continue
  script="${entry#*:}"
  for ads in "" fail-load; do
    name="${entry%%:*}${ads:+-$ads}"
    total=$((total + 1))
    play "$name.a" "$ads" "$script" "${first[@]}"
    play "$name.b" "$ads" "$script" "${second[@]}"
    for side in a b; do
      if [ ! -f "$work/$name.$side.jsonl" ]; then
        echo "NO TRACE from $name.$side: $(head -c 300 "$work/$name.$side.err")"
        failed=$((failed + 1))
        continue 2
      fi
    done
    for kind in jsonl out; do
      if ! cmp -s "$work/$name.a.$kind" "$work/$name.b.$kind"; then
        [ "$kind" = jsonl ] && what=trace || what="summary or exit status"
        echo "DIFFERENT $what: $name"
        first_difference "$work/$name.a.$kind" "$work/$name.b.$kind"
        failed=$((failed + 1))
        break
      fi
    done
  done
done
if [ "$total" -eq 0 ]; then
  echo "compare-traces: no script named $only" >&2
  exit 2
fi
if [ "$failed" -ne 0 ]; then
  echo "$failed of $total runs differ"
  exit 1
fi
echo "all $total runs give the same trace, summary and exit status"
