#!/usr/bin/env bash
# Prints the architecture figures of the source tree (docs/janelas.md, "Figures"): usage
#   scripts/figuras-arquitetura.sh [build-folder]
# Everything but the first figure is grep/awk over src/. The first compiles a one-line unit that includes core and
# app headers with the flags of the NF-e library and of platform/sys, as the build folder's compile_commands.json
# gives them (default: build/ of the checkout; configure it first).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cd "$root"

# count <regex> [grep options...]: matching lines and files under src/
count() {
    local re=$1
    shift
    local lines files
    lines=$({ grep -rEn "$@" -e "$re" src || true; } | wc -l)
    files=$({ grep -rEl "$@" -e "$re" src || true; } | wc -l)
    echo "$lines in $files files"
}

# probe <target> <unit include line>: does a unit of <target> that includes the line compile?
probe() {
    local target=$1 line=$2 db=$build/compile_commands.json
    if [ ! -f "$db" ]; then
        echo "not measured (no $db)"
        return
    fi
    local cmd
    cmd=$(grep -m1 -E "\"command\": \".*CMakeFiles/$target\.dir/" "$db" |
        sed -E 's/^ *"command": "//; s/",?$//') || true
    if [ -z "$cmd" ]; then
        echo "not measured (no unit of $target)"
        return
    fi
    local dir unit flags
    dir=$(grep -m1 -B1 -F "$cmd" "$db" | head -1 | sed -E 's/^ *"directory": "//; s/",?$//')
    unit=$(mktemp --suffix=.cpp)
    printf '%s\n' "$line" >"$unit"
    # the compiler and its flags without the launcher, the precompiled header, the output and the unit
    flags=$(printf '%s' "$cmd" | sed -E 's/\\"/"/g; s/^.* -- //; s/ -include [^ ]*cmake_pch[^ ]*//g; s/ -Winvalid-pch//;
        s/ -o [^ ]+//; s/ -c [^ ]+$//; s/ -MD -MT [^ ]+ -MF [^ ]+//')
    if (cd "$dir" && eval "$flags -fsyntax-only -w $unit") >/dev/null 2>&1; then
        echo "builds"
    else
        echo "refused by the compiler"
    fi
    rm -f "$unit"
}

echo "commit: $(git rev-parse --short HEAD)"
echo "wrong include compiled in nfe (core/Data_Modulo1.h, app/Startup.h): $(probe velquor_nfe \
    '#include "core/Data_Modulo1.h"
#include "app/Startup.h"')"
echo "wrong include compiled in platform/sys (core/Data_Modulo1.h, app/Startup.h): $(probe velquor_platform_sys \
    '#include "core/Data_Modulo1.h"
#include "app/Startup.h"')"
echo "catch (db::DbError): $(count 'catch *\((const )?(db::)?DbError')"
echo "passoBanco calls: $(grep -rEn 'passoBanco\(' src | grep -vcF 'passoBanco(const' || true)"
# grep answers 1 when nothing matches: none is a figure too
dispatchers=$({ grep -rEc 'BuscaSql\(' src --include='*.h' || true; } | awk -F: '{s+=$2} END {print s}')
echo "BuscaSql dispatchers (declared in headers): $dispatchers"
okerr='(==|!=) *(u|QStringLiteral\(|QLatin1String\()?"(OK|ERR)"|"(OK|ERR)"\)? *(==|!=)'
echo "\"OK\"/\"ERR\" comparisons: $(count "$okerr")"
echo "Qry1 uses: $(count '\bQry1\b')"
# Namespace-scope definitions at the start of a line: a window pointer is T<Name> *<name>; the rest are values.
pointers=$(grep -rEh '^(inline )?T[A-Za-z0-9_]+ *\* *[A-Za-z0-9_]+( *= *nullptr)?;' src | wc -l)
values() {
    local definition='^(inline |static )?[A-Za-z_][A-Za-z0-9_:<>, ]*[ *&]+[A-Za-z_][A-Za-z0-9_]*'
    definition+='( *=[^;]*| *\{[^;]*\})?;'
    local keyword='(const|constexpr|extern|using|typedef|return|namespace|friend|template|class|struct|enum|union)'
    grep -rEh -e "$definition" "$@" | grep -vE "^(inline |static )?$keyword\b" \
        | grep -vE '^(inline )?T[A-Za-z0-9_]+ *\* *[A-Za-z0-9_]+( *= *nullptr)?;' | grep -vE '\) *(const)? *;' \
        | awk '{n = split($0, a, ","); c = 1
                for (i = 2; i <= n; i++) if (a[i] ~ /^ *[A-Za-z_][A-Za-z0-9_]* *(=|;|$)/) c++
                s += c}
               END {print s + 0}'
}
echo "mutable namespace-scope variables: $((pointers + $(values src))): $pointers window pointers," \
    "$(values src) values, $(values src/core/VarGlobais.h) of them in core/VarGlobais.h"
