// The DANFE of a note of 990 items (the layout's maximum) written as a PDF with the program's template.

#include "NotaGrande.h"
#include "danfe/DOVaNFeDANFEFR.h"
#include "platform/report/Report.h"
#include "platform/sys/BrFormat.h"
#include "support/Bench.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
// The file read back (pdftotext, layout kept): a form feed per page, "FOLHA n/N" on each, one line per item with its
// code, the note's total. Counts of what the file does not hold, 0 when it holds the note.
int conferePdf(const QString &arquivo, int paginas, const TNFe &n)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    // Without the text nothing else can be checked, so this counts as one failure and ends here.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
    {
        std::printf("FAIL: pdftotext did not read %s\n", qPrintable(arquivo));
        return 1;
    }
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    int falhas = 0;
    // Reports and counts without stopping, so one run shows everything that is wrong with the
    // file.
    auto falha = [&](const QString &t) {
        std::printf("FAIL: %s\n", qPrintable(t));
        ++falhas;
    };
    // A single page is refused even when the counts agree, because a note this long has to
    // continue on further pages.
    if (texto.count(u'\f') != paginas || paginas < 2)
        falha(QStringLiteral("%1 pages in the file, %2 prepared").arg(texto.count(u'\f')).arg(paginas));
    for (int f = 1; f <= paginas; ++f)
        if (!texto.contains(QStringLiteral("FOLHA %1/%2").arg(f).arg(paginas)))
            falha(QStringLiteral("no \"FOLHA %1/%2\"").arg(f).arg(paginas));
    const QStringList linhas = texto.split(u'\n');
    QHash<QString, int> porCodigo, esperado;
    // Products repeat along the note, so the expected number of lines is kept per code and
    // description rather than per item.
    for (int i = 0; i < n.Det.Count(); ++i)
        ++esperado[n.Det[i].Prod.cProd + u' ' + n.Det[i].Prod.xProd];
    for (const QString &l : linhas)
        for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
            if (l.startsWith(it.key().section(u' ', 0, 0) + QStringLiteral("     ")) &&
                l.simplified().startsWith(it.key()))
                ++porCodigo[it.key()];
    // Comparing the whole tables catches lines missing and lines printed twice; a product with no
    // line has no entry and differs as well.
    if (porCodigo != esperado)
        falha(QStringLiteral("item lines per product other than the note's %1 items").arg(n.Det.Count()));
    const QString total = br::formatFloat(QStringLiteral("###,###,##0.00"), n.Total.ICMSTot.vNF);
    if (!texto.contains(total))
        falha(QStringLiteral("no total %1").arg(total));
    return falhas;
}
} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform when the application object is built, so this has to come before it to
    // run without a display.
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
        // The previous file is removed outside the timed part, so the existence check after the
        // loop speaks for the last run.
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
    // Reading the file back is left out of the timings and checks the last PDF written.
    const int falhas = conferePdf(danfe.ArquivoPDF, paginas, n);
    std::sort(tempos.begin(), tempos.end());
    std::printf("DANFE PDF, 990 items, %d pages, %d runs: best %.3f s, median %.3f s, worst %.3f s\n", paginas, runs,
                tempos.front(), tempos[tempos.size() / 2], tempos.back());
    return falhas == 0 ? 0 : 1;
}
