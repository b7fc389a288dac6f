#!/usr/bin/env bash
# Compiles sources one unit each (VELQUOR_UNITY=OFF), warnings as errors, in a build folder of their own
# (VELQUOR_BUILD_DIR, default build-nounity/ of the checkout), so an include that a unity batch lends a unit shows:
#   scripts/compila-sozinho.sh             every target, every unit alone (a long build: not CI's)
#   scripts/compila-sozinho.sh <git-ref>   only the units changed since <git-ref> and those including a changed
#                                          header directly, each checked alone (-fsyntax-only; minutes: a check
#                                          before a merge)
#   scripts/compila-sozinho.sh --todos [folder...]
#                                          every unit under the folders (src and tests by default), each checked
#                                          alone the same way (-fsyntax-only; an hour and more for all)
# Every failing unit is listed (the build goes on past a failure); the answer is not zero when any failed or
# warned.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELQUOR_BUILD_DIR:-$root/build-nounity}
jobs=${VELQUOR_JOBS:-$(nproc)}
cd "$root"

VELQUOR_UNITY=OFF VELQUOR_WERROR=ON "$root/scripts/configure.sh" "$root" "$build"
export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=true

if [ $# -eq 0 ]; then
    exec ninja -C "$build" -k 0 -j "$jobs" all
fi

# the check's fixtures are read, never compiled
if [ "$1" = --todos ]; then
    shift
    [ $# -gt 0 ] || set -- src tests
    mapfile -t changed < <(git ls-files -- "${@/%//*.cpp}" ':!tests/fixtures')
else
    mapfile -t changed < <(git diff --name-only --diff-filter=d "$1" -- src tests ':!tests/fixtures')
fi
units=()
for f in "${changed[@]}"; do
    case $f in
    *.cpp) units+=("$f") ;;
    *.h)
        # a header's includers name it from src/ (or from its own folder, in tests)
        mapfile -t -O "${#units[@]}" units < <(grep -rlF --include='*.cpp' -e "#include \"${f#src/}\"" src tests || true)
        ;;
    esac
done
if [ ${#units[@]} -eq 0 ]; then
    echo "no unit to check"
    exit 0
fi
# Each unit's command as the build folder's compile_commands.json gives it, run with -fsyntax-only: building the
# object through ninja would first build every library its target links (its moc step depends on them).
commands=$(mktemp)
trap 'rm -f "$commands"' EXIT
pchs=()
for u in $(printf '%s\n' "${units[@]}" | sort -u); do
    cmd=$(grep -F -- "-c $root/$u\"" "$build/compile_commands.json" | head -1 |
        sed -E 's/^ *"command": "//; s/",?$//; s/\\\\/\x01/g; s/\\"/"/g; s/\x01/\\/g' || true)
    if [ -z "$cmd" ]; then
        echo "$u: not compiled by this build (left out)"
        continue
    fi
    # a unit that includes its own moc output needs the real build's moc step first
    if grep -qE '^#include "[^"]+\.moc"' "$root/$u"; then
        echo "$u: includes its moc output (left out; the real build compiles it)"
        continue
    fi
    # the precompiled header the unit is compiled with, built first
    pch=$(printf '%s' "$cmd" | sed -nE 's/.* -include ([^ ]*cmake_pch\.hxx) .*/\1/p')
    [ -n "$pch" ] && pchs+=("${pch#"$build"/}.gch")
    printf '%s\t%s -fsyntax-only\n' "$u" "$cmd" >>"$commands"
done
echo "$(wc -l <"$commands") unit(s) compiled alone"
[ -s "$commands" ] || exit 0
if [ ${#pchs[@]} -gt 0 ]; then
    mapfile -t pchs < <(printf '%s\n' "${pchs[@]}" | sort -u)
    ninja -C "$build" "${pchs[@]}"
fi
# one line per unit that fails, its compiler's words after it
failed=0
# shellcheck disable=SC2016
xargs -d '\n' -P "$jobs" -I{} bash -c '
    u=${1%%$'"'"'\t'"'"'*}; cmd=${1#*$'"'"'\t'"'"'}
    if out=$(cd "$2" && eval "$cmd" 2>&1) && [ -z "$out" ]; then echo "ok: $u"; else printf "FAILED: %s\n%s\n" "$u" "$out"; exit 1; fi
' _ {} "$build" <"$commands" || failed=1
exit $failed
