#include "MesSped.h"
#include "RegrasSped.h"
#include "sped/txt/SpedPasta.h"

#include <QDir>

namespace
{
class SpedPisMes : public testsupport::MesSped
{
protected:
    const QString arquivo = sped::pastaSped() + "SpedPisCofins_Março-2025_12345678000195.Txt";

    std::unique_ptr<TfrmGeraSpedPis> roda()
    {
        QFile::remove(arquivo);
        auto w = abre<TfrmGeraSpedPis>();
        escolhe(*w);
        dialogs.clear();
        dialogs.answerYes();
        w->Btc3Click();
        return w;
    }
};

} // namespace

// The month run through the window gives the reviewed file byte for byte; each line has its register's field
// count, each block's closing counts its lines, block 9 counts every register and the file's lines.
TEST_F(SpedPisMes, ArquivoDoMes)
{
    contas(2003); // energy and communication bills of one product would stop this run: energy drops it
    auto w = roda();
    EXPECT_EQ(dialogs.messages(), (QStringList{"Fim de Processamento", "ATENÇÃO: Crédito a Transportar "}));
    EXPECT_TRUE(w->memoTXT->toPlainText().contains("Conta não levada ao Sped Contribuições: NF 000000102 Série 001, "
                                                   "Cnpj 61000001000120, Modelo 07, Registro D100"));
    const QByteArray gerado = le(arquivo);
    ASSERT_FALSE(gerado.isEmpty());
    testsupport::gravaSePedido(gerado);
    EXPECT_EQ(QString::fromLatin1(gerado), QString::fromLatin1(le(testsupport::fixture("epc_mes.txt"))));
    testsupport::confereLinhas(gerado, testsupport::camposEpc());
    const auto regs = testsupport::registros(gerado);
    testsupport::conferePartesEItens(regs, {{"C170", 2}, {"A170", 2}, {"F100", 3}});
    testsupport::confereContribuicoes(regs);
}

// An NFC-e file that cannot be read stops the run with its texts; no file is written and the log keeps the file.
TEST_F(SpedPisMes, NfceIlegivelPara)
{
    QFile f(xmls.path() + "/35ruim.xml");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<NFe><infNFe");
    f.close();
    auto w = roda();
    EXPECT_EQ(textos().mid(1), (QStringList{"Erro ao Ler XML, avise ao Suporte / Sped",
                                            "Avise ao Suporte. XML " + f.fileName() + " / ERP Velquor"}));
    EXPECT_FALSE(QFile::exists(arquivo));
    EXPECT_TRUE(w->isVisible());
}

// A product the store only sold that month (its own note, no purchase) is listed in 0200 like the bought ones, so
// the note's C170 finds it and the file is written.
TEST_F(SpedPisMes, ItemDeNotaPropriaSemCompraVaiAo0200)
{
    exec("INSERT INTO produtos (id_produto, descricao, ncm, cest, classificacao, espec_produto, cst_piscofins, "
         "perfil_fiscal) VALUES (1004, 'CAFE MOIDO 250G', '09012100', '', 1, 0, 8, 7);"
         "UPDATE nota_items SET id_prod = 1004 WHERE nota = '000000500'");
    contas(2003);
    roda();
    EXPECT_EQ(dialogs.messages().value(0), "Fim de Processamento");
    QStringList itens;
    for (const QString &l : QString::fromLatin1(le(arquivo)).split("\r\n"))
        if (l.startsWith("|0200|"))
            itens << l.section(u'|', 2, 3);
    EXPECT_EQ(itens.mid(0, 4), (QStringList{"00000000001001|ARROZ 5KG", "00000000001002|FEIJAO GRANEL",
                                            "00000000001003|CAFE 500G", "00000000001004|CAFE MOIDO 250G"}));
}

// The month's notes come in round trips of a fixed number of rows, never the month at once: every row is read
// once and in order, also when the rows fill the last trip exactly or there are none.
TEST_F(SpedPisMes, NotasLidasEmViagens)
{
    for (const int linhas : {0, 1, 3, 9, 10})
    {
        sped::geracao::LeituraSped leitura(dm.FDConnection1);
        leitura.setLinhasPorViagem(3);
        leitura.abre(QStringLiteral("SELECT g FROM generate_series(1, :n) g ORDER BY g"),
                     {{QStringLiteral("n"), linhas}});
        QStringList lidas, esperadas;
        for (; !leitura.eof(); leitura.proxima())
            lidas << leitura.texto(QStringLiteral("g"));
        for (int g = 1; g <= linhas; ++g)
            esperadas << QString::number(g);
        EXPECT_EQ(lidas, esperadas) << linhas;
        leitura.termina();
    }
    EXPECT_LT(TfrmGeraSpedPis::LinhasNotasPorViagem, 50000); // a trip's rows stay a small part of a month
}
