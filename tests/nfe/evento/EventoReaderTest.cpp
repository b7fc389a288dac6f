/*
 * Feeds event XML to two readers and checks both their answer and what they have stored by then.
 * TRetEventoNFe takes its text through XmlRetorno before LerXml is called, while TEventoNFe reads
 * a file or a string and appends to its batch. The helpers at the top build the result and
 * cancellation fragments, which the tests wrap in different root elements or damage at random.
 */
#include "nfe/xml/DOVaNFe.EventoNFe.h"
#include "nfe/xml/pcnRetEnvEventoNFe.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
// The two keys differ in the document number, 123 against 124, and in the last digit, so a result
// stored under the wrong event shows up.
const QString K1 = QStringLiteral("35240612345678000195550010000001231425405053");
const QString K2 = QStringLiteral("35240612345678000195550010000001241425405050");

// A null tpAmb leaves the whole element out, which is how the table makes an incomplete result.
// The extra text lands after nProt, still inside infEvento. The other values are fixed, and the
// table test compares against them.
QString infEventoRet(const QString &ch, const QString &tpAmb, const QString &extra = {})
{
    return QStringLiteral("<retEvento versao=\"1.00\"><infEvento Id=\"ID135\">%1<verAplic>SP_1</verAplic>"
                          "<cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>Evento registrado e vinculado a NF-e"
                          "</xMotivo><chNFe>%2</chNFe><tpEvento>110111</tpEvento><xEvento>Cancelamento</xEvento>"
                          "<nSeqEvento>1</nSeqEvento><CPFDest>12345678909</CPFDest>"
                          "<dhRegEvento>2024-06-10T10:00:05-03:00</dhRegEvento><nProt>135240000000999</nProt>%3"
                          "</infEvento></retEvento>")
        .arg(tpAmb.isNull() ? QString() : QStringLiteral("<tpAmb>%1</tpAmb>").arg(tpAmb), ch, extra);
}

// The key goes in twice, in the Id and in chNFe. There is no cOrgao element, so a reader can get
// the body only from the key.
QString eventoCanc(const QString &assinatura = {})
{
    return QStringLiteral("<evento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\">"
                          "<infEvento Id=\"ID110111%1\"><tpAmb>2</tpAmb><CNPJ>12345678000195</CNPJ>"
                          "<chNFe>%1</chNFe><dhEvento>2024-06-10T10:00:00-03:00</dhEvento><tpEvento>110111</tpEvento>"
                          "<nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">"
                          "<descEvento>Cancelamento</descEvento><nProt>135240000000001</nProt>"
                          "<xJust>Cancelamento por erro de digitacao</xJust></detEvento></infEvento>%2</evento>")
        .arg(K1, assinatura);
}

const QString Assinatura = QStringLiteral(
    "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><Reference URI=\"#IDX\">"
    "<DigestValue>ZGln</DigestValue></Reference></SignedInfo><SignatureValue>c2ln</SignatureValue>"
    "<KeyInfo><X509Data><X509Certificate>Y2VydA==</X509Certificate></X509Data></KeyInfo></Signature>");

