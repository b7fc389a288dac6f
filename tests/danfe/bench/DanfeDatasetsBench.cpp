// Loads every DANFE dataset of a note of 990 items (the layout's maximum), as a print does for each note.

#include "NotaGrande.h"
#include "danfe/DOVaNFeDANFEFR.h"
#include "support/Bench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = bench::rodadas(argc, argv, 10);

    TNFe n;
    if (!lerNotaGrande(n))
        return 2;

    TDOVaNFeDANFEFR danfe;
    // Turned on so that the approximate tax text of each item is part of the measured work.
    danfe.ExibeTotalTributosItem = true;
    TDOVaNFeFRClass &modulo = danfe.FDOVaNFeFRClass();
    modulo.SetNFe(&n);
    std::vector<double> tempos;
    for (int r = 0; r < runs; ++r)
    {
        QElapsedTimer t;
        t.start();
        modulo.CarregaDadosNFe();
        tempos.push_back(t.nsecsElapsed() / 1e9);
    }
    // Checked after the repeated loads, so it also shows that a load replaces the rows instead of
    // adding to them.
    if (modulo.Dataset(QStringLiteral("DadosProdutos"))->rowCount() != 990)
        return 3;
    // Sorting puts the best first and the worst last; with ten runs the median shown is the sixth
    // fastest.
    std::sort(tempos.begin(), tempos.end());
    std::printf("DANFE datasets, 990 items, %d runs: best %.3f s, median %.3f s, worst %.3f s\n", runs,
                tempos.front(), tempos[tempos.size() / 2], tempos.back());
    return 0;
}
