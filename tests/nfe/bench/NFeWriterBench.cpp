// Writer speed as a ratio to libxml2 serialising the same tree, both measured in this one run on the 30-item sale.
// Built with the tests (Release for figures), run by hand; see docs/benchmarks.md:
//   build-rel/tests/nfe/bench_nfe_writer [rounds]

#include "BenchNote.h"
#include "support/Bench.h"

#include "nfe/DOVaTimeZone.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/xml/DOVaNFe.XmlWriter.h"
#include "nfe/xml/NFeXmlReader.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <libxml/parser.h>
#include <libxml/xmlsave.h>
#include <vector>

namespace
{
constexpr int perRound = 200;

// What the writer is compared with: libxml2 turning the finished tree into bytes, with the writer's save options.
[[gnu::noinline]] qsizetype bareSave(xmlNodePtr root)
{
    qsizetype size = 0;
    for (int i = 0; i < perRound; ++i)
    {
        xmlBufferPtr buf = xmlBufferCreate();
        xmlSaveCtxtPtr save = xmlSaveToBuffer(buf, "UTF-8", XML_SAVE_NO_DECL | XML_SAVE_NO_EMPTY);
        xmlSaveTree(save, root);
        xmlSaveClose(save);
        size = xmlBufferLength(buf);
        xmlBufferFree(buf);
    }
    return size;
}

// The document into the XML text that the note component takes, signs and sends.
[[gnu::noinline]] QString writeNotes(TNFe &nfe)
{
    QString out;
    for (int i = 0; i < perRound; ++i)
    {
        TNFeXmlWriter writer(nfe);
        writer.GerarXml();
        if (!writer.ListaDeAlertas.isEmpty())
            std::exit(3);
        out = writer.Document().toString();
    }
    return out;
}
} // namespace

int main(int argc, char **argv)
{
    const int rounds = bench::rodadas(argc, argv, 5);
    TNFe nfe;
    TNFeXmlReader reader(&nfe);
    reader.Arquivo = QString::fromUtf8(bench::notaDe30Itens());
    if (!reader.LerXml() || nfe.Det.Count() != 30)
        return 2;
    DOVaTimeZone::SetTimeZoneConf({tzPCN, QString()});

    // The tree libxml2 saves is the writer's own output, parsed.
    const QByteArray written = writeNotes(nfe).toUtf8();
    xmlDocPtr doc = xmlReadMemory(written.constData(), int(written.size()), nullptr, "UTF-8", XML_PARSE_NONET);
    if (!doc || bareSave(xmlDocGetRootElement(doc)) != written.size())
        return 4;

    std::vector<double> libxml, velquor;
    for (int r = 0; r < rounds; ++r)
    {
        QElapsedTimer t;
        t.start();
        bareSave(xmlDocGetRootElement(doc));
        libxml.push_back(t.nsecsElapsed() / 1e3 / perRound);
        t.restart();
        writeNotes(nfe);
        velquor.push_back(t.nsecsElapsed() / 1e3 / perRound);
    }
    xmlFreeDoc(doc);
    const double a = bench::mediana(libxml), b = bench::mediana(velquor);
    std::printf("sale of 30 items, %lld bytes written; medians of %d rounds of %d\n", (long long)written.size(), rounds,
                perRound);
    std::printf("libxml2 save %.1f us, TNFeXmlWriter %.1f us: ratio %.2f\n", a, b, a / b);
    return 0;
}
