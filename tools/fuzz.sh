#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer in build/fuzz, then runs one target, or all of
# them one after another, for the given number of seconds each (default 60):
#     tools/fuzz.sh [target|all] [seconds]
# A target's name is its source's in tests/fuzz/ without "Fuzz.cpp" (ChartDatabase, Palette, ...).
# The committed corpus is read, never written: new corpus entries go to
# build/fuzz-work/<target>/corpus and crashes, leaks and hangs to build/fuzz-work/<target>/crashes.
# A fault found is mended and its input copied into tests/fuzz/crashes/<target>/, which the
# ordinary test run replays.
# FUZZ_TIMEOUT sets the seconds one input may take before it counts as a hang (default 1; a
# heavily loaded machine may need more). FUZZ_RUNS ends a run after that many executions, if it
# comes before the time. FUZZ_JOBS sets the build's parallel jobs (default 2); FUZZ_NO_BUILD=1 runs what is built, so that
# several targets can run side by side from one build.
set -euo pipefail
cd "$(dirname "$0")/.."
# Absolute paths: a target works in a temporary folder of its own.
root=$PWD
target=${1:-all}
seconds=${2:-60}
jobs=${FUZZ_JOBS:-2}

all_targets() {
    for src in tests/fuzz/*Fuzz.cpp; do
        name=$(basename "$src" .cpp)
        echo "${name%Fuzz}"
    done
}

if [ "$target" = all ]; then
    targets=$(all_targets)
else
    if [ ! -f "tests/fuzz/${target}Fuzz.cpp" ]; then
        echo "no fuzz target $target; the targets are:" >&2
        all_targets >&2
        exit 2
    fi
    targets=$target
fi

if ! command -v clang++ >/dev/null; then
    echo "fuzzing needs Debian's clang: apt-get install clang" >&2
    exit 2
fi

if [ "${FUZZ_NO_BUILD:-0}" != 1 ]; then
    source scripts/compiler-cache.sh
    # Line tables name files and lines in a report; -O1 keeps the executions per second up.
    cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
          "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only" -DZORVANE_FUZZ=ON \
          -DCMAKE_CXX_COMPILER_LAUNCHER="$PWD/scripts/compile-cached.sh" >/dev/null
    build_targets=()
    for t in $targets; do
        build_targets+=("fuzz_$t")
    done
    cmake --build build/fuzz -j "$jobs" --target "${build_targets[@]}"
fi

export QT_QPA_PLATFORM=offscreen
# Each target works in a temporary folder and writes through the program's atomic file write,
# which syncs to disk: on a busy disk one sync can stall for seconds and read as a hang. In
# memory a sync costs nothing, so only the target's own time counts against the time limit.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi
# For the same reason the sanitizer keeps the memory a target frees instead of handing it back to
# the system every few seconds: that hand-back waits on the kernel's memory locks, which a busy
# machine holds for whole seconds, and it too read as a hang in the one target that reads a folder
# of files per input. What is checked stays the same.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}allocator_release_to_os_interval_ms=-1"
status=0
for t in $targets; do
    work=$root/build/fuzz-work/$t
    mkdir -p "$work/corpus" "$work/crashes"
    options=(-max_total_time="$seconds" -timeout="${FUZZ_TIMEOUT:-1}" -rss_limit_mb=4096 -print_final_stats=1
             -artifact_prefix="$work/crashes/")
    if [ -n "${FUZZ_RUNS:-}" ]; then
        options+=(-runs="$FUZZ_RUNS")
    fi
    if [ -f "tests/fuzz/dictionaries/$t.dict" ]; then
        options+=(-dict="$root/tests/fuzz/dictionaries/$t.dict")
    fi
    echo "== $t: ${seconds}s"
    if ! "$root/build/fuzz/tests/fuzz/fuzz_$t" "${options[@]}" "$work/corpus" "$root/tests/fuzz/corpus/$t"; then
        echo "== $t found a fault: see $work/crashes/" >&2
        status=1
    fi
done
exit $status
