// Notes read per second for a typical supplier note of 30 items. Built with the tests, run by hand:
//   build/tests/nfe/bench_nfe_reader [seconds]

#include "nfe/model/pcnNFe.h"
#include "nfe/xml/NFeXmlReader.h"

#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

int main(int argc, char **argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    QFile f(QStringLiteral(VELQUOR_FIXTURE_DIR "/nfe/nfe-400.xml"));
    if (!f.open(QIODevice::ReadOnly))
    {
        std::fprintf(stderr, "fixture not found\n");
        return 1;
    }
    // Thirty items made from the fixture's first one.
    QString xml = QString::fromUtf8(f.readAll());
    const qsizetype from = xml.indexOf(QStringLiteral("<det "));
    const qsizetype to = xml.indexOf(QStringLiteral("<total>"));
    const qsizetype firstEnd = xml.indexOf(QStringLiteral("</det>"), from) + 6;
    const QString det = xml.mid(from, firstEnd - from);
    QString dets;
    for (int i = 0; i < 30; ++i)
        dets += det;
    xml.replace(from, to - from, dets);

    QElapsedTimer timer;
    timer.start();
    long notes = 0;
    while (timer.elapsed() < seconds * 1000)
    {
        TNFe nfe;
        TNFeXmlReader reader(&nfe);
        reader.Arquivo = xml;
        reader.LerXml();
        if (nfe.Det.Count() != 30)
            return 2;
        ++notes;
    }
    const double elapsed = timer.elapsed() / 1000.0;
    std::printf("%ld notes of 30 items (%lld bytes) in %.2f s: %.0f notes/s\n", notes, (long long)xml.toUtf8().size(),
                elapsed, notes / elapsed);
    return 0;
}
