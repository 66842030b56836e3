#!/usr/bin/env bash
# Sets up the machine, builds Zorvane and its tests with the address and
# undefined-behaviour sanitizers, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
source scripts/compiler-cache.sh
# Line tables (-g1) are all a sanitizer's report needs to name files and lines, at a fraction of
# the compile time of full debug information. clang compiles the sanitized build with well under
# half the CPU time g++ needs, and its sanitizers check at least as much. The program at -O1, as the
# address sanitizer's own guide advises, runs the tests in about three quarters of the CPU time -O0
# takes; the test files compile at -O0 (tests/CMakeLists.txt). Every check stays in.
cmake -S . -B build/test -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
      "-DCMAKE_CXX_FLAGS_DEBUG=-g1 -O1" -DZORVANE_SANITIZE=ON -DCMAKE_CXX_COMPILER_LAUNCHER="$PWD/scripts/compile-cached.sh"
cmake --build build/test
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build/test --output-on-failure -j "$(nproc)"
