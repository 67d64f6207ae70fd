#!/usr/bin/env bash
# Fails when a test name holds raw bytes, an address or a printed parameter: such names change
# from build to build (or relink to relink) and break `ctest -R` and `ctest --rerun-failed`.
# usage: check-test-names.sh CTEST BUILD_DIR   checks every test CTest lists in BUILD_DIR
#        check-test-names.sh --names FILE      checks the names in FILE, one a line
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: check-test-names.sh CTEST BUILD_DIR | --names FILE" >&2
  exit 2
fi
if [ "$1" = "--names" ]; then
  names="$(cat "$2")"
else
  names="$("$1" --test-dir "$2" -N | sed -n 's/^ *Test *#[0-9]*: //p')"
fi
# Escaped or raw bytes, hexadecimal numbers (an address), gtest's dump of an unprintable value, its
# "# GetParam() = ..." suffix, and anything outside printable ASCII.
bad="$(printf '%s\n' "$names" | LC_ALL=C grep -E '\\x|(^|[^0-9A-Za-z])0x[0-9a-fA-F]|-byte object|GetParam|[^ -~]' || true)"
if [ -n "$bad" ]; then
  echo "test names that change from build to build (give the case type a name generator):" >&2
  printf '%s\n' "$bad" | head -n 20 | LC_ALL=C cut -c1-160 | LC_ALL=C tr -c ' -~\n' '?' >&2
  exit 1
fi
echo "test names: $(printf '%s\n' "$names" | grep -c .) checked"
