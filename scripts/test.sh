#!/usr/bin/env bash
# Checks the tree (layering, format, names), builds everything twice (g++, benchmarks
# included; clang with AddressSanitizer, UndefinedBehaviorSanitizer and the fuzzers),
# runs every test in both, runs each fuzzer briefly, and ends with ctest's summary of
# the main build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/deps.sh
scripts/check.sh

export ZEK_TICK_RATE=${ZEK_TICK_RATE:-200}
jobs=$(nproc)

scripts/build.sh build -DZEK_WERROR=ON -DZEK_BENCH=ON -DCMAKE_CXX_COMPILER=g++
scripts/build.sh build-asan -DZEK_WERROR=ON -DZEK_SANITIZE=ON -DZEK_FUZZ=ON \
  -DCMAKE_CXX_COMPILER=clang++

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan -j "$jobs" --timeout 180 --output-on-failure

echo "== fuzzers"
# All at once, each with its own corpus and log; every one must come through. Their
# temporary trees go under the work folder too, so a crash leaves none behind.
work=$(mktemp -d)
pids=()
for fuzzer in build-asan/bin/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  mkdir "$work/$name"
  TMPDIR="$work" "$fuzzer" -max_total_time=8 -rss_limit_mb=2048 "$work/$name" 2>"$work/$name.log" &
  pids+=("$!:$name")
done
failed=0
for entry in "${pids[@]}"; do
  name=${entry#*:}
  if wait "${entry%%:*}"; then
    echo "$name: $(grep '^Done' "$work/$name.log"), no crash"
  else
    cat "$work/$name.log"; echo "fuzzer $name failed"; failed=1
  fi
done
rm -rf "$work"
[ "$failed" -eq 0 ] || exit 1

echo "== tests"
ctest --test-dir build -j "$jobs" --timeout 180 --output-on-failure
