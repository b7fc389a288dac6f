// Reader speed as a ratio to a bare libxml2 parse of the same bytes, both measured in this one run on a supplier
// note of 30 items. Built with the tests (Release for figures), run by hand; see docs/benchmarks.md:
//   build-rel/tests/nfe/bench_nfe_reader [rounds]

#include "BenchNote.h"
#include "support/Bench.h"

#include "nfe/model/pcnNFe.h"
#include "nfe/xml/NFeXmlReader.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <libxml/parser.h>
#include <vector>

namespace
{
constexpr int perRound = 200;

// What the reader is compared with: libxml2 building its tree from the same bytes, nothing else.
[[gnu::noinline]] void bareParse(const QByteArray &bytes)
{
    for (int i = 0; i < perRound; ++i)
    {
        xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, "UTF-8", XML_PARSE_NONET);
        if (!doc)
            std::exit(3);
        xmlFreeDoc(doc);
    }
}

// The bytes of a file, as goods receipt hands them over, into a TNFe.
[[gnu::noinline]] void readNotes(const QByteArray &bytes)
{
    for (int i = 0; i < perRound; ++i)
    {
        QBuffer file;
        file.setData(bytes);
        file.open(QIODevice::ReadOnly);
        TNFe nfe;
        TNFeXmlReader reader(&nfe);
        reader.CarregarArquivo(file);
        reader.LerXml();
        if (nfe.Det.Count() != 30 || !reader.ListaDeAlertas.isEmpty())
            std::exit(4);
    }
}
} // namespace

int main(int argc, char **argv)
{
    const int rounds = bench::rodadas(argc, argv, 5);
    const QByteArray bytes = bench::notaDe30Itens();
    if (bytes.isEmpty())
        return 1;

    // Rounds alternate so that a change in the machine's speed touches both sides alike.
    std::vector<double> libxml, velquor;
    for (int r = 0; r < rounds; ++r)
    {
        QElapsedTimer t;
        t.start();
        bareParse(bytes);
        libxml.push_back(t.nsecsElapsed() / 1e3 / perRound);
        t.restart();
        readNotes(bytes);
        velquor.push_back(t.nsecsElapsed() / 1e3 / perRound);
    }
    const double a = bench::mediana(libxml), b = bench::mediana(velquor);
    std::printf("note of 30 items, %lld bytes; medians of %d rounds of %d\n", (long long)bytes.size(), rounds, perRound);
    std::printf("libxml2 parse %.1f us, TNFeXmlReader %.1f us: ratio %.2f\n", a, b, a / b);
    return 0;
}
