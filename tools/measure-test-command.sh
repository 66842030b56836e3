#!/usr/bin/env bash
# Measures the README's test command as CI meets it: on a fresh clone, on two cores, first with an
# empty compiler cache, then in a second fresh clone with the cache the first build left. Prints
# the build time (setup, configure and compile) and the test time of each run apart.
#
#   tools/measure-test-command.sh [COMMIT]      (default: HEAD; CORES=0,1 picks the two cores)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$repo" rev-parse "${1:-HEAD}")
cores=${CORES:-0,1}
work=$(mktemp -d /tmp/zorvane-measure.XXXXXX)
trap 'rm -rf "$work"' EXIT
export CCACHE_DIR="$work/cache"

run_in_fresh_clone() {
  local name=$1 clone="$work/$1"
  git clone --quiet --no-local "$repo" "$clone"
  git -C "$clone" checkout --quiet "$commit"
  local start end
  start=$(date +%s.%N)
  (cd "$clone" && taskset -c "$cores" ./scripts/test.sh) > "$work/$name.log" 2>&1 || {
    tail -40 "$work/$name.log"; echo "$name: the test command failed"; exit 1; }
  end=$(date +%s.%N)
  local total tests
  total=$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')
  tests=$(sed -n 's/^Total Test time (real) = *\([0-9.]*\) sec.*/\1/p' "$work/$name.log")
  awk -v name="$name" -v total="$total" -v tests="$tests" -v summary="$(grep -E 'tests passed' "$work/$name.log")" \
    'BEGIN { printf "%-12s total %6.1f min   build %6.1f min   tests %6.1f min   %s\n", name, total / 60, (total - tests) / 60, tests / 60, summary }'
}

echo "commit $commit on cores $cores"
run_in_fresh_clone empty-cache
run_in_fresh_clone warm-cache
