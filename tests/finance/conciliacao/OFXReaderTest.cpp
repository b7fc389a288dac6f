#include "../../pos/recepcao/Mutacao.h"
#include "Ofx.h"
#include "finance/conciliacao/OFXReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace
{
// The header fields and the items, "type|dd/mm/yyyy|value|id|doc|memo" joined by ";".
QString resumo(const TOFXReader &r)
{
    QStringList itens;
    for (int i = 0; i < r.Count(); ++i)
    {
        const TOFXItem &t = r.Get(i);
        itens << QStringList{t.MovType, t.MovDate.toString("dd/MM/yyyy"), t.Value, t.ID, t.Document, t.Description}
                     .join(u'|');
    }
    return QStringList{r.BankID, r.BranchID, r.AccountID, r.DateStart, r.DateEnd, r.FinalBalance, r.BankName}.join(
               u'|') +
           " => " + itens.join(u';');
}

const QStringList Duas = {"CREDIT|20240105|1234.56|2024010500000000012345|555|DEPOSITO",
                          "DEBIT|20240110|-80.10|20240110000000000999||TARIFA PACOTE"};
const QString Cabecalho = "001|0123|0123-12345|01/01/2024|31/01/2024|90.00|BANCO DO BRASIL";
const QString DuasLidas = Cabecalho + " => C|05/01/2024|1234.56|2024010500000000012345|555|DEPOSITO;"
                                      "D|10/01/2024|-80.10|20240110000000000999||TARIFA PACOTE";

const QByteArray Xml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?OFX OFXHEADER=\"200\" VERSION=\"211\" SECURITY=\"NONE\"?>\n"
    "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0</CODE><SEVERITY>INFO</SEVERITY></STATUS>"
    "<FI><ORG>BANCO DO BRASIL</ORG></FI></SONRS></SIGNONMSGSRSV1>\n<BANKMSGSRSV1><STMTTRNRS><STMTRS>\n"
    "<BANKACCTFROM><BANKID>001</BANKID><BRANCHID>0123</BRANCHID><ACCTID>0123-12345</ACCTID>"
    "<ACCTTYPE>CHECKING</ACCTTYPE></BANKACCTFROM>\n<BANKTRANLIST><DTSTART>20240101</DTSTART>"
    "<DTEND>20240131</DTEND>\n<STMTTRN>\n  <TRNTYPE>CREDIT</TRNTYPE>\n  <DTPOSTED>20240105</DTPOSTED>\n"
    "  <TRNAMT>1234.56</TRNAMT>\n  <FITID>2024010500000000012345</FITID>\n  <CHECKNUM>555</CHECKNUM>\n"
    "  <MEMO>DEPOSITO</MEMO>\n</STMTTRN>\n<STMTTRN><TRNTYPE>DEBIT</TRNTYPE><DTPOSTED>20240110</DTPOSTED>"
    "<TRNAMT>-80.10</TRNAMT><FITID>20240110000000000999</FITID><MEMO>TARIFA PACOTE</MEMO></STMTTRN>"
    "</BANKTRANLIST>\n<AVAILBAL><BALAMT>90.00</BALAMT></AVAILBAL></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";

QByteArray semQuebras(QByteArray b)
{
    const int ofx = b.indexOf("<OFX>");
    return b.left(ofx) + b.mid(ofx).replace("\n", "");
}

QByteArray utf16(const QString &t)
{
    QByteArray b("\xFF\xFE", 2);
    b.append(reinterpret_cast<const char *>(t.utf16()), t.size() * 2);
    return b;
}

TEST(OfxReader, ReadsEveryFormIntoTheSameFields)
{
    struct Caso
    {
        const char *nome;
        QByteArray arquivo;
        QString lido;
    };
    const QString umaComZona =
        Cabecalho + " => C|05/01/2024|1234.56|2024010500000000012345|555|DEPOSITO";
    const Caso casos[] = {
        {"sgml with closing tags", ofx::sgml("001", "0123-12345", Duas), DuasLidas},
        {"sgml without closing tags", ofx::sgml("001", "0123-12345", Duas, false), DuasLidas},
        {"xml", Xml, DuasLidas},
        {"whole file on one line", semQuebras(ofx::sgml("001", "0123-12345", Duas)), DuasLidas},
        {"lower-case tags, type written small",
         ofx::sgml("001", "0123-12345", Duas).toLower().replace("ofxheader", "OFXHEADER"),
         "001|0123|0123-12345|01/01/2024|31/01/2024|90.00|banco do brasil => OTHER|05/01/2024|1234.56|"
         "2024010500000000012345|555|deposito;OTHER|10/01/2024|-80.10|20240110000000000999||tarifa pacote"},
        {"date with time and zone",
         ofx::sgml("001", "0123-12345", {"CREDIT|20240105103000[-03:EST]|1234.56|2024010500000000012345|555|DEPOSITO"}),
         umaComZona},
        {"chknum then checknum: the later wins",
         ofx::cabecalhoSgml() + ofx::ofx(ofx::extrato("001", "0123-12345", {"CREDIT|20240105|1234.56|2024010500000000012345|555|DEPOSITO"}))
                                    .replace("<CHECKNUM>555</CHECKNUM>", "<CHKNUM>111</CHKNUM>\n<CHECKNUM>555</CHECKNUM>")
                                    .toLatin1(),
         umaComZona},
        {"two statements: items in file order, the last header",
         ofx::cabecalhoSgml() + ofx::ofx(ofx::extrato("237", "9999", {Duas[1]}) +
                                         ofx::extrato("001", "0123-12345", {Duas[0]}))
                                    .toLatin1(),
         Cabecalho + " => D|10/01/2024|-80.10|20240110000000000999||TARIFA PACOTE;"
                     "C|05/01/2024|1234.56|2024010500000000012345|555|DEPOSITO"},
        {"utf-16 with its mark",
         utf16(ofx::ofx(ofx::extrato("001", "0123-12345", {"0|20240105|12.00|A1||PAGTO AÇÚCAR"}))),
         Cabecalho + " => C|05/01/2024|12.00|A1||PAGTO AÇÚCAR"},
        {"windows-1252 memo without charset",
         ofx::ofx(ofx::extrato("001", "0123-12345", {"1|20240105|-12.00|A1||TARIFA MANUTENÇÃO"})).toLatin1(),
         Cabecalho + " => D|05/01/2024|-12.00|A1||TARIFA MANUTENÇÃO"},
        {"utf-8 by its header",
         "OFXHEADER:100\nENCODING:UTF-8\nCHARSET:NONE\n\n" +
             ofx::ofx(ofx::extrato("001", "0123-12345", {"DEP|20240105|12|A1||CRÉDITO"})).toUtf8(),
         Cabecalho + " => C|05/01/2024|12|A1||CRÉDITO"},
        {"blank after the tag kept, line ends trimmed",
         ofx::sgml("001", "0123-12345", {"XFER|20240105|-5.00|A1|| TED ENVIADA   "}, false),
         Cabecalho + " => D|05/01/2024|-5.00|A1|| TED ENVIADA"},
        {"no transactions", ofx::sgml("001", "0123-12345", {}), Cabecalho + " => "},
    };
    for (const Caso &c : casos)
    {
        TOFXReader r;
        EXPECT_TRUE(r.ImportBytes(c.arquivo)) << c.nome;
        EXPECT_EQ(resumo(r), c.lido) << c.nome;
    }
}

TEST(OfxReader, BadFilesAreRefusedWholeWithTheirReason)
{
    const QByteArray boa = ofx::sgml("001", "0123-12345", Duas);
    struct Caso
    {
        QByteArray arquivo;
        QString texto;
    };
    QByteArray semFim = boa;
    semFim.replace(semFim.lastIndexOf("</STMTTRN>"), 10, "");
    QByteArray xmlQuebrado = Xml;
    xmlQuebrado.replace("</MEMO>\n</STMTTRN>", "</MEMO>\n</STMTTRX>");
    QByteArray muitosAtributos;
    for (int i = 0; i < 20000; ++i)
        muitosAtributos += " a" + QByteArray::number(i) + "=\"1\"";
    const Caso casos[] = {
        {semFim, "Arquivo OFX inválido: <STMTTRN> sem </STMTTRN>, linha 48"},
        {QByteArray(boa).replace("20240110", "20240231"),
         "Arquivo OFX inválido: data inválida em <DTPOSTED>, linha 50"},
        {QByteArray(boa).replace("20240131</DTEND>", "2024013</DTEND>"),
         "Arquivo OFX inválido: data inválida em <DTEND>, linha 39"},
        {QByteArray(boa).replace("-80.10", "-80,1O"), "Arquivo OFX inválido: valor inválido em <TRNAMT>, linha 51"},
        {xmlQuebrado, "Arquivo OFX inválido: XML malformado, linha 14"},
        {QByteArray(Xml).replace("<OFX>", "<!DOCTYPE OFX [<!ENTITY a \"b\">]><OFX>"),
         "Arquivo OFX inválido: DTD ou entidade não aceita, linha 3"},
        {QByteArray(Xml).replace("<OFX>", "<OFX" + muitosAtributos + ">"),
         "Arquivo OFX inválido: elemento com mais de 64 atributos, linha 3"},
        // a NUL byte would cut the memo where the text is stored: the file is refused
        {QByteArray(boa).replace("TARIFA PACOTE", QByteArray("TARIFA\0 PACOTE", 14)),
         "Arquivo OFX inválido: byte nulo, linha 53"},
        {QByteArray(Xml).replace("DEPOSITO", QByteArray("DEPO\0SITO", 9)), "Arquivo OFX inválido: byte nulo, linha 13"},
        // a control character the XML scan refuses is named as such, not as an attribute flood
        {QByteArray(Xml).replace("DEPOSITO", "DEPO\x01SITO"), "Arquivo OFX inválido: caractere não permitido, linha 13"},
        {"\xEF\xBB\xBF" + QByteArray(boa).replace("DEPOSITO", QByteArray("DEPOSITO\0", 9)),
         "Arquivo OFX inválido: byte nulo, linha 46"},
    };
    for (const Caso &c : casos)
    {
        TOFXReader r;
        ASSERT_TRUE(r.ImportBytes(boa));
        try
        {
            r.ImportBytes(c.arquivo);
            ADD_FAILURE() << "accepted: " << c.texto.toStdString();
        }
        catch (const OFXErro &e)
        {
            EXPECT_EQ(e.texto(), c.texto);
        }
        EXPECT_EQ(r.Count(), 0) << c.texto.toStdString();
    }
}

TEST(OfxReader, FileChecks)
{
    QTemporaryDir dir;
    TOFXReader r;
    r.OFXFile = dir.filePath("nao-existe.ofx");
    try
    {
        r.Import();
        ADD_FAILURE();
    }
    catch (const OFXErro &e)
    {
        EXPECT_EQ(e.texto(), "Arquivo Não Encontrado !");
    }
    QFile grande(dir.filePath("grande.ofx"));
    ASSERT_TRUE(grande.open(QIODevice::WriteOnly));
    grande.resize(TOFXReader::TamanhoMaximo + 1);
    grande.close();
    r.OFXFile = grande.fileName();
    try
    {
        r.Import();
        ADD_FAILURE();
    }
    catch (const OFXErro &e)
    {
        EXPECT_EQ(e.texto(), "Arquivo OFX inválido: maior que 16 MB");
    }
    QFile sem(dir.filePath("sem.ofx"));
    ASSERT_TRUE(sem.open(QIODevice::WriteOnly));
    sem.write("<STMTTRN><TRNAMT>1</STMTTRN>");
    sem.close();
    r.OFXFile = sem.fileName();
    EXPECT_FALSE(r.Import()); // no <OFX>: nothing read
    EXPECT_EQ(r.Count(), 0);
}

// Mutated files (bytes changed, cut, pieces repeated): a sound read or a clear refusal, never a crash or a hang.
TEST(OfxReader, MutatedFilesReadOrAreRefused)
{
    const QByteArray fontes[] = {ofx::sgml("001", "0123-12345", Duas), ofx::sgml("001", "0123-12345", Duas, false),
                                 Xml, semQuebras(ofx::sgml("001", "0123-12345", Duas)),
                                 "\xEF\xBB\xBF" + ofx::sgml("001", "0123-12345", Duas)};
    const QByteArray especiais("<>/\n\r&.-0123456789STMTRNX\0\xEF\xBB\xBF", 29);
    std::mt19937 rng(86);
    int lidos = 0, recusados = 0;
    for (int run = 0; run < 4000; ++run)
    {
        const QByteArray b = muta(rng, fontes[run % 5], especiais);
        TOFXReader r;
        try
        {
            r.ImportBytes(b);
            ++lidos;
            for (int i = 0; i < r.Count(); ++i)
            {
                ASSERT_TRUE(QStringList({"", "C", "D", "OTHER"}).contains(r.Get(i).MovType));
                ASSERT_FALSE(r.Get(i).Description.contains(QChar(u'\0')));
            }
        }
        catch (const OFXErro &e)
        {
            ++recusados;
            ASSERT_TRUE(e.texto().startsWith("Arquivo OFX inválido: ")) << e.texto().toStdString();
            ASSERT_EQ(r.Count(), 0);
        }
    }
    EXPECT_GT(lidos, 100);
    EXPECT_GT(recusados, 100);
}
} // namespace
