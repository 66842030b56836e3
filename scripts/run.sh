#!/usr/bin/env bash
# Sets up the machine, builds an optimised Zorvane and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
source scripts/compiler-cache.sh
cmake -S . -B build/release -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_CXX_COMPILER_LAUNCHER="$PWD/scripts/compile-cached.sh"
cmake --build build/release --target zorvane
exec build/release/zorvane "$@"
