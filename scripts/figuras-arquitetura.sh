#!/usr/bin/env bash
# Prints the architecture figures of the source tree (docs/janelas-historico.md): usage
#   scripts/figuras-arquitetura.sh [build-folder]
# Most figures are grep/awk over src/. The first compiles a one-line unit that includes core and app headers with the
# flags of the NF-e library and of platform/sys, as the build folder's compile_commands.json gives them (default:
# build/ of the checkout; configure it first). The function lengths are Universal Ctags's (package universal-ctags).
# The window units are those of the passobanco check (tests/passobanco/CheckPassoBanco.cmake, which cmake runs here).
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
pointers=$({ grep -rEh '^(inline )?T[A-Za-z0-9_]+ *\* *[A-Za-z0-9_]+( *= *nullptr)?;' src || true; } | wc -l)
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
properties=$(grep -rE 'Q_PROPERTY' src | grep -vc 'core/janelas/ColorButton.h' || true)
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

# The data modules as a service locator: every `DataModulo1->` / `DataModule1R->`.
modulos=$({ grep -rEo 'DataModulo1->|DataModule1R->' src || true; } | wc -l)
echo "data-module uses (DataModulo1->, DataModule1R->): $modulos ($(count 'DataModulo1->|DataModule1R->'))"
# A window writing another's field: <object>.<field> = or <object>-><field> = where the field is a p*/P*/Public_*
# value (this-> aside).
entrega='\b[A-Za-z_][A-Za-z0-9_]*(\.|->)(p[A-Z][A-Za-z0-9_]*|P[a-z][A-Za-z0-9_]*|Public_[A-Za-z0-9_]+) *= *[^=]'
echo "window-field hand-backs (<window>.p*/Public_* = ...): $({ grep -rEn "$entrega" src --include='*.cpp' || true; } |
    grep -vc -- 'this->' || true) lines in $({ grep -rEn "$entrega" src --include='*.cpp' || true; } |
    grep -v -- 'this->' | cut -d: -f1 | sort -u | wc -l) files"
mapfile -t janelas < <(cmake -DROOT="$root" -DPRINT_UNITS=ON -P tests/passobanco/CheckPassoBanco.cmake 2>&1 |
    sed -n 's/^window unit: //p')
# count_janelas <regex>: matching lines and files among the window units
count_janelas() {
    local lines files
    lines=$({ grep -En -e "$1" "${janelas[@]}" || true; } | wc -l)
    files=$({ grep -El -e "$1" "${janelas[@]}" || true; } | wc -l)
    echo "$lines in $files files"
}
echo "window units: ${#janelas[@]}"
echo "catch (std::exception) / catch (...) in window units: $(count_janelas 'catch *\( *(const )?(std::exception|\.\.\.)')" \
    "(refused by the check: $(cmake -DROOT="$root" -DLIST=/dev/null -P tests/passobanco/CheckPassoBanco.cmake 2>&1 |
        grep -c 'catch (' || true) unit(s))"
echo "GravaErro in window units: $(count_janelas '\bGravaErro\b')"
echo "DbTransaction in window units: $(count_janelas '\bDbTransaction\b')"
echo "shared queries (Qry<n>) in window units: $(count_janelas '\bQry[0-9]+\b')"
echo "ResultadoBanco in window units: $(count_janelas '\bResultadoBanco\b')"
# any object's Conecta(): the module's (`dados().Conecta()`, `dm.Conecta()`) or the report module's
echo "if (!...Conecta()) in window units: $(count_janelas 'if \(!([A-Za-z0-9_]+(\(\))?(->|\.))*Conecta\(\)\)')"
echo "Conecta() in window units: $(count_janelas '\bConecta\(\)')"
echo "\"Sem Conexão c/Banco de Dados\" written out: $(count 'Sem Conexão c/Banco de Dados')"
# What one window holds staying in that window: the change log's before-image and the program-wide state it writes.
# A window unit's change-log calls, one name each (the data unit makes them on the window's behalf).
for chamada in TransfCampos TransfDados 'estado()' SalvaMatriz RetornaMatriz GravaComLog leAntes registraAlteracao \
    registraExclusao; do
    echo "change-log call $chamada in window units: $(count_janelas "\\b${chamada/()/\\(\\)}")"