TEST(EventoReader, ReaderTable)
{
    const QString lote = QStringLiteral("<retEnvEvento versao=\"1.00\"><idLote>7</idLote><tpAmb>2</tpAmb>"
                                        "<verAplic>SP_1</verAplic><cOrgao>35</cOrgao><cStat>128</cStat>"
                                        "<xMotivo>Lote de evento processado</xMotivo>%1%2</retEnvEvento>");
    // Three entries with K1 repeated: the expected count of 3 shows that duplicates are kept.
    const QString pend = QStringLiteral("<chNFePend>%1</chNFePend><chNFePend>%2</chNFePend><chNFePend>%1"
                                        "</chNFePend>").arg(K1, K2);
    const struct
    {
        const char *caso;
        QString xml;
        // The answer does not tell whether anything was stored. Without tpAmb in the second result
        // the read gives false but keeps both results, an incomplete signature gives false with
        // the event key already read, and an unknown root gives true with nothing read.
        bool ok;
        // Counts entries in retEvento. The NFeDFe row expects 0 although its text holds a
        // retEvento, while the same pair directly under procEventoNFe gives 1.
        int resultados;
        QString chaveEvento;
        // Only the row with a bare evento expects a URI; the proc row carries the same signature
        // and expects none. QString compares null and empty as equal, so {} fits both.
        QString uri;
        int pendentes;
    } casos[] = {
        {"dois resultados", lote.arg(infEventoRet(K1, "2"), infEventoRet(K2, "1")), true, 2, {}, {}, 0},
        {"sem tpAmb", lote.arg(infEventoRet(K1, "2"), infEventoRet(K2, QString())), false, 2, {}, {}, 0},
        {"proc", QStringLiteral("<procEventoNFe versao=\"1.00\">%1%2</procEventoNFe>")
                     .arg(eventoCanc(Assinatura), infEventoRet(K1, "2")),
         true, 1, K1, {}, 0},
        {"evento", eventoCanc(Assinatura), true, 0, K1, QStringLiteral("#IDX"), 0},
        {"NFeDFe", QStringLiteral("<NFeDFe><procEventoNFe><procEventoNFe versao=\"1.00\">%1%2</procEventoNFe>"
                                  "</procEventoNFe></NFeDFe>").arg(eventoCanc(), infEventoRet(K1, "2")),
         true, 0, K1, {}, 0},
        {"pendentes", lote.arg(infEventoRet(K1, "2", pend), QString()), true, 1, {}, {}, 3},
        {"vazio", QString(), false, 0, {}, {}, 0},
        {"quebrado", QStringLiteral("<retEnvEvento><cStat>128"), false, 0, {}, {}, 0},
        {"proc sem evento", QStringLiteral("<procEventoNFe versao=\"1.00\"/>"), false, 0, {}, {}, 0},
        {"assinatura incompleta", eventoCanc(QStringLiteral("<Signature><SignedInfo/></Signature>")), false, 0, K1,
         {}, 0},
        {"outra raiz", QStringLiteral("<nada/>"), true, 0, {}, {}, 0},
    };
    for (const auto &c : casos)
    {
        TRetEventoNFe r;
        r.XmlRetorno = c.xml;
        EXPECT_EQ(r.LerXml(), c.ok) << c.caso;
        EXPECT_EQ(r.retEvento.Count(), c.resultados) << c.caso;
        EXPECT_EQ(r.InfEvento.chNFe, c.chaveEvento) << c.caso;
        EXPECT_EQ(r.signature.URI, c.uri) << c.caso;
        // Rows without results would index an empty list here.
        if (c.resultados > 0)
        {
            const TRetInfEvento &ret = r.retEvento[0].RetInfEvento;
            EXPECT_EQ(ret.chNFePend.Count(), c.pendentes) << c.caso;
            EXPECT_EQ(ret.cStat, 135);
            EXPECT_EQ(ret.tpEvento, teCancelamento);
            EXPECT_EQ(ret.CNPJDest, QStringLiteral("12345678909"));
            EXPECT_EQ(ret.nProt, QStringLiteral("135240000000999"));
            // The expected value is 10:00:05 in the machine's local zone, that is, the clock time
            // as it stands in the text.
            EXPECT_EQ(ret.dhRegEvento, QDateTime(QDate(2024, 6, 10), QTime(10, 0, 5)));
            // The stored fragment starts at infEvento, without the retEvento around it.
            EXPECT_TRUE(ret.XML.startsWith(u"<infEvento Id=\"ID135\">")) << c.caso;
        }
    }
    // Reads the first row again to check the batch header and the second result, which the loop
    // does not look at.
    TRetEventoNFe dois;
    dois.XmlRetorno = lote.arg(infEventoRet(K1, "2"), infEventoRet(K2, "1"));
    ASSERT_TRUE(dois.LerXml());
    EXPECT_EQ(dois.cStat, 128);
    EXPECT_EQ(dois.idLote, 7);
    EXPECT_EQ(dois.retEvento[1].RetInfEvento.chNFe, K2);
    EXPECT_EQ(dois.retEvento[1].RetInfEvento.tpAmb, taProducao);
}

