#!/usr/bin/env bash
# Builds the program and starts it on a private PostgreSQL cluster under var/ (created and seeded on first use).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELQUOR_BUILD_DIR:-$root/build}
var=$root/var
port=${VELQUOR_PGPORT:-54329}
dbname=Retaguarda

"$root/scripts/setup.sh"
export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=true
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" -j "${VELQUOR_JOBS:-$(nproc)}" --target velquor

mkdir -p "$var"
chmod 755 "$var"
pgdata=$var/pgdata
sockdir=$var/pgsock
pwfile=$var/db-password
first_run=no
if [ ! -f "$pgdata/PG_VERSION" ]; then
    umask 077
    head -c 18 /dev/urandom | base64 | tr -d '/+=' >"$pwfile"
    umask 022
    "$root/scripts/pg-local.sh" init "$pgdata" "$pwfile"
    first_run=yes
fi
# The password file stays readable by its owner only; the server user no longer needs it after initdb.
[ "$(id -u)" -eq 0 ] && chown root:root "$pwfile"
chmod 600 "$pwfile"
password=$(cat "$pwfile")

if ! "$root/scripts/pg-local.sh" status "$pgdata" >/dev/null 2>&1; then
    "$root/scripts/pg-local.sh" start "$pgdata" "$sockdir" "$port" tcp
fi

export PGHOST=127.0.0.1 PGPORT=$port PGUSER=postgres PGPASSWORD=$password
if [ "$first_run" = yes ] || ! psql -X -qtA -d postgres -c "SELECT 1 FROM pg_database WHERE datname='$dbname'" | grep -q 1; then
    admin_password=$(head -c 9 /dev/urandom | base64 | tr -d '/+=')
    "$root/scripts/load-db.sh" "$dbname" -v admin_password="$admin_password"
    admin_login=$(psql -X -qtA -d "$dbname" -c "SELECT valor FROM parametros_sistema WHERE chave = 'login_administrador'")
    echo "Banco '$dbname' criado. Administrador: login ${admin_login:-quilpo}, senha inicial $admin_password" \
        "(anote-a; não será mostrada de novo)."
fi

# The configuration file beside the program, for this cluster, when none exists.
if [ ! -f "$build/Config_Velquor.Ini" ]; then
    "$build/velquor" --write-config "$build" --server 127.0.0.1 --port "$port" --database "$dbname" \
        --user postgres --password-file "$pwfile"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
    echo "Sem tela gráfica (DISPLAY vazio). Para rodar sob o Xvfb:"
    echo "  xvfb-run -a -s '-screen 0 1366x768x24' $0"
    exit 1
fi
# Qt wants a private runtime folder (the single-copy lock lives there); without one it warns on every start.
if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -d "$XDG_RUNTIME_DIR" ]; then
    rt=/tmp/velquor-runtime-$(id -u)
    mkdir -m 700 -p "$rt" 2>/dev/null || true
    # Only a folder of our own, not a link, is trusted; otherwise a fresh one.
    if [ -L "$rt" ] || [ "$(stat -c %u "$rt" 2>/dev/null)" != "$(id -u)" ]; then
        rt=$(mktemp -d /tmp/velquor-runtime.XXXXXX)
    fi
    chmod 700 "$rt"
    export XDG_RUNTIME_DIR=$rt
fi
exec "$build/velquor"
