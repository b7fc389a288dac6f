#!/usr/bin/env bash
# desktop-test.sh <program> [arguments...]
# Runs a GUI test program on a desktop as a user has one: a 1366x768x24 X server (Xvfb on a free display) with a
# window manager (JWM: title bars, borders and a 40-pixel panel at the bottom), the program on Qt's xcb platform.
# Both servers are stopped however the program ends; the program gets VELQUOR_DESKTOP_TIMEOUT seconds (default 900).
# VELQUOR_DESKTOP_PLACEMENT=padrao leaves new windows where the window manager's own placement puts them (a
# cascade), as a desktop without this configuration does; by default they are centred.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
limit=${VELQUOR_DESKTOP_TIMEOUT:-900}
[ $# -ge 1 ] || { echo "usage: $0 <program> [arguments...]" >&2; exit 2; }
for tool in Xvfb jwm xprop timeout; do
    command -v "$tool" >/dev/null || { echo "desktop-test: $tool is missing (scripts/setup.sh installs it)" >&2; exit 2; }
done

work=$(mktemp -d /tmp/velquor-desktop.XXXXXX)
xvfb_pid=""
wm_pid=""
stop() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    [ -n "$wm_pid" ] && wait "$wm_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && wait "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap stop EXIT
trap 'exit 130' INT TERM

# Xvfb picks a free display and writes its number on the descriptor it is given.
exec {fd}>"$work/display"
Xvfb -displayfd "$fd" -screen 0 1366x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec {fd}>&-
for _ in $(seq 100); do
    grep -q '^[0-9]\+$' "$work/display" 2>/dev/null && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
if ! grep -q '^[0-9]\+$' "$work/display" 2>/dev/null; then
    echo "desktop-test: Xvfb did not start" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY=:$(cat "$work/display")

# The window manager is ready once it has announced itself and taken its panel off the work area.
jwmrc=$root/scripts/desktop-jwmrc
if [ "${VELQUOR_DESKTOP_PLACEMENT:-}" = padrao ]; then
    sed '/<Group>/,/<\/Group>/d' "$jwmrc" >"$work/jwmrc"
    jwmrc=$work/jwmrc
fi
jwm -f "$jwmrc" >"$work/wm.log" 2>&1 &
wm_pid=$!
ready=""
for _ in $(seq 100); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' &&
        xprop -root _NET_WORKAREA 2>/dev/null | grep -q '= 0, 0, 1366, 728$'; then
        ready=1
        break
    fi
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$ready" ]; then
    echo "desktop-test: the window manager did not start" >&2
    cat "$work/wm.log" >&2
    exit 1
fi

unset WAYLAND_DISPLAY
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run
export QT_QPA_PLATFORM=xcb VELQUOR_DESKTOP=$DISPLAY
status=0
timeout --kill-after=10 "$limit" "$@" || status=$?
[ "$status" -eq 124 ] && echo "desktop-test: $1 did not finish in $limit s" >&2
exit "$status"
