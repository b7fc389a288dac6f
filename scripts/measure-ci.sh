#!/usr/bin/env bash
# Times CI's run (.ci/run: build and tests) on a fresh clone of this checkout's HEAD, as a new runner would take it.
#   scripts/measure-ci.sh cold 2     a new compiler cache, the run limited to cores 0 and 1 (VELQUOR_JOBS=2)
#   scripts/measure-ci.sh cold 8     a new compiler cache, cores 0 to 7
#   scripts/measure-ci.sh warm 2     the cache the last cold run of this script filled, on a second fresh clone
# The clone, its build and the caches live under VELQUOR_MEASURE_DIR (default /tmp/velquor-ci-measure); the run's
# whole output goes to run-<mode>-<cores>.log there, and the figures to the last lines of this script's output.
set -euo pipefail
mode=${1:?cold or warm}
cores=${2:?number of cores}
root=$(cd "$(dirname "$0")/.." && pwd)
work=${VELQUOR_MEASURE_DIR:-/tmp/velquor-ci-measure}
mkdir -p "$work"
cache=$work/ccache
case $mode in
cold) rm -rf "$cache" ;;
warm) [ -d "$cache" ] || { echo "no cache yet: run a cold measurement first" >&2; exit 2; } ;;
*) echo "mode: cold or warm" >&2; exit 2 ;;
esac
clone=$work/clone-$mode-$cores
rm -rf "$clone"
git clone -q --no-hardlinks "$root" "$clone"
git -C "$clone" checkout -q "$(git -C "$root" rev-parse HEAD)"
log=$work/run-$mode-$cores.log
start=$(date +%s)
status=0
CCACHE_DIR=$cache VELQUOR_JOBS=$cores NINJA_STATUS="[%f/%t %es] " \
    /usr/bin/time -f "cpu: user %U s, system %S s" -o "$work/time-$mode-$cores" \
    taskset -c "0-$((cores - 1))" "$clone/.ci/run" >"$log" 2>&1 || status=$?
end=$(date +%s)
built=$(grep -o '^\[[0-9]*/[0-9]* [0-9.]*s\]' "$log" | tail -1 || true)
echo "commit $(git -C "$clone" rev-parse --short HEAD), $mode cache, $cores cores, exit $status"
echo "build: last step $built"
grep -E "tests passed|Total Test time" "$log" | tail -2 || true
cat "$work/time-$mode-$cores"
echo "whole run: $(( (end - start) / 60 )) min $(( (end - start) % 60 )) s"