echo "Publico_Mensagem uses: $(count '\bPublico_Mensagem\b')"
properties=$(grep -rE 'Q_PROPERTY' src | grep -vc 'core/ColorButton.h' || true)
echo "property-name hand-backs (Q_PROPERTY of windows): $properties"
echo "campoConsulta reads: $(grep -rE 'campoConsulta\(' src | grep -vc 'QString campoConsulta' || true)"
echo "*Base classes: $(grep -rhE '^(class|struct) [A-Za-z0-9_]*Base( final)? *(:|\{|$)' src | wc -l)"
# On the look-up base: TConsultaLista, directly or through a class standing on it (TConsultaTabela, a family's
# own base). A frm_Cons* window off the base is a hand-built look-up when it hands a row back (consulta::Devolve),
# else an enquiry (it only shows).
# The bases are found until no new one appears, so a look-up standing on another look-up counts too.
bases=TConsultaLista
while :; do
    mais=$({ printf '%s\n' "$bases" | tr '|' '\n'; grep -rhoE "class [A-Za-z0-9_]+ *(final)? *: *public ([A-Za-z0-9_]+::)*($bases)\b" \
        src --include='*.h' | awk '{print $2}'; } | sort -u | paste -sd'|')
    [ "$mais" = "$bases" ] && break
    bases=$mais
done
tabela=$(grep -rlE "public ([A-Za-z0-9_]+::)*($bases)\b" src --include='frm_Cons*.h' | sed 's/\.h$/.cpp/' || true)
# a look-up derived from another look-up hands its row back as its parent does
devolvem=$(grep -rhoE 'class [A-Za-z0-9_]+ *(final)? *: *public [^{]*consulta::Devolve<' src --include='*.h' |
    awk '{print $2}' | sort -u | paste -sd'|')
devolve=$(grep -rlE "consulta::Devolve<|public ($devolvem)\\b" src --include='frm_Cons*.h' | sed 's/\.h$/.cpp/' || true)
lookups() {
    find src -name 'frm_Cons*.cpp' | sort | while read -r f; do
        # grep reads to the end: an early exit (-q) can fail printf under pipefail and miscount the unit
        if printf '%s\n' "$tabela" | grep -xF "$f" >/dev/null; then
            [ "$1" = tabela ] && wc -l <"$f"
        elif printf '%s\n' "$devolve" | grep -xF "$f" >/dev/null; then
            [ "$1" = mao ] && wc -l <"$f"
        else
            [ "$1" = consulta ] && wc -l <"$f"
        fi
    done | sort -n | awk '{a[NR] = $1} END {if (NR) print NR " (" a[1] "-" a[NR] " lines)"; else print 0}'
}
echo "look-ups (frm_Cons*): hand-built $(lookups mao), on the look-up base $(lookups tabela);" \
    "enquiries (frm_Cons* handing nothing back) $(lookups consulta)"
typed=$(grep -rE 'public consulta::Devolve<' src --include='*.h' | grep -vc 'class IRevisaoFiscal' || true)
echo "look-ups answering their row typed (consulta::Devolve, TConsultaTabela one of them): $typed classes"
echo "window units still listed as meeting the database outside passoBanco: $(grep -c '^src/' tests/passobanco/Pendentes.txt)"
