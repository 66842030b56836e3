#!/usr/bin/env bash
# Measures the README's test command as CI meets it: on a fresh clone, on two cores, first with an
# empty compiler cache, then in a second fresh clone with the cache the first build left. Prints
# the build time (setup, configure and compile) and the test time of each run apart, as wall time
# and as CPU time (user + system of every process started): on a shared machine the wall time
# depends on who else is busy, the CPU time much less.
#
#   tools/measure-test-command.sh [COMMIT]      (default: HEAD; CORES=0,1 picks the two cores)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$repo" rev-parse "${1:-HEAD}")
cores=${CORES:-0,1}
work=$(mktemp -d /tmp/zorvane-measure.XXXXXX)
trap 'rm -rf "$work"' EXIT
export CCACHE_DIR="$work/cache"

# The test command runs ctest itself; a ctest found first on PATH times it, so that the test
# phase's CPU time can be told apart from the build's without changing the measured commit.
real_ctest=$(command -v ctest)
mkdir -p "$work/bin"
cat > "$work/bin/ctest" <<WRAP
#!/usr/bin/env bash
exec /usr/bin/time -o "\$ZORVANE_CTEST_TIME" -f '%e %U %S' "$real_ctest" "\$@"
WRAP
chmod +x "$work/bin/ctest"

run_in_fresh_clone() {
  local name=$1 clone="$work/$1"
  git clone --quiet --no-local "$repo" "$clone"
  git -C "$clone" checkout --quiet "$commit"
  echo "$name: load before: $(uptime)"
  ccache --zero-stats > /dev/null
  # A failing test is reported, and the times still count: the build and the other tests ran.
  local failed=""
  (cd "$clone" && ZORVANE_CTEST_TIME="$work/$name.ctest-time" PATH="$work/bin:$PATH" \
     /usr/bin/time -o "$work/$name.time" -f '%e %U %S' taskset -c "$cores" ./scripts/test.sh) \
     > "$work/$name.log" 2>&1 || failed=yes
  echo "$name: load after:  $(uptime)"
  if [[ -n $failed ]]; then
    grep -A20 'The following tests FAILED' "$work/$name.log" || tail -40 "$work/$name.log"
    [[ -s $work/$name.ctest-time ]] || { echo "$name: the test command failed before its tests"; exit 1; }
    echo "$name: the test command failed"
  fi
  echo "$name: compiler cache: $(ccache --print-stats | awk -F'\t' '$1 ~ /^(direct_cache_hit|preprocessed_cache_hit|cache_miss)$/ { printf "%s %s  ", $1, $2 }')"
  local total user sys twall tuser tsys
  read -r total user sys < <(tail -1 "$work/$name.time")
  read -r twall tuser tsys < <(tail -1 "$work/$name.ctest-time")
  awk -v name="$name" -v total="$total" -v cpu="$(awk -v u="$user" -v s="$sys" 'BEGIN{print u+s}')" \
      -v tests="$twall" -v tcpu="$(awk -v u="$tuser" -v s="$tsys" 'BEGIN{print u+s}')" \
      -v summary="$(grep -E 'tests passed' "$work/$name.log")" \
    'BEGIN { printf "%-12s total %6.1f min (cpu %6.1f)   build %6.1f min (cpu %6.1f)   tests %6.1f min (cpu %6.1f)   %s\n",
             name, total / 60, cpu / 60, (total - tests) / 60, (cpu - tcpu) / 60, tests / 60, tcpu / 60, summary }'
  if [[ -n ${KEEP_LOGS:-} ]]; then cp "$work/$name.log" "$KEEP_LOGS.$name.log"; fi
}

echo "commit $commit on cores $cores"
run_in_fresh_clone empty-cache
# The warm run must not lean on the first checkout's files (a precompiled header pointing back
# into it, say): only the cache is left of it.
rm -rf "$work/empty-cache"
run_in_fresh_clone warm-cache
