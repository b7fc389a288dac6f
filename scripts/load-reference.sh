#!/usr/bin/env bash
# Replaces reference tables of database <name> with the contents of text files, one table per file, each in one
# transaction (a file that does not load leaves its table as it was).
#   load-reference.sh <name> [--if-empty] [table=file ...]
# Without table=file pairs it loads the tables shipped in resources/: municipios (DOVaIBGE.txt) and cfop
# (Cfop.txt). --if-empty loads only into tables that have no rows, so existing data is never replaced.
# Files: one row per line, values separated by TAB, UTF-8 or Windows-1252, LF or CR LF line ends. municipios reads
# the layout of DOVaIBGE.txt (code, state, name); every other table reads its columns in table order.
# Connection from the usual PG* environment variables.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 1 ] || { echo "uso: $0 <banco> [--if-empty] [tabela=arquivo ...]" >&2; exit 2; }
name=$1
shift
only_empty=no
pairs=()
for arg in "$@"; do
    case $arg in
    --if-empty) only_empty=yes ;;
    *=*) pairs+=("$arg") ;;
    *) echo "argumento inválido: $arg" >&2; exit 2 ;;
    esac
done
[ ${#pairs[@]} -gt 0 ] || pairs=("municipios=$root/resources/DOVaIBGE.txt" "cfop=$root/resources/Cfop.txt")

# The column lists come from this fixed list, never from the command line.
columns_of() {
    case $1 in
    municipios) echo "cod_municipio, uf, nome_municipio" ;;
    cfop) echo "id_cfop, desccfop" ;;
    ncm) echo "id_ncm, descncm" ;;
    nat_receita) echo "receita, aliq_pis, aliq_cof, \"desc\", cst" ;;
    beneficios_icms) echo "codigo, \"desc\", cst20, cst30, cst40, cst51, cst70, cst90" ;;
    ibpt) echo "ncm, impnac, impest, impimp" ;;
    servicos_tab421) echo "id_servico, desc_serv" ;;
    *) return 1 ;;
    esac
}

psql_db() { psql -X -q -v ON_ERROR_STOP=1 -d "$name" "$@"; }

status=0
for pair in "${pairs[@]}"; do
    table=${pair%%=*}
    file=${pair#*=}
    if ! cols=$(columns_of "$table"); then
        echo "$table: não é uma tabela de referência" >&2
        status=1
        continue
    fi
    if [ ! -r "$file" ]; then
        echo "$table: arquivo não encontrado: $file" >&2
        status=1
        continue
    fi
    if [ "$only_empty" = yes ] && [ -n "$(psql_db -tA -c "SELECT 1 FROM $table LIMIT 1")" ]; then
        continue
    fi
    encoding=UTF8
    iconv -f UTF-8 -t UTF-8 "$file" >/dev/null 2>&1 || encoding=WIN1252
    # the file goes in on standard input: \copy takes the rest of its line literally, so no path is quoted into it
    if psql_db -1 -c "DELETE FROM $table" \
        -c "\\copy $table ($cols) FROM pstdin WITH (FORMAT text, ENCODING '$encoding')" <"$file"; then
        echo "$table: $(psql_db -tA -c "SELECT count(*) FROM $table") linhas"
    else
        echo "$table: nada alterado" >&2
        status=1
    fi
done
exit $status
