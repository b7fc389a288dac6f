#!/usr/bin/env bash
# Builds everything and runs every test against a throwaway private PostgreSQL cluster.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELQUOR_BUILD_DIR:-$root/build}

"$root/scripts/setup.sh"

# VELQUOR_JOBS: parallel compiles and tests (default: every core). The build's own options are in configure.sh;
# every one is always passed, so a run without them is CI's build. Arguments go to ctest (`-R test_sped` runs one
# suite); VELQUOR_TARGETS builds only the named targets (space-separated) instead of everything.
jobs=${VELQUOR_JOBS:-$(nproc)}
"$root/scripts/configure.sh" "$root" "$build"
export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=true
if [ -n "${VELQUOR_TARGETS:-}" ]; then
    # shellcheck disable=SC2086
    cmake --build "$build" -j "$jobs" --target $VELQUOR_TARGETS
else
    cmake --build "$build" -j "$jobs"
fi

# The cluster lives in the build folder; its socket in a short private folder (socket paths are length-limited).
pgdata=$build/pgdata
sockdir=$(mktemp -d /tmp/velquor-pg.XXXXXX)
chmod 755 "$sockdir"
pwfile=$(mktemp)
password=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
printf '%s\n' "$password" >"$pwfile"
# The tests connect as the program does: as its own role, made by the same script as production's.
app_user=velquor
app_pwfile=$(mktemp)
app_password=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
printf '%s\n' "$app_password" >"$app_pwfile"

cleanup() {
    "$root/scripts/pg-local.sh" stop "$pgdata" || true
    rm -rf "$sockdir" "$pwfile" "$app_pwfile"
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
psql -X -q -v ON_ERROR_STOP=1 -v app_user="$app_user" -v app_password_file="$app_pwfile" -d "$template" \
    -f "$root/db/app-role.sql" >/dev/null
psql -X -q -d postgres -c "ALTER DATABASE $template WITH IS_TEMPLATE true" >/dev/null

# Tests connect as the program's role; the superuser only creates and drops their databases and runs what
# production runs as one (the database scripts).
export VELQUOR_TEST_PGHOST=$PGHOST VELQUOR_TEST_PGPORT=$PGPORT VELQUOR_TEST_PGUSER=$app_user
export VELQUOR_TEST_PGPASSWORD=$app_password VELQUOR_TEST_TEMPLATE=$template
export VELQUOR_TEST_SUPERUSER=$PGUSER VELQUOR_TEST_SUPERUSER_PASSWORD=$PGPASSWORD
export VELQUOR_TEST_ADMIN_PASSWORD=$admin_password
export QT_QPA_PLATFORM=offscreen
# The program must connect with what its configuration says, never with libpq's environment fallbacks.
unset PGHOST PGPORT PGUSER PGPASSWORD

# A test program that fails is run once more, under the same arguments. The run passes only if none failed twice; every program that failed
# on its first try is named in the last lines ("flaky: ..."), so a failure that a rerun hid is still seen.
status=0
failed_log=$build/Testing/Temporary/LastTestsFailed.log
rm -f "$failed_log"
ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@" || status=$?
first_failures=()
if [ "$status" -ne 0 ] && [ -s "$failed_log" ]; then
    mapfile -t first_failures < <(cut -d: -f2- "$failed_log")
    echo "--- run once more: ${first_failures[*]} ---"
    status=0
    ctest --test-dir "$build" --output-on-failure -j "$jobs" --rerun-failed "$@" || status=$?
fi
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
if [ ${#first_failures[@]} -gt 0 ]; then
    twice=()
    if [ "$status" -ne 0 ] && [ -s "$failed_log" ]; then
        mapfile -t twice < <(cut -d: -f2- "$failed_log")
    fi
    flaky=()
    for t in "${first_failures[@]}"; do
        # shellcheck disable=SC2076
        [[ " ${twice[*]} " =~ " $t " ]] || flaky+=("$t")
    done
    [ ${#flaky[@]} -gt 0 ] && echo "flaky: ${flaky[*]} (failed on the first try, passed on the second)"
    [ ${#twice[@]} -gt 0 ] && echo "failed: ${twice[*]} (failed on both tries)"
fi
exit $status
