#!/usr/bin/env bash
# ./check --fuzz: builds the libFuzzer targets with clang in build/fuzz and runs each for
# PLUNGE_FUZZ_SECONDS (default 30) from its committed corpus; fails on the first crash, leak,
# sanitizer report or input slower than 10 s, leaving the input in build/fuzz/artifacts/.
set -euo pipefail
PLUNGE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$PLUNGE_ROOT/scripts/setup.sh"

seconds="${PLUNGE_FUZZ_SECONDS:-30}"
dir="$PLUNGE_ROOT/build/fuzz"
plunge_build "$dir" RelWithDebInfo -DPLUNGE_FUZZ=ON -DPLUNGE_WERROR=ON -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1"
export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p "$dir/artifacts"
# All targets at once: each still gets its full time, and CI waits once instead of five times.
fuzz_one() {
  local corpus="$1" name
  name="$(basename "$corpus")"
  # New inputs go to a scratch copy, never into the committed corpus.
  local work="$dir/corpus/$name"
  mkdir -p "$work"
  if ! "$dir/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$dir/artifacts/$name-" "$work" "$corpus" \
      > "$dir/$name.log" 2>&1; then
    tail -n 40 "$dir/$name.log" >&2
    echo "fuzz: $name failed; the input is in $dir/artifacts/ (full log: $dir/$name.log)" >&2
    return 1
  fi
  grep -E '^stat::number_of_executed_units|^stat::new_units_added' "$dir/$name.log" | sed "s/^/fuzz: $name: /"
}
pids=()
for corpus in "$PLUNGE_ROOT"/tests/fuzz/corpus/*/; do
  echo "fuzz: $(basename "$corpus") for ${seconds} s"
  fuzz_one "$corpus" &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
exit "$failed"
