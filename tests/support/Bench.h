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

// A time over its ceiling fails a measuring run only.
inline bool acimaDoTeto(bool acima)
{
    return acima && !curto();
}
} // namespace bench
