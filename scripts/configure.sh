#!/usr/bin/env bash
# Configures the build folder as scripts/test.sh and scripts/run.sh build it: usage configure.sh <root> <build>.
# CI's build is what this gives without any of the variables below set.
#   VELQUOR_UNITY       ON (default): sources compiled in unity batches; OFF for one unit per source, for a
#                       one-file change
#   VELQUOR_SHARED      ON (default): shared libraries, so no test program links the whole program again
#   VELQUOR_DEBUG_INFO  none (default): no debug information, the quickest build; lines for file and line in
#                       backtraces; full for a debugger that shows variables
#   VELQUOR_BENCHMARKS  ON (default): the benchmark programs are built too and run once at a small size (label
#                       bench_smoke), so they keep compiling and working
#   VELQUOR_WERROR      OFF (default): ON makes warnings errors under GCC 12; CI's run (.ci/run) turns it on
set -euo pipefail
root=$1
build=$2
export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=true
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DVELQUOR_UNITY="${VELQUOR_UNITY:-ON}" -DVELQUOR_SHARED="${VELQUOR_SHARED:-ON}" \
    -DVELQUOR_DEBUG_INFO="${VELQUOR_DEBUG_INFO:-none}" -DVELQUOR_BENCHMARKS="${VELQUOR_BENCHMARKS:-ON}" \
    -DVELQUOR_WERROR="${VELQUOR_WERROR:-OFF}" >/dev/null
