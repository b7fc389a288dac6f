#!/usr/bin/env bash
# Brings an existing database <name> up to this version: reloads the server functions of db/functions and runs
# the rewrites of db/update, in file-name order, each file in one transaction. Every file may run again.
#   update-db.sh <name>
# Connection from the usual PG* environment variables.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
name=$1
export PGOPTIONS="${PGOPTIONS:-} -c client_min_messages=warning"
for dir in functions update; do
    for f in "$root"/db/$dir/*.sql; do
        [ -e "$f" ] || continue
        psql -X -q -1 -v ON_ERROR_STOP=1 -d "$name" -f "$f" >/dev/null
    done
done
