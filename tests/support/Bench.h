#pragma once

// The benchmarks' small-size mode. CTest runs every benchmark once with VELQUOR_BENCH_SMOKE set (label bench_smoke):
// a small month, a few rows, one round, so a crash or a wrong result shows in every run; a ceiling is then only
// printed, since a time on a shared machine at a small size says nothing.

#include <QtGlobal>
#include <algorithm>
#include <cstdlib>

namespace bench
{
inline bool curto()
{
    static const bool curto = qEnvironmentVariableIsSet("VELQUOR_BENCH_SMOKE");
    return curto;
}

// `grande` in a measuring run, `pequeno` in the small-size one.
inline int tamanho(int grande, int pequeno)
{
    return curto() ? pequeno : grande;
}

// The rounds: the first argument, else `padrao`; one in the small-size run.
inline int rodadas(int argc, char **argv, int padrao)
{
    if (curto())
        return 1;
    return argc > 1 ? std::max(1, std::atoi(argv[1])) : padrao;
}

// A barcode in SQL: `corpo`, a string literal holding a text expression of the digits before the check digit,
// followed by its GS1 check digit (weights 3 and 1 from the last digit), so every code a benchmark stores is one a
// product could carry. A literal, so it joins the benchmarks' own SQL literals.
#define VELQUOR_GTIN_SQL(corpo)                                                                                       \
    "(" corpo " || (10 - (SELECT sum(substr(" corpo ", i, 1)::int * CASE WHEN (length(" corpo                        \
    ") - i) % 2 = 0 THEN 3 ELSE 1 END) FROM generate_series(1, length(" corpo ")) i) % 10) % 10)"

// A time over its ceiling fails a measuring run only.
inline bool acimaDoTeto(bool acima)
{
    return acima && !curto();
}
} // namespace bench
