#!/usr/bin/env bash
# Configures and builds one build folder, every target or those named:
#   build.sh DIR [cmake options...] [-- TARGET...]
# Each folder keeps its own configuration, so builds of different kinds never undo
# each other. CMAKE_BUILD_PARALLEL_LEVEL sets the jobs (default: every processor).
set -euo pipefail
dir=$1; shift
options=() targets=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do options+=("$1"); shift; done
[ $# -gt 0 ] && shift
for target in "$@"; do targets+=(--target "$target"); done
cmake -S "$(dirname "$0")/.." -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
cmake --build "$dir" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "${targets[@]}"
