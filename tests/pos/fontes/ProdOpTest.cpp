#include "FontesFixture.h"
#include "pos/consultas/frm_ConsProdOp.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace
{
class ProdOp : public FontesLoja
{
protected:
    void SetUp() override
    {
        FontesLoja::SetUp();
        exec("INSERT INTO produtos (id_produto, descricao) VALUES (1, 'ARROZ TIPO 1 5KG') "
             "ON CONFLICT (id_produto) DO UPDATE SET descricao = excluded.descricao;"
             "INSERT INTO ean (ean, id_prod, qtd_emb) VALUES ('17891000000011', 1, 12)");
        QFile f(dia("Cupons_261210_001.Log"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray cupons = f.readAll();
        // the next day on terminal 2 with another operator
        QDir().mkpath(gravacao + "/261211");
        grava(gravacao + "/261211/Cupons_261211_002.Log", QByteArray(cupons).replace("Op.MARIA ", "Op.ANA   "));
        // the day after: the second barcode, its coupon without a change line
        const QList<QByteArray> linhas = cupons.split('\n');
        QDir().mkpath(gravacao + "/261212");
        grava(gravacao + "/261212/cupons_261212_001.log",
              linhas[0] + "\n" + QByteArray(linhas[1]).replace("07891000000014", "17891000000011") + "\n");
    }
};

TEST_F(ProdOp, ProductOfTwoBarcodesOverThreeDaysByOperator)
{
    TfrmConsProdOp w(raiz(), meios());
    w.show();
    w.cb_Lojas->setCurrentIndex(item(w.cb_Lojas, "01"));
    w.edt_IdProd->setText("1");
    w.edt_IdProdKeyPress();
    EXPECT_EQ(w.pMatriz_Ean, QStringList({"07891000000014", "17891000000011"}));
    w.edtDataIni->setText("101226");
    w.edtDataIni->returnPressed();
    w.edtDataFim->setText("121226");
    w.edtDataFim->returnPressed();
    EXPECT_EQ(w.edtDataFim->text(), "12/12/2026");
    w.Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_EQ(grade(w.StringGrid1), QStringList({
                                        "002|000000012|11/12/26|Venda|ANA|07891000000014|2,00|25,00",
                                        "002|000000012|11/12/26|Canc|ANA|07891000000014|1,00|12,50",
                                        "002|000000012|11/12/26|Desconto|ANA|07891000000014|0,00|0,50",
                                        "002|000000014|11/12/26|Venda|ANA|07891000000014|1,00|12,50",
                                        "001|000000012|10/12/26|Venda|MARIA|07891000000014|2,00|25,00",
                                        "001|000000012|10/12/26|Canc|MARIA|07891000000014|1,00|12,50",
                                        "001|000000012|10/12/26|Desconto|MARIA|07891000000014|0,00|0,50",
                                        "001|000000014|10/12/26|Venda|MARIA|07891000000014|1,00|12,50",
                                        "002|000000020|10/12/26|Venda|MARIA|07891000000014|1,00|12,50",
                                        "001|000000012|12/12/26|Venda||17891000000011|2,00|25,00",
                                    }));
    EXPECT_EQ(w.edt_Tot->text(), "138,50");
}

TEST_F(ProdOp, ChecksBeforeReading)
{
    TfrmConsProdOp w(raiz(), meios());
    w.show();
    w.Btc1Click();
    w.cb_Lojas->setCurrentIndex(item(w.cb_Lojas, "01"));
    w.Btc1Click();
    w.edt_IdProdKeyPress();
    w.edt_IdProd->setText("999");
    w.edt_IdProdKeyPress();
    EXPECT_EQ(w.edt_IdProd->text(), "");
    w.edt_IdProd->setText("1");
    w.edt_IdProdKeyPress();
    EXPECT_EQ(w.edt_DescProd->text(), "ARROZ TIPO 1 5KG");
    w.Btc1Click();
    w.edtDataIni->setText("12/12/2026");
    w.Btc1Click();
    w.edtDataFim->setText("10/12/2026");
    w.Btc1Click();
    EXPECT_EQ(dialogs.messages(),
              QStringList({"Selecione a Loja", "Informe o Produto ou F2", "Informe o Produto ou F2",
                           "Produto Não Encontrado", "Informe a Data Inicial", "Informe a Data Final",
                           "Data Inicial maior que Final"}));
    dialogs.clear();
    // without terminals registered the enquiry still runs
    exec("DELETE FROM pdv_loja");
    w.edtDataIni->setText("10/12/2026");
    w.Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_EQ(w.edt_Tot->text(), "63,00");
}
} // namespace
