#!/usr/bin/env bash
# Brings an existing database up to this program: reloads the server functions (each file replaces its own),
# then runs each file of db/update that the database has not had yet, each in one transaction, and records it
# in atualizacoes_banco. On a new database the updates find nothing to change.
#   update-db.sh <name> [--sem-funcoes]
# Connection from the usual PG* environment variables.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
name=$1
funcoes=yes
[ "${2:-}" = --sem-funcoes ] && funcoes=no
if [ "$funcoes" = yes ]; then
    for f in "$root"/db/functions/*.sql; do
        [ -e "$f" ] || continue
        psql -X -q -v ON_ERROR_STOP=1 -d "$name" -f "$f" >/dev/null
    done
fi
psql -X -q -v ON_ERROR_STOP=1 -d "$name" \
    -c "CREATE TABLE IF NOT EXISTS atualizacoes_banco (arquivo text PRIMARY KEY, aplicado timestamptz NOT NULL)"
for f in "$root"/db/update/*.sql; do
    [ -e "$f" ] || continue
    arquivo=$(basename "$f")
    feito=$(psql -X -qtA -v ON_ERROR_STOP=1 -d "$name" -v arquivo="$arquivo" \
        <<<"SELECT count(*) FROM atualizacoes_banco WHERE arquivo = :'arquivo'")
    [ "$feito" = 0 ] || continue
    { cat "$f"; printf "\nINSERT INTO atualizacoes_banco VALUES (:'arquivo', now());\n"; } |
        psql -X -q -1 -v ON_ERROR_STOP=1 -d "$name" -v arquivo="$arquivo" >/dev/null
done
