#!/usr/bin/env bash
# Creates database <name> and loads db/schema, db/functions and db/seed into it, in file-name order, records the
# updates of db/update as had (update-db.sh), then loads the reference tables shipped in resources/
# (load-reference.sh).
#   load-db.sh <name> [psql -v assignments...]
# Connection from the usual PG* environment variables.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
name=$1
shift
psql -X -q -v ON_ERROR_STOP=1 -d postgres -c "CREATE DATABASE \"$name\" TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C.UTF-8' LC_CTYPE 'C.UTF-8'"
for dir in schema functions seed; do
    for f in "$root"/db/$dir/*.sql; do
        [ -e "$f" ] || continue
        psql -X -q -v ON_ERROR_STOP=1 "$@" -d "$name" -f "$f" >/dev/null
    done
done
"$root/scripts/update-db.sh" "$name" --sem-funcoes
"$root/scripts/load-reference.sh" "$name" >/dev/null
