/*
 * Runs the NFC-e file scan over temporary folders holding empty files and checks which paths it
 * hands over, in what order and with which status texts and bar positions. The scan reports
 * through four callbacks, which Registro fills with lambdas that append to its lists, so a test
 * calls executa and then compares those lists. Its settings are four strings: mask type, mask
 * text, folder type and root folder. The two handing callbacks answer with a bool, and a false one
 * ends the run.
 */
#include "sped/execucao/comum/NfceSped.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using sped::geracao::PastaNfce;
using sped::geracao::VarreduraNfce;

namespace
{
// The file stays empty, since these tests look at names and places and not at content. The ASSERT
// needs a void function and leaves only this helper when it fails, so the calling test would go
// on.
void cria(const QString &caminho)
{
    // QFile::open creates no folders, so the path has to exist first; mkpath also succeeds when it
    // already does.
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// A scan whose intake only records what it was handed.
struct Registro
{
    VarreduraNfce v;
    QStringList status, cancelamentos, entradas;
    QList<int> barra;
    // The lambdas hold this object's address: a copied Registro would still write into the lists
    // of the one it was copied from.
    Registro()
    {
        v.status = [this](const QString &t) { status << t; };
        v.progresso = [this](int p) { barra << p; };
        // The comma operator records the path and then yields true, which tells the scan to go on.
        v.cancelamento = [this](const QString &a) { return cancelamentos << a, true; };
        v.entrada = [this](const QString &a) { return entradas << a, true; };
    }
};

QStringList nomes(const QStringList &caminhos)
{
    QStringList out;
    for (const QString &c : caminhos)
        out << QFileInfo(c).fileName();
    return out;
}
} // namespace

TEST(NfceVarredura, MascaraERaiz)
{
    const struct
    {
        QString tipo, pref, mascara;
    } casos[] = {{"0", "NFCe", "NFCe*"}, {"1", "xml", "*.xml"}, {"0", "", "*"}, {"2", "XML", "*.XML"}};
    for (const auto &c : casos)
        EXPECT_EQ(VarreduraNfce::mascara({c.tipo, c.pref, "0", "/x"}), c.mascara) << c.tipo.toStdString();
    EXPECT_EQ(VarreduraNfce::raiz({"0", "", "0", "/dados/nfce"}), QStringLiteral("/dados/nfce/"));
    EXPECT_EQ(VarreduraNfce::raiz({"0", "", "0", "/dados/nfce/"}), QStringLiteral("/dados/nfce/"));
    // The C++ literal is c:\nfce, so both the separator conversion and the added final slash are
    // checked.
    EXPECT_EQ(VarreduraNfce::raiz({"0", "", "0", "c:\\nfce"}), QStringLiteral("c:/nfce/"));
}

// Prefix and suffix masks, names of any case; folders, "." and ".." never handed over; root with or without "/".
TEST(NfceVarredura, ListagemDaRaiz)
{
    QTemporaryDir dir;
    const QString r = dir.path() + u'/';
    for (const char *n : {"NFCe001.xml", "nfce002.XML", "NFCE003-CAN.Xml", "outro.xml", "NFCe004.txt"})
        cria(r + QString::fromLatin1(n));
    // A folder whose name fits all the masks below; it would show up in the results if folders
    // were listed.
    QDir().mkpath(r + QStringLiteral("NFCePasta.xml"));
    const struct
    {
        QString tipo, pref;
        // The order is case-sensitive although the match is not: "NFCE003" comes before "NFCe001"
        // because E sorts before e, and "nfce002" follows the names in capital N.
        QStringList esperado;
    } casos[] = {
        {"0", "NFCe", {"NFCE003-CAN.Xml", "NFCe001.xml", "NFCe004.txt", "nfce002.XML"}},
        {"1", "xml", {"NFCE003-CAN.Xml", "NFCe001.xml", "nfce002.XML", "outro.xml"}},
        {"0", "", {"NFCE003-CAN.Xml", "NFCe001.xml", "NFCe004.txt", "nfce002.XML", "outro.xml"}},
    };
    for (const auto &c : casos)
        for (const QString &raiz : {dir.path(), r})
        {
            Registro t;
            ASSERT_TRUE(t.v.executa({c.tipo, c.pref, "0", raiz}, QDate(2025, 3, 1), QDate(2025, 3, 31)));
            EXPECT_EQ(nomes(t.entradas), c.esperado) << c.pref.toStdString();
            EXPECT_EQ(t.entradas.first().left(r.size()), r);
            // Comparing a one-element slice keeps this check from indexing an empty list.
            EXPECT_EQ(t.status.mid(0, 1), QStringList{"Processando o XML NFCe Emitidas"});
            EXPECT_TRUE(t.status.at(1).startsWith(u"Lendo XML Emitidos "));
            EXPECT_EQ(t.status.at(2), QStringLiteral("Processando NFCe Emitidas Pasta ") +
                                          QString::number(c.esperado.size()));
            EXPECT_TRUE(t.status.last().startsWith(u"Fim de Leitura XML "));
        }
    Registro vazio;
    EXPECT_TRUE(vazio.v.executa({"0", "NFCe", "0", r + "naoexiste"}, QDate(2025, 3, 1), QDate(2025, 3, 31)));
    EXPECT_TRUE(vazio.entradas.isEmpty());
    // no folder set: nothing is listed, not the files of the root
    for (const QString tipoPasta : {"0", "1", "2"})
    {
        Registro semPasta;
        // The empty mask text gives "*", so any folder listed by mistake would show its files
        // here.
        EXPECT_TRUE(semPasta.v.executa({"0", "", tipoPasta, " "}, QDate(2025, 3, 1), QDate(2025, 3, 31)));
        EXPECT_TRUE(semPasta.entradas.isEmpty()) << tipoPasta.toStdString();
    }
}

// 30 day folders: 30 listings in calendar order, each with its own progress from 0; a day without folder lists
// nothing; "1" takes ddmmyy or, without it, Cpddmmyy.
TEST(NfceVarredura, PastaPorDia)
{
    QTemporaryDir dir;
    const QString r = dir.path() + u'/';
    for (int d = 1; d <= 30; ++d)
        if (d != 15)
            cria(r + QStringLiteral("2504%1/NFCe%1.xml").arg(d, 2, 10, QChar(u'0')));
    Registro t;
    ASSERT_TRUE(t.v.executa({"0", "NFCe", "2", r}, QDate(2025, 4, 1), QDate(2025, 4, 30)));
    EXPECT_EQ(t.entradas.size(), 29);
    EXPECT_EQ(QFileInfo(t.entradas.first()).fileName(), QStringLiteral("NFCe01.xml"));
    EXPECT_EQ(QFileInfo(t.entradas.last()).fileName(), QStringLiteral("NFCe30.xml"));
    // Each day restarts the bar, the empty 15th included.
    EXPECT_EQ(t.barra.count(0), 30);
    const QStringList dias = t.status.filter(QStringLiteral("Processando NFCe Emitidas dia "));
    ASSERT_EQ(dias.size(), 30);
    EXPECT_EQ(dias.first(), QStringLiteral("Processando NFCe Emitidas dia 01/04/2025 1"));
    EXPECT_EQ(dias.at(14), QStringLiteral("Processando NFCe Emitidas dia 15/04/2025 0"));

    QTemporaryDir dir1;
    const QString r1 = dir1.path() + u'/';
    cria(r1 + QStringLiteral("010425/NFCeA.xml"));
    // The prefix is in capitals here, so the folder is found whatever its case.
    cria(r1 + QStringLiteral("CP020425/NFCeB.xml"));
    cria(r1 + QStringLiteral("030425/NFCeC.xml"));
    // The 3rd has both folders; NFCeD.xml is not expected, because the prefixed one is only a
    // fallback.
    cria(r1 + QStringLiteral("Cp030425/NFCeD.xml"));
    Registro t1;
    ASSERT_TRUE(t1.v.executa({"0", "NFCe", "1", r1}, QDate(2025, 4, 1), QDate(2025, 4, 3)));
    EXPECT_EQ(nomes(t1.entradas), (QStringList{"NFCeA.xml", "NFCeB.xml", "NFCeC.xml"}));
}

// The bar moves once per 1 % of the listing, to at most 100.
TEST(NfceVarredura, Progresso)
{
    const struct
    {
        int arquivos, movimentos;
    } casos[] = {{50, 50}, {150, 100}, {250, 100}};
    for (const auto &c : casos)
    {
        QTemporaryDir dir;
        for (int i = 0; i < c.arquivos; ++i)
            cria(dir.path() + QStringLiteral("/NFCe%1.xml").arg(i, 4, 10, QChar(u'0')));
        Registro t;
        // Null dates will do, as folder type "0" lists the root itself whatever the period.
        ASSERT_TRUE(t.v.executa({"0", "NFCe", "0", dir.path()}, {}, {}));
        // The first entry is the starting 0, which is no movement.
        EXPECT_EQ(t.barra.size() - 1, c.movimentos) << c.arquivos;
        // The bar counts movements, not the share done: 50 files end at 50, while 150 end at 100.
        EXPECT_EQ(t.barra.last(), qMin(100, c.movimentos)) << c.arquivos;
        if (c.arquivos == 250)
        {
            EXPECT_EQ(t.entradas.size(), 250);
        }
    }
}

// Cancellations are told by the file name alone (a "CAN" folder cancels nothing) and read before any file is
// handed over, wherever they are listed; every file is then handed over in listing order. A refused file stops.
TEST(NfceVarredura, CancelamentosPrimeiro)
{
    QTemporaryDir dir;
    // The folder name contains "CAN", so a test on the whole path would take all five files for
    // cancellations.
    const QString r = dir.path() + QStringLiteral("/CANCELADAS/");
    for (const char *n : {"NFCe1-CAN.xml", "NFCe1.xml", "NFCe2.xml", "NFCe3.xml", "NFCe3-CAN.xml"})
        cria(r + QString::fromLatin1(n));
    Registro t;
    ASSERT_TRUE(t.v.executa({"0", "NFCe", "0", r}, {}, {}));
    EXPECT_EQ(nomes(t.cancelamentos), (QStringList{"NFCe1-CAN.xml", "NFCe3-CAN.xml"}));
    // "-" sorts before ".", which puts NFCe1-CAN.xml ahead of NFCe1.xml.
    EXPECT_EQ(nomes(t.entradas),
              (QStringList{"NFCe1-CAN.xml", "NFCe1.xml", "NFCe2.xml", "NFCe3-CAN.xml", "NFCe3.xml"}));

    Registro para;
    // Records the path before refusing it; NFCe1-CAN.xml does not end in "NFCe1.xml" and passes.
    para.v.entrada = [&](const QString &a) { return para.entradas << a, !a.endsWith(u"NFCe1.xml"); };
    EXPECT_FALSE(para.v.executa({"0", "NFCe", "0", r}, {}, {}));
    EXPECT_EQ(para.v.parou, r + QStringLiteral("NFCe1.xml"));
    // The accepted NFCe1-CAN.xml and the refused NFCe1.xml; NFCe2.xml is never reached.
    EXPECT_EQ(para.entradas.size(), 2);
    EXPECT_FALSE(para.status.last().startsWith(u"Fim de Leitura XML "));

    Registro cancelamentoRuim;
    // A refusal in the cancellation pass stops the run at the first such file, before the entry
    // pass begins.
    cancelamentoRuim.v.cancelamento = [](const QString &) { return false; };
    EXPECT_FALSE(cancelamentoRuim.v.executa({"0", "NFCe", "0", r}, {}, {}));
    EXPECT_EQ(cancelamentoRuim.v.parou, r + QStringLiteral("NFCe1-CAN.xml"));
    EXPECT_TRUE(cancelamentoRuim.entradas.isEmpty());
}
