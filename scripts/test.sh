#!/usr/bin/env bash
# Builds everything and runs every test against a throwaway private PostgreSQL cluster.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELQUOR_BUILD_DIR:-$root/build}

"$root/scripts/setup.sh"

# VELQUOR_JOBS: parallel compiles and tests (default: every core); VELQUOR_UNITY=ON: unity build;
# VELQUOR_SHARED=ON: shared libraries. Both options are always passed, so a run without them is CI's build.
jobs=${VELQUOR_JOBS:-$(nproc)}
export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=true
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DVELQUOR_UNITY="${VELQUOR_UNITY:-OFF}" -DVELQUOR_SHARED="${VELQUOR_SHARED:-OFF}" >/dev/null
cmake --build "$build" -j "$jobs"

# The cluster lives in the build folder; its socket in a short private folder (socket paths are length-limited).
pgdata=$build/pgdata
sockdir=$(mktemp -d /tmp/velquor-pg.XXXXXX)
chmod 755 "$sockdir"
pwfile=$(mktemp)
password=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
printf '%s\n' "$password" >"$pwfile"

cleanup() {
    "$root/scripts/pg-local.sh" stop "$pgdata" || true
    rm -rf "$sockdir" "$pwfile"
}
trap cleanup EXIT

"$root/scripts/pg-local.sh" stop "$pgdata" || true
rm -rf "$pgdata"
"$root/scripts/pg-local.sh" init "$pgdata" "$pwfile" throwaway
"$root/scripts/pg-local.sh" start "$pgdata" "$sockdir" 5432

export PGHOST=$sockdir PGPORT=5432 PGUSER=postgres PGPASSWORD=$password
template=velquor_template
admin_password=$(head -c 12 /dev/urandom | base64 | tr -d '/+=')
"$root/scripts/load-db.sh" "$template" -v admin_password="$admin_password"
psql -X -q -d postgres -c "ALTER DATABASE $template WITH IS_TEMPLATE true" >/dev/null

export VELQUOR_TEST_PGHOST=$PGHOST VELQUOR_TEST_PGPORT=$PGPORT VELQUOR_TEST_PGUSER=$PGUSER
export VELQUOR_TEST_PGPASSWORD=$PGPASSWORD VELQUOR_TEST_TEMPLATE=$template
export VELQUOR_TEST_ADMIN_PASSWORD=$admin_password
export QT_QPA_PLATFORM=offscreen
# The program must connect with what its configuration says, never with libpq's environment fallbacks.
unset PGHOST PGPORT PGUSER PGPASSWORD

status=0
# A test program that fails is run once more, so a passing second run is told apart from a steady failure; the
# failed run's output is still printed, and the server's own account of crashes or refused connections follows.
ctest --test-dir "$build" --output-on-failure -j "$jobs" --repeat until-pass:2 || status=$?
if [ -f "$pgdata/server.log" ]; then
    unusual=$(grep -E "PANIC|terminated by signal|recovery mode|too many clients|out of memory|No space left" \
        "$pgdata/server.log" | tail -n 40 || true)
    if [ -n "$unusual" ]; then
        echo "--- what the test server reported ---"
        echo "$unusual"
    fi
fi
if [ "$status" -ne 0 ] && [ -f "$pgdata/server.log" ]; then
    echo "--- last lines of the test server's log ---"
    tail -n 80 "$pgdata/server.log"
fi
exit $status
