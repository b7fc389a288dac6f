#!/usr/bin/env bash
# Builds the program and starts it on a private PostgreSQL cluster under var/ (created and seeded on first use).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELQUOR_BUILD_DIR:-$root/build}
var=$root/var
port=${VELQUOR_PGPORT:-54329}
dbname=Retaguarda
app_user=velquor  # the program's role: owns the database's objects, no superuser

"$root/scripts/setup.sh"
"$root/scripts/configure.sh" "$root" "$build"
export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=true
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
app_pwfile=$var/app-password
if [ ! -s "$app_pwfile" ]; then
    umask 077
    head -c 18 /dev/urandom | base64 | tr -d '/+=' >"$app_pwfile"
    umask 022
fi
chmod 600 "$app_pwfile"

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
else
    # A database made by an older program: its functions and stored values brought up to this one.
    "$root/scripts/update-db.sh" "$dbname"
fi
# A database made before the reference tables were shipped gets them once; loaded tables are never replaced here.
"$root/scripts/load-reference.sh" "$dbname" --if-empty >/dev/null
# This cluster holds real data: keep it crash-safe (clusters made by older scripts had these off).
psql -X -q -v ON_ERROR_STOP=1 -d postgres \
    -c "ALTER SYSTEM SET fsync = on" -c "ALTER SYSTEM SET full_page_writes = on" \
    -c "ALTER SYSTEM SET synchronous_commit = on" -c "SELECT pg_reload_conf()" >/dev/null
psql -X -q -v ON_ERROR_STOP=1 -v app_user="$app_user" -v app_password_file="$app_pwfile" -d "$dbname" \
    -f "$root/db/app-role.sql" >/dev/null

# The configuration file beside the program, for this cluster and the program's role, when none exists or when
# one written by an older script still names the superuser.
if [ ! -f "$build/Config_Velquor.Ini" ] || grep -qi '^Us=postgres' "$build/Config_Velquor.Ini"; then
    "$build/velquor" --write-config "$build" --server 127.0.0.1 --port "$port" --database "$dbname" \
        --user "$app_user" --password-file "$app_pwfile"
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
