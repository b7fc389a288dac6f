#!/usr/bin/env bash
# A private PostgreSQL 15 cluster for the program and the tests.
#   pg-local.sh init  <datadir> <password-file> [throwaway]   initdb with scram passwords (superuser "postgres");
#                                      "throwaway" (the test cluster only) trades durability for speed
#   pg-local.sh start <datadir> <socketdir> <port> [tcp]  start it; "tcp" also listens on 127.0.0.1
#   pg-local.sh stop  <datadir>
#   pg-local.sh status <datadir>       exit 0 when running
# When run as root the server runs as the "postgres" system user.
set -euo pipefail

PGBIN=${PGBIN:-/usr/lib/postgresql/15/bin}

as_owner() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}

own() {
    if [ "$(id -u)" -eq 0 ]; then chown -R postgres:postgres "$@"; fi
}

cmd=${1:-}
case "$cmd" in
init)
    datadir=$2 pwfile=$3 kind=${4:-}
    mkdir -p "$datadir"
    own "$datadir" "$pwfile"
    chmod 700 "$datadir"
    as_owner "$PGBIN/initdb" -D "$datadir" -U postgres --pwfile="$pwfile" --auth=scram-sha-256 \
        --encoding=UTF8 --locale=C.UTF-8 >/dev/null
    if [ "$kind" = throwaway ]; then
        cat >>"$datadir/postgresql.conf" <<CONF
fsync = off
synchronous_commit = off
full_page_writes = off
CONF
    fi
    cat >>"$datadir/postgresql.conf" <<CONF
max_connections = 200
shared_buffers = 64MB
log_min_messages = warning
CONF
    ;;
start)
    datadir=$2 sockdir=$3 port=$4 tcp=${5:-}
    mkdir -p "$sockdir"
    own "$sockdir"
    listen="''"
    [ "$tcp" = "tcp" ] && listen="127.0.0.1"
    as_owner "$PGBIN/pg_ctl" -D "$datadir" -l "$datadir/server.log" -w -t 60 \
        -o "-p $port -k $sockdir -c listen_addresses=$listen" start >/dev/null
    ;;
status)
    datadir=$2
    [ -f "$datadir/postmaster.pid" ] && as_owner "$PGBIN/pg_ctl" -D "$datadir" status >/dev/null
    ;;
stop)
    datadir=$2
    if [ -f "$datadir/postmaster.pid" ]; then
        as_owner "$PGBIN/pg_ctl" -D "$datadir" -m fast -w stop >/dev/null || true
    fi
    ;;
*)
    echo "usage: pg-local.sh init|start|stop ..." >&2
    exit 2
    ;;
esac
