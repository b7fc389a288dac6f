// Notes written per second for a sale of 30 items with totals, transport, billing and payment. Built with the
// tests, run by hand:
//   build/tests/nfe/bench_nfe_writer [seconds]

#include "nfe/DOVaTimeZone.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/xml/DOVaNFe.XmlWriter.h"
#include "nfe/xml/NFeXmlReader.h"

#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

int main(int argc, char **argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    QFile f(QStringLiteral(VELQUOR_FIXTURE_DIR "/nfe/nfe-normal-400.xml"));
    if (!f.open(QIODevice::ReadOnly))
    {
        std::fprintf(stderr, "fixture not found\n");
        return 1;
    }
    // The reference sale, its four items repeated to thirty.
    TNFe nfe;
    TNFeXmlReader reader(&nfe);
    reader.Arquivo = QString::fromUtf8(f.readAll());
    if (!reader.LerXml() || nfe.Det.Count() != 4)
        return 2;
    for (int i = 4; i < 30; ++i)
    {
        nfe.Det.New() = nfe.Det[i % 4];
        nfe.Det[i].Prod.nItem = i + 1;
    }
    DOVaTimeZone::SetTimeZoneConf({tzPCN, QString()});

    QElapsedTimer timer;
    timer.start();
    long notes = 0;
    qsizetype bytes = 0;
    while (timer.elapsed() < seconds * 1000)
    {
        TNFeXmlWriter writer(nfe);
        writer.GerarXml();
        bytes = writer.Document().toString().size();
        if (!writer.ListaDeAlertas.isEmpty())
            return 3;
        ++notes;
    }
    const double elapsed = timer.elapsed() / 1000.0;
    std::printf("%ld notes of 30 items (%lld characters) in %.2f s: %.0f notes/s\n", notes, (long long)bytes, elapsed,
                notes / elapsed);
    return 0;
}