done
echo "logAlt uses (the program-wide before-image): $(count '\blogAlt\b') ($(count_janelas '\blogAlt\b') in window units)"
# Another object's Public_* field, read or written (this-> aside): <object>.Public_x, <object>->Public_x.
publico='[]A-Za-z0-9_)] *(\.|->) *Public_[A-Za-z0-9_]+'
echo "Public_* fields reached through another object (<obj>.Public_, ->Public_): $({ grep -rEn "$publico" src || true; } |
    grep -vc -- 'this->' || true) lines in $({ grep -rEn "$publico" src || true; } | grep -v -- 'this->' |
    cut -d: -f1 | sort -u | wc -l) files (Public_* in window units at all: $(count_janelas 'Public_'))"
# SQL text handed from a window unit to the central module's reads (the literal itself the passobanco check refuses)
echo "SQL text in window units (a statement handed to BuscaBanco/Acesso_Sql/acessoSql/RetornaEan):" \
    "$(count_janelas '\b(BuscaBanco|Acesso_Sql|acessoSql|RetornaEan)\(')"
# a constructor declared in a window unit's header taking the bundle: it says it needs all of it
mapfile -t cabecalhos < <(printf '%s\n' "${janelas[@]}" | grep '\.h$')
echo "window constructors handed the whole janelas::Meios (declared in window units' headers):" \
    "$({ grep -En '\(.*const janelas::Meios &' "${cabecalhos[@]}" || true; } | wc -l) in" \
    "$({ grep -El '\(.*const janelas::Meios &' "${cabecalhos[@]}" || true; } | wc -l) files"