TEST(EventoReader, CancellationFileReadsBack)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("canc.xml"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The line ends written here are bare \n, yet the XML kept by the reader is expected to
    // contain \r\n.
    f.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<procEventoNFe versao=\"1.00\">%1\n%2"
                           "</procEventoNFe>\n")
                .arg(eventoCanc(), infEventoRet(K1, "2"))
                .toUtf8());
    // Closing flushes the buffered text, so that LerXML finds the complete file when it opens the
    // path.
    f.close();

    TEventoNFe lote;
    ASSERT_TRUE(lote.LerXML(arquivo));
    ASSERT_EQ(lote.Evento.Count(), 1);
    const TInfEventoCollectionItem &e = lote.Evento[0];
    EXPECT_EQ(e.InfEvento.tpEvento, teCancelamento);
    EXPECT_EQ(e.InfEvento.chNFe, K1);
    // The file has no cOrgao; 35 comes from the first two digits of the key.
    EXPECT_EQ(e.InfEvento.cOrgao(), 35);
    EXPECT_EQ(e.InfEvento.detEvento.xJust, QStringLiteral("Cancelamento por erro de digitacao"));
    EXPECT_EQ(e.InfEvento.detEvento.nProt, QStringLiteral("135240000000001"));
    // The cancellation has no xCondUso element, but the fixed correction letter text is there
    // after the read.
    EXPECT_EQ(e.InfEvento.detEvento.xCondUso(), CondicoesUsoCCe);
    EXPECT_EQ(e.RetInfEvento.nProt, QStringLiteral("135240000000999"));
    EXPECT_TRUE(e.XML.contains(u"\r\n"));

    // A read appends instead of replacing, and even a failed one leaves an event behind: the count
    // goes from 1 to 2.
    EXPECT_FALSE(lote.LerXMLFromString(QString()));
    EXPECT_EQ(lote.Evento.Count(), 2);
    EXPECT_EQ(lote.Evento[1].InfEvento.detEvento.xCondUso(), CondicoesUsoCCe);
    // A missing file is reported by an exception, unlike an empty text, which gives false.
    EXPECT_THROW(lote.LerXML(dir.filePath(QStringLiteral("nao-existe.xml"))), EDOVaException);

    TEventoNFe outro;
    // Matching the closing tag as well changes only the element and leaves the 110111 inside the
    // Id alone.
    outro.LerXMLFromString(eventoCanc().replace(QStringLiteral("110111</tpEvento>"),
                                                QStringLiteral("999999</tpEvento>")));
    EXPECT_EQ(outro.Evento[0].InfEvento.tpEvento, teNaoMapeado);
}

// Mutated event texts: each read ends with an answer, never a crash or a hang.
TEST(EventoReader, MutatedTextsNeverCrash)
{
    const QString base = QStringLiteral("<retEnvEvento versao=\"1.00\"><idLote>7</idLote><tpAmb>2</tpAmb>"
                                        "<cStat>128</cStat>%1</retEnvEvento>")
                             .arg(infEventoRet(K1, "2"));
    const QString proc = QStringLiteral("<procEventoNFe versao=\"1.00\">%1%2</procEventoNFe>")
                             .arg(eventoCanc(Assinatura), infEventoRet(K1, "2"));
    // The fixed seed repeats the same mutations on every run, so a failing round can be
    // reproduced.
    QRandomGenerator rng(55);
    // Pieces likely to upset a parser: stray delimiters, an entity declaration, an early closing
    // tag, a second tpAmb and a null character. The bounded(8) below must match the number of
    // entries.
    const QString pedacos[] = {QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("&"),
                               QStringLiteral("<!DOCTYPE x [<!ENTITY a \"b\">]>"), QStringLiteral("</infEvento>"),
                               QStringLiteral("<tpAmb>9</tpAmb>"), QStringLiteral("\xC3\xA9"), QString(QChar(0))};
    int lidos = 0;
    for (int i = 0; i < 3000; ++i)
    {
        QString t = (i % 2) ? base : proc;
        const int mudancas = 1 + static_cast<int>(rng.bounded(4));
        for (int m = 0; m < mudancas; ++m)
        {
            // bounded needs a text that is not empty. At most four removals of up to 7 characters
            // take 28, far less than either base text holds.
            const int pos = static_cast<int>(rng.bounded(t.size()));
            switch (rng.bounded(3))
            {
            case 0: t.remove(pos, static_cast<int>(rng.bounded(8))); break;
            case 1: t.insert(pos, pedacos[rng.bounded(8)]); break;
            // Gives the codes 32 to 126, the printable ASCII range.
            default: t[pos] = QChar(static_cast<char16_t>(32 + rng.bounded(95))); break;
            }
        }
        TEventoNFe lote;
        lidos += lote.LerXMLFromString(t) ? 1 : 0;
        // One event per read, whether or not the text could be read.
        ASSERT_EQ(lote.Evento.Count(), 1);
    }
    // Keeps the test from passing on refusals alone: at least one damaged text must still be read.
    EXPECT_GT(lidos, 0);
}
} // namespace
