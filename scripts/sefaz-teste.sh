#!/usr/bin/env bash
# Starts the stand-in authority the tests use, on 127.0.0.1 only, so the NF-e windows can be tried without a real
# authority: it points the program's endpoint table (build/DOVaNFeServicos.ini) at itself until Ctrl+C, and keeps
# its test certificates in var/sefaz-teste/ (remove the folder for new ones).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELQUOR_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
"$root/scripts/configure.sh" "$root" "$build"
export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=true
cmake --build "$build" -j "${VELQUOR_JOBS:-$(nproc)}" --target velquor velquor-sefaz-teste
pasta=$root/var/sefaz-teste
mkdir -p "$pasta"
chmod 700 "$pasta"
VELQUOR_SEFAZ_PASTA=$pasta exec "$build/tests/support/velquor-sefaz-teste" "$build"
