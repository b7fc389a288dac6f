// Supplier notes as they come: what the reader refuses, what it reads with an alert, and a mutation run that
// must end every read with a clear error or a sound document.

#include "nfe/model/pcnNFe.h"
#include "nfe/xml/NFeXmlReader.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace
{
QByteArray fixtureNFeXmlReaderFaultsTest(const char *name)
{
    QFile f(qEnvironmentVariable("VELQUOR_FIXTURES") + QStringLiteral("/nfe/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The reference sale with one text replaced; the replaced text must be there.
QByteArray notaNFeXmlReaderFaultsTest(const QByteArray &de, const QByteArray &para)
{
    QByteArray xml = fixtureNFeXmlReaderFaultsTest("nfe-normal-400.xml");
    EXPECT_TRUE(xml.contains(de)) << de.constData();
    return xml.replace(de, para);
}

struct Leitura
{
    QString erro;
    QStringList alertas;
    TNFe nfe;
};

// Reads the bytes from a file named notaNFeXmlReaderFaultsTest.xml, as goods receipt does.
void lerArquivo(const QByteArray &bytes, Leitura &r, QString &caminho)
{
    static QTemporaryDir dir;
    caminho = dir.filePath(QStringLiteral("nota.xml"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    TNFeXmlReader reader(&r.nfe);
    try
    {
        reader.CarregarArquivo(caminho);
        reader.LerXml();
    }
    catch (const EDOVaException &e)
    {
        r.erro = e.Message();
    }
    r.alertas = reader.ListaDeAlertas;
}

struct Caso
{
    const char *nome;
    QByteArray xml;
    const char *erro;   // %1 stands for the file's path; empty when the note is read
    const char *alerta; // the one alert expected, or empty for none
};

TEST(NFeXmlReaderFaults, EachBadInputGetsItsExactMessageOrAlert)
{
    const Caso casos[] = {
        {"Windows-1252 bytes in a file declared UTF-8",
         notaNFeXmlReaderFaultsTest("<xNome>Maria da Silva</xNome>", "<xNome>Concei\xE7\xE3o</xNome>"),
         "Arquivo %1: o texto não é UTF-8 válido (byte 0xE7 na linha 80, coluna 14); grave-o em UTF-8 ou declare a "
         "codificação em que foi gravado.",
         ""},
        {"text that is no number", notaNFeXmlReaderFaultsTest("<vProd>38.39</vProd>", "<vProd>12abc</vProd>"),
         "Arquivo %1, item 2, elemento NFe/infNFe/det/prod/vProd: \"12abc\" não é um número válido.", ""},
        {"integer with a letter", notaNFeXmlReaderFaultsTest("<cMunFG>3550308</cMunFG>", "<cMunFG>35503O8</cMunFG>"),
         "Arquivo %1, elemento NFe/infNFe/ide/cMunFG: \"35503O8\" não é um número inteiro válido.", ""},
        {"amount past the field", notaNFeXmlReaderFaultsTest("<vNF>133.44</vNF>", "<vNF>99999999999999999999.00</vNF>"),
         "Arquivo %1, elemento NFe/infNFe/total/ICMSTot/vNF: \"99999999999999999999.00\" excede o maior valor do "
         "campo.",
         ""},
        {"date that does not exist",
         notaNFeXmlReaderFaultsTest("<dhEmi>2025-03-10T14:30:00-03:00</dhEmi>",
                                    "<dhEmi>2025-02-30T14:30:00-03:00</dhEmi>"),
         "Arquivo %1, elemento NFe/infNFe/ide/dhEmi: \"2025-02-30T14:30:00-03:00\" não é uma data válida", ""},
        {"empty nNF", notaNFeXmlReaderFaultsTest("<nNF>1234</nNF>", "<nNF></nNF>"),
         "Arquivo %1, elemento NFe/infNFe/ide/nNF: elemento obrigatório sem valor.", ""},
        {"empty dhEmi", notaNFeXmlReaderFaultsTest("<dhEmi>2025-03-10T14:30:00-03:00</dhEmi>", "<dhEmi/>"),
         "Arquivo %1, elemento NFe/infNFe/ide/dhEmi: elemento obrigatório sem valor.", ""},
        {"empty vNF", notaNFeXmlReaderFaultsTest("<vNF>133.44</vNF>", "<vNF> </vNF>"),
         "Arquivo %1, elemento NFe/infNFe/total/ICMSTot/vNF: elemento obrigatório sem valor.", ""},
        {"empty qCom", notaNFeXmlReaderFaultsTest("<qCom>12.0000</qCom>", "<qCom></qCom>"),
         "Arquivo %1, item 2, elemento NFe/infNFe/det/prod/qCom: elemento obrigatório sem valor.", ""},
        {"empty vProd of an item", notaNFeXmlReaderFaultsTest("<vProd>38.39</vProd>", "<vProd></vProd>"),
         "Arquivo %1, item 2, elemento NFe/infNFe/det/prod/vProd: elemento obrigatório sem valor.", ""},
        {"recipient without indIEDest", notaNFeXmlReaderFaultsTest("<indIEDest>1</indIEDest>", ""),
         "Arquivo %1, elemento NFe/infNFe/dest/indIEDest: Valor string inválido para TindIEDest: ", ""},
        {"empty optional element", notaNFeXmlReaderFaultsTest("<vFrete>0.00</vFrete>", "<vFrete></vFrete>"), "", ""},
        {"CPF of ten digits",
         notaNFeXmlReaderFaultsTest("<CPF>12345678909</CPF>\n<xNome>Maria", "<CPF>1234567890</CPF>\n<xNome>Maria"), "",
         "Arquivo %1, elemento NFe/infNFe/entrega/CPF: CPF \"1234567890\" inválido; lido como está."},
        {"CPF of twelve digits",
         notaNFeXmlReaderFaultsTest("<CPF>12345678909</CPF>\n<xNome>Maria", "<CPF>123456789090</CPF>\n<xNome>Maria"),
         "", "Arquivo %1, elemento NFe/infNFe/entrega/CPF: CPF \"123456789090\" inválido; lido como está."},
        {"element the layout does not have",
         notaNFeXmlReaderFaultsTest("<xPed>PED-77</xPed>", "<xPed>PED-77</xPed><xLote>7</xLote>"), "",
         "Arquivo %1, item 1, elemento NFe/infNFe/det/prod/xLote: elemento desconhecido, não lido."},
        {"group the layout does not have",
         notaNFeXmlReaderFaultsTest("<infAdProd>Garrafa", "<gExtra><a>1</a><b>2</b></gExtra><infAdProd>Garrafa"), "",
         "Arquivo %1, item 1, elemento NFe/infNFe/det/gExtra: elemento desconhecido, não lido."},
        {"a second prod in an item",
         notaNFeXmlReaderFaultsTest("<infAdProd>Garrafa", "<prod><cProd>X</cProd></prod><infAdProd>Garrafa"), "",
         "Arquivo %1, item 1, elemento NFe/infNFe/det/prod: elemento desconhecido, não lido."},
    };
    for (const Caso &c : casos)
    {
        Leitura r;
        QString caminho;
        lerArquivo(c.xml, r, caminho);
        const QString erro = QString::fromUtf8(c.erro);
        EXPECT_EQ(r.erro, erro.isEmpty() ? QString() : erro.arg(caminho)) << c.nome;
        const QString alerta = QString::fromUtf8(c.alerta);
        EXPECT_EQ(r.alertas, alerta.isEmpty() ? QStringList() : QStringList{alerta.arg(caminho)}) << c.nome;
    }
}

TEST(NFeXmlReaderFaults, WhatIsReadAsGiven)
{
    Leitura dez, doze, vazio, latin;
    QString caminho;
    lerArquivo(
        notaNFeXmlReaderFaultsTest("<CPF>12345678909</CPF>\n<xNome>Maria", "<CPF>1234567890</CPF>\n<xNome>Maria"), dez,
        caminho);
    EXPECT_EQ(dez.nfe.Entrega.CNPJCPF, "1234567890"); // not zero-filled
    lerArquivo(
        notaNFeXmlReaderFaultsTest("<CPF>12345678909</CPF>\n<xNome>Maria", "<CPF>123456789090</CPF>\n<xNome>Maria"),
        doze, caminho);
    EXPECT_EQ(doze.nfe.Entrega.CNPJCPF, "123456789090");
    lerArquivo(notaNFeXmlReaderFaultsTest("<vFrete>0.00</vFrete>", "<vFrete></vFrete>"), vazio, caminho);
    EXPECT_TRUE(vazio.nfe.Total.ICMSTot.vFrete.isZero());
    // A file that declares its code page is read in it.
    QByteArray cp1252 = notaNFeXmlReaderFaultsTest("<xNome>Maria da Silva</xNome>", "<xNome>Concei\xE7\xE3o</xNome>");
    cp1252.prepend("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n");
    lerArquivo(cp1252, latin, caminho);
    EXPECT_EQ(latin.erro, QString());
    EXPECT_EQ(latin.nfe.Entrega.xNome, QStringLiteral("Conceição"));
}

TEST(NFeXmlReaderFaults, SignatureByItsExactNameAndTheProtocolIdNotRead)
{
    QByteArray proc = fixtureNFeXmlReaderFaultsTest("nfeproc-400.xml");
    ASSERT_TRUE(proc.contains("<infProt Id=\"ID135260000056789\">"));
    Leitura r;
    QString caminho;
    lerArquivo(proc, r, caminho);
    EXPECT_EQ(r.erro, QString());
    EXPECT_EQ(r.nfe.procNFe.Id, QString());
    EXPECT_FALSE(r.nfe.signature.SignatureValue.isEmpty());

    QByteArray prefixada = proc;
    prefixada.replace("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">",
                      "<ds:Signature xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\">");
    prefixada.replace("</Signature>", "</ds:Signature>");
    ASSERT_NE(prefixada, proc);
    Leitura p;
    lerArquivo(prefixada, p, caminho);
    EXPECT_TRUE(p.nfe.signature.SignatureValue.isEmpty());
    EXPECT_EQ(p.alertas,
              QStringList{QStringLiteral("Arquivo %1, elemento nfeProc/NFe/Signature: elemento desconhecido, não lido.")
                              .arg(caminho)});
}

TEST(NFeXmlReaderFaults, ThousandsOfItemsAreRefusedWhileParsing)
{
    QByteArray xml = fixtureNFeXmlReaderFaultsTest("nfe-normal-400.xml");
    const qsizetype from = xml.indexOf("<det "), to = xml.indexOf("<total>");
    const QByteArray det = xml.mid(from, xml.indexOf("</det>", from) + 6 - from);
    xml.replace(from, to - from, det.repeated(2000));
    QBuffer file(&xml);
    file.open(QIODevice::ReadOnly);
    TNFe nfe;
    TNFeXmlReader reader(&nfe);
    reader.CarregarArquivo(file);
    // The parse stops at the 991st item (the message says "more than", it never counted them all).
    try
    {
        reader.LerXml();
        ADD_FAILURE() << "read";
    }
    catch (const EDOVaException &e)
    {
        EXPECT_EQ(e.Message(), "A nota tem mais de 990 itens; o leiaute admite no máximo 990.");
    }
    EXPECT_EQ(nfe.Det.Count(), 0);
}

// Fixed seed, a few thousand mutated notes: each read ends with the reader's own error or with a document.
TEST(NFeXmlReaderFaults, MutatedNotesEndInAClearErrorOrASoundRead)
{
    QList<QByteArray> bases;
    for (const QString &name : QDir(qEnvironmentVariable("VELQUOR_FIXTURES") + QStringLiteral("/nfe"))
                                   .entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
        bases << fixtureNFeXmlReaderFaultsTest(name.toUtf8().constData());
    ASSERT_GE(bases.size(), 5);
    const QByteArray pieces[] = {"<det nItem=\"1\">", "</prod>", "<prod>", "&amp;", "&#0;", "&bogus;", "<![CDATA[",
                                 "]]>", "<!DOCTYPE x>", "<!DOCTYPE x SYSTEM \"[\">", "\xE7", "\xC3", "\xF0\x9F\x98\x80", "99999999999999999999",
                                 "-", ",", "12abc", "2025-02-30", "<ICMS00>", "<IBSCBS><CST>999</CST></IBSCBS>",
                                 "<gIBSCBSMono><gMonoPadrao><qBCMono>x</qBCMono></gMonoPadrao></gIBSCBSMono>",
                                 "<infProt><tpAmb>9</tpAmb></infProt>", "<forDia dia=\"a\"/>", "\0", "<?xml?>"};
    std::mt19937 rng(24);
    int erros = 0, lidas = 0;
    for (int i = 0; i < 3000; ++i)
    {
        QByteArray xml = bases[int(rng() % bases.size())];
        const int mutations = 1 + int(rng() % 4);
        for (int k = 0; k < mutations && !xml.isEmpty(); ++k)
        {
            const qsizetype at = qsizetype(rng() % xml.size());
            switch (rng() % 5)
            {
            case 0:
                xml[at] = char(rng() % 256);
                break;
            case 1:
                xml.remove(at, qsizetype(rng() % 64));
                break;
            case 2:
                xml.insert(at, xml.mid(qsizetype(rng() % xml.size()), qsizetype(rng() % 200)));
                break;
            case 3:
                xml.insert(at, pieces[rng() % std::size(pieces)]);
                break;
            case 4:
                xml.truncate(at);
                break;
            }
        }
        QBuffer file(&xml);
        file.open(QIODevice::ReadOnly);
        TNFe nfe;
        TNFeXmlReader reader(&nfe);
        QElapsedTimer t;
        t.start();
        try
        {
            reader.CarregarArquivo(file);
            reader.LerXml();
            ++lidas;
            EXPECT_LE(nfe.Det.Count(), TNFeXmlReader::MaxItens);
        }
        catch (const EDOVaException &e)
        {
            ++erros;
            EXPECT_FALSE(e.Message().isEmpty()) << i;
        }
        // only a hang is bounded here: the reader's speed is the benchmarks' business
        EXPECT_LT(t.elapsed(), 30000) << "case " << i;
    }
    EXPECT_GT(erros, 1000);
    EXPECT_GT(lidas, 50);
}
} // namespace
