// The DANFE of a note of 990 items (the layout's maximum) written as a PDF with the program's template.

#include "NotaGrande.h"
#include "danfe/DOVaNFeDANFEFR.h"
#include "platform/report/Report.h"
#include "support/Bench.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = bench::rodadas(argc, argv, 5);

    TNFe n;
    if (!lerNotaGrande(n))
        return 2;

    QTemporaryDir pasta;
    TDOVaNFeDANFEFR danfe;
    danfe.SetFastFile(QStringLiteral(VELQUOR_RESOURCES_DIR "/Relatorios/DANFeRetrato.fr3"));
    danfe.SetPathPDF(pasta.path());
    danfe.MargemSuperior = danfe.MargemInferior = danfe.MargemEsquerda = danfe.MargemDireita = 0;
    std::vector<double> tempos;
    int paginas = 0;
    for (int r = 0; r < runs; ++r)
    {
        if (!danfe.ArquivoPDF.isEmpty())
            QFile::remove(danfe.ArquivoPDF);
        QElapsedTimer t;
        t.start();
        danfe.ImprimirDANFEPDF(&n);
        tempos.push_back(t.nsecsElapsed() / 1e9);
        paginas = danfe.FDOVaNFeFRClass().Report().pageCount();
    }
    if (!QFile::exists(danfe.ArquivoPDF))
        return 3;
    std::sort(tempos.begin(), tempos.end());
    std::printf("DANFE PDF, 990 items, %d pages, %d runs: best %.3f s, median %.3f s, worst %.3f s\n", paginas, runs,
                tempos.front(), tempos[tempos.size() / 2], tempos.back());
    return 0;
}
