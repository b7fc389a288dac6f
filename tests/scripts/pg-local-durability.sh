#!/usr/bin/env bash
# The program's cluster keeps its writes crash-safe; only the throwaway test cluster (scripts/test.sh) trades that
# for speed.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
printf 'x1y2z3w4\n' >"$work/pw"
"$root/scripts/pg-local.sh" init "$work/data" "$work/pw"
if grep -E '^\s*(fsync|full_page_writes|synchronous_commit)\s*=\s*off' "$work/data/postgresql.conf"; then
    echo "the program's cluster must keep fsync, full_page_writes and synchronous_commit on" >&2
    exit 1
fi