# what the others are handed instead: every window's means, or that and the faces a window uses
for meio in MeiosJanela 'Com<[^>]*>' MeiosRelatorio MeiosTodosRelatorio; do
    echo "window constructors handed janelas::${meio/\[^>\]\*/...} (declared in window units' headers):" \
        "$({ grep -En "\(.*const janelas::$meio &" "${cabecalhos[@]}" || true; } | wc -l)"
done
echo "everything asked of a window handed its part (todos()): $(count '\btodos\(\)')"
# the report module as the bundle carries it, which may be null, and a window's relatorios(), which fails at run
# time on a null one
echo "Meios::relatorios uses (.relatorios, ->relatorios): $(count '(\.|->)relatorios\b([^(]|$)');" \
    "TFormBase::relatorios() calls: $(count '\brelatorios\(\)') ($(count_janelas '\brelatorios\(\)') in window units)"
# What windows reach of the central module through dados(), per member, and what they still look up the owner chain
for membro in FDConnection1 Desconecta TransfDados AcessoPerfil logAlt ChecaUsuLoja GravaErro; do
    echo "dados().$membro in window units: $(count_janelas "\\bdados\\(\\)\\.$membro\\b")"
done
echo "dados() in window units: $(count_janelas '\bdados\(\)')"
# the module whole, where a window or a data unit could reach past the faces it is handed
echo "the central module named (TDataModulo1) in window units: $(count_janelas '\bTDataModulo1\b')"
echo "the central module named (TDataModulo1) outside src/core and src/app: $(count '\bTDataModulo1\b' \
    --exclude-dir=core --exclude-dir=app)"
# the look-up's header and type, and a widget's means asked up its owners
echo "owner-chain look-ups (core/Contexto, janelas::Contexto, meiosDe(widget)): $(count \
    '"core/Contexto\b|janelas::Contexto\b|meiosDe\((this|dono|owner|parent|janela|w)\)')"
echo "window constructors handed what they use (const janelas::Meios &): $(count 'const janelas::Meios &m' --include='*.h')"

# Class heads of the headers, one line each: the class, then its public bases (namespaces dropped).
# shellcheck disable=SC2016
heads=$(find src -name '*.h' -print0 | xargs -0 awk '
    FNR == 1 { head = "" }
    head == "" && /^(class|struct) [A-Za-z0-9_]+/ && !/;[ \t]*$/ { head = $0 }
    head != "" && head != $0 { head = head " " $0 }
    head != "" && /\{/ {
        sub(/\{.*/, "", head)
        gsub(/::/, "@", head)
        n = split(head, w, /[ \t,:]+/)
        out = w[2]
        for (i = 3; i < n; i++) if (w[i] == "public") { b = w[i + 1]; sub(/^.*@/, "", b); sub(/<.*/, "", b); out = out " " b }
        if (out != w[2]) print out
        head = ""
    }')
# families <roots>: the windows (Tfrm*) standing on a root directly or through another class, and the distinct
# classes of the family (the roots among them) that they derive from directly.
families() {
    local set=$1 more
    while :; do
        more=$({ printf '%s\n' "$set" | tr '|' '\n'
            printf '%s\n' "$heads" | awk -v re="^($set)$" '{for (i = 2; i <= NF; i++) if ($i ~ re) {print $1; break}}'
        } | sort -u | paste -sd'|')
        [ "$more" = "$set" ] && break
        set=$more
    done
    printf '%s\n' "$heads" | awk -v re="^($set)$" '$1 ~ /^Tfrm/ && $1 ~ re {
            w++; for (i = 2; i <= NF; i++) if ($i ~ re) b[$i] = 1 }
        END {n = 0; for (k in b) n++; print w + 0 " windows on " n " immediate bases"}'
}
echo "report windows (on janelas::BaseRelatorio): $(families BaseRelatorio)"
echo "CRUD registries (on TCrudPadrao, TCrudPadraoGrid): $(families 'TCrudPadrao|TCrudPadraoGrid')"
echo "largest window files: $(for f in "${janelas[@]}"; do [[ $f == *.cpp ]] && wc -l "$f"; done | sort -rn | head -4 |
    awk '{printf "%s%s %s", (NR > 1 ? ", " : ""), $2, $1} END {print ""}') lines"
echo "largest units: $(find src -name '*.cpp' -print0 | xargs -0 wc -l | grep -v ' total$' | sort -rn | head -6 |
    awk '{printf "%s%s %s", (NR > 1 ? ", " : ""), $2, $1} END {print ""}') lines"
# Functions as the compiler sees them, from Universal Ctags's C++ parser: a signature over several lines, a
# constructor's initialiser list, a template, an operator, a member defined in its class; a lambda counts with the
# function it stands in. Lines from the signature's name to the closing brace. Exuberant Ctags gives no end line and
# grep over the tree misses what does not fit one layout: without Universal Ctags the figure is not measured.
if ctags --version 2>/dev/null | grep -q '^Universal Ctags'; then
    # shellcheck disable=SC2016
    funcoes=$(ctags -R --languages=C++ --langmap=C++:+.h --kinds-C++=f --fields=+ne --sort=no -o - src | awk -F'\t' '
        $1 !~ /^__anon/ {
            inicio = fim = dono = ""
            for (i = 4; i <= NF; i++)
                if ($i ~ /^line:/) inicio = substr($i, 6)
                else if ($i ~ /^end:/) fim = substr($i, 5)
                else if ($i ~ /^(class|struct|union):/) { dono = $i; sub(/^[a-z]+:/, "", dono); sub(/^.*::/, "", dono) }
            if (inicio != "" && fim != "") print fim - inicio + 1 "\t" (dono == "" ? "" : dono "::") $1 "\t" $2 ":" inicio
        }' | sort -t"$(printf '\t')" -k1,1rn -k3,3)
    echo "functions over 150 lines: $(printf '%s\n' "$funcoes" | awk -F'\t' '$1 > 150' | wc -l)"
    echo "longest functions: $(printf '%s\n' "$funcoes" | head -6 |
        awk -F'\t' '{printf "%s%s (%s) %s", (NR > 1 ? ", " : ""), $2, $3, $1} END {print ""}') lines"
else
    echo "functions over 150 lines: not measured (no Universal Ctags: apt-get install universal-ctags)"
    echo "longest functions: not measured (no Universal Ctags)"
fi
