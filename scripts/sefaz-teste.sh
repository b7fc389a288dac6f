#!/usr/bin/env bash
# Starts the stand-in authority the tests use, on 127.0.0.1 only, so the NF-e windows can be tried without a real
# authority: it points the program's endpoint table (DOVaNFeServicos.ini in the program folder: VELQUOR_HOME, else
# the build folder) at itself until Ctrl+C, and keeps its test certificates in var/sefaz-teste/ (remove the folder
# for new ones; VELQUOR_SEFAZ_PASTA names another). VELQUOR_NO_BUILD=1 takes the programs as already built (the
# script's own test, run after the build).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELQUOR_BUILD_DIR:-$root/build}
if [ -z "${VELQUOR_NO_BUILD:-}" ]; then
    "$root/scripts/setup.sh"
    "$root/scripts/configure.sh" "$root" "$build"
    export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=true
    cmake --build "$build" -j "${VELQUOR_JOBS:-$(nproc)}" --target velquor velquor-sefaz-teste
fi
programa=${VELQUOR_HOME:-$build}
pasta=${VELQUOR_SEFAZ_PASTA:-$root/var/sefaz-teste}
mkdir -p "$pasta"
chmod 700 "$pasta"
VELQUOR_SEFAZ_PASTA=$pasta exec "$build/tests/support/velquor-sefaz-teste" "$programa"
