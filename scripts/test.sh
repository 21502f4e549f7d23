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
for fuzzer in build-asan/bin/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  corpus=$(mktemp -d)
  "$fuzzer" -max_total_time=8 -rss_limit_mb=2048 "$corpus" 2>"$corpus.log" ||
    { cat "$corpus.log"; echo "fuzzer $(basename "$fuzzer") failed"; exit 1; }
  echo "$(basename "$fuzzer"): $(grep -c '' "$corpus.log") log lines, no crash"
  rm -rf "$corpus" "$corpus.log"
done

echo "== tests"
ctest --test-dir build -j "$jobs" --timeout 180 --output-on-failure
