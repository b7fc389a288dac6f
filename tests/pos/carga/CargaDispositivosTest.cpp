#include "CargaFixture.h"

#include "pos/carga/CargaPdv.h"

#include <gtest/gtest.h>

using namespace carga;

namespace
{
class Dispositivos : public CargaLoja
{
protected:
    bool envia()
    {
        CargaPdv c(meios());
        c.agora = [] { return Agora; };
        c.clientes = false;
        auto loja = c.leLoja(QStringLiteral("01"));
        auto terminais = c.leTerminais(QStringLiteral("01"));
        return loja && terminais && c.envia(*loja, *terminais);
    }
    void dispositivo(const QString &tipo, int ntipo, const QString &pasta, const QString &secao, int regra)
    {
        exec(QStringLiteral("INSERT INTO tab_auxiliar (tip_reg, ntipo, loc_tipo, loc2_tipo, tip_sec, loja_fk) "
                            "VALUES ('%1', %2, '%3', '%4', %5, 1)")
                 .arg(tipo)
                 .arg(ntipo)
                 .arg(pasta, secao)
                 .arg(regra));
    }
    static QByteArray crlf(const QStringList &linhas)
    {
        QByteArray out;
        for (const QString &l : linhas)
            out += l.toLatin1() + "\r\n";
        return out;
    }
};

TEST(TiraTeima, LinesPerType)
{
    const Money preco = *Money::fromString("1234.5");
    const QString ean = QStringLiteral("07891000000038");
    const QString desc = QStringLiteral("CESTA PAO E MASSA COM BISCOITOS");
    EXPECT_EQ(linhasTiraTeima(1, ean, desc, preco), QStringList({"7891000000038", "CESTA PAO E MASSA CO", "1.234,50"}));
    EXPECT_EQ(linhasTiraTeima(2, ean, desc, preco), QStringList({"7891000000038;CESTA PAO E MASSA COM BI;123450"}));
    EXPECT_EQ(linhasTiraTeima(3, ean, desc, preco), QStringList({"7891000000038CESTA PAO E MASSA CO000000123450"}));
    EXPECT_TRUE(linhasTiraTeima(4, ean, desc, preco).isEmpty());
}

TEST_F(Dispositivos, PriceCheckerFileFollowsTheProductRecords)
{
    dispositivo("tir", 1, tmp.filePath("tira"), "", 0);
    testfiles::writeBytes(tmp.filePath("tira/produtos.txt"), "velho");
    ASSERT_TRUE(envia());
    EXPECT_EQ(le("tira/Produtos.Txt"),
              crlf({"2000000123455", "QUEIJO MINAS FRESCAL", "2,99", "7891000000014", "ARROZ TIPO 1 5KG", "15,00",
                    "7891000000038", "CESTA PAO E MASSA", "1.234,50", "7891000000045", "DIPIRONA 500MG", "7,99"}));
    EXPECT_FALSE(QFile::exists(tmp.filePath("tira/produtos.txt")));
}

TEST_F(Dispositivos, PriceCheckerTypeFourWritesNoFile)
{
    dispositivo("tir", 4, tmp.filePath("tira"), "", 0);
    ASSERT_TRUE(envia());
    EXPECT_TRUE(QDir(tmp.filePath("tira")).isEmpty());
}

TEST_F(Dispositivos, MissingPriceCheckerFolderEndsTheLoadBeforeTheProductFile)
{
    dispositivo("tir", 2, tmp.filePath("nada"), "", 0);
    EXPECT_FALSE(envia());
    EXPECT_EQ(dialogs.lastMessage(), "Erro ao Renomear Arquivo TiraTeima para Carga");
    EXPECT_FALSE(QFile::exists(leitura + "/Tarvela_Prod.Txt"));
    EXPECT_EQ(scalar("SELECT data_ini FROM tab_proc"), "000000");
}

TEST_F(Dispositivos, ScaleFilesPerTypeAndSectionRule)
{
    const QString bal = tmp.filePath("bal");
    const QString t1q = QStringLiteral("QUEIJO MINAS FRESCAL     ");
    const QString t1d = QStringLiteral("DIPIRONA 500MG           ");
    struct Caso
    {
        int tipo, regra;
        QString arquivo;
        QStringList linhas;
    };
    const Caso casos[] = {
        {1, 0, "CadTxt.TXT", {"123455PQUEIJO MINAS0001000005", "000045UDIPIRONA 5000000799030"}},
        {2, 1, "CadTxt.TXT", {"123455PQUEIJO MINAS FRESCAL  0001000005", "000045UDIPIRONA 500MG        0000799030"}},
        {3, 0, "TxItens.Txt",
         {"01040123455001000005" + t1q + QString(275, u' '), "01041000045000799030" + t1d + QString(275, u' ')}},
        {3, 2, "TxItens.Txt",
         {"03041000045000799030" + t1d + QString(275, u' '), "03040123455001000005" + t1q + QString(275, u' ')}},
    };
    for (const Caso &c : casos)
    {
        exec("DELETE FROM tab_auxiliar; DELETE FROM tab_proc");
        dispositivo("bal", c.tipo, bal, "PADARIA", c.regra);
        ASSERT_TRUE(envia()) << c.tipo;
        EXPECT_EQ(le("bal/" + c.arquivo), crlf(c.linhas)) << c.tipo << " " << c.regra;
        QFile::remove(bal + "/" + c.arquivo);
    }
    EXPECT_EQ(le("bal/SetorTxt.TXT"), crlf({"QUEIJOS FINO1234550001000", "            0000450002000"}));
}

TEST_F(Dispositivos, ToledoMgvSections)
{
    for (const auto &[regra, secao] : {std::pair{0, "00"}, std::pair{1, "04"}})
    {
        exec("DELETE FROM tab_auxiliar; DELETE FROM tab_proc");
        dispositivo("bal", 4, tmp.filePath("bal"), "", regra);
        ASSERT_TRUE(envia());
        const QList<QByteArray> linhas = le("bal/ITENSMGV.TXT").split('\n');
        ASSERT_EQ(linhas.size(), 3);
        EXPECT_EQ(linhas[0].size(), 258);
        EXPECT_TRUE(linhas[0].startsWith(QByteArray(secao) + "0123455001000005QUEIJO MINAS FRESCAL"));
        EXPECT_EQ(linhas[0].mid(68, 24), "000000000000000010000000");
    }
}

TEST_F(Dispositivos, AdditionalScaleOnlyWithAMainRow)
{
    dispositivo("ba2", 1, tmp.filePath("bal2"), "ACOUGUE", 0);
    ASSERT_TRUE(envia());
    EXPECT_TRUE(QDir(tmp.filePath("bal2")).isEmpty());

    exec("DELETE FROM tab_proc");
    dispositivo("bal", 0, tmp.filePath("bal"), "", 0);
    ASSERT_TRUE(envia());
    EXPECT_TRUE(QDir(tmp.filePath("bal")).isEmpty());
    EXPECT_EQ(le("bal2/SetorTxt.TXT"), crlf({"ACOUGUE     123455000100", "ACOUGUE     000045000200"}));
}

TEST_F(Dispositivos, MissingScaleFolderEndsTheLoadAndReleasesTheLock)
{
    dispositivo("bal", 3, tmp.filePath("nada"), "", 0);
    EXPECT_FALSE(envia());
    EXPECT_EQ(dialogs.messages().mid(dialogs.messages().size() - 4),
              QStringList({"Não Pude Gravar Balança em " + tmp.filePath("nada") + "/TxItens.Txt",
                           "Recorra a Configuração de Balanças p/Acertar Local da Balança", "Procedimento Abortado",
                           "Erro de Leitura 2 Balanca Cheque a Internet/Rede, por Favor"}));
    EXPECT_EQ(scalar("SELECT data_ini FROM tab_proc"), "000000");
    EXPECT_EQ(scalar("SELECT count(*) FROM pdv_loja WHERE datacarga = '2026-12-14'"), "3");
}
} // namespace
