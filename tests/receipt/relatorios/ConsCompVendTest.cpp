#include "Relatorios.h"
#include "core/FuncoesGerais.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "receipt/relatorios/frm_ConsCompVend.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace
{
class ConsCompVend : public testsupport::Relatorios
{
protected:
    static QList<QStringList> linhas(const StringGrid &g)
    {
        QList<QStringList> out;
        for (int r = 1; r < g.RowCount() && !g.Rows(r).join(QString()).isEmpty(); ++r)
            out << g.Rows(r);
        return out;
    }
};

TEST_F(ConsCompVend, SalesPerDayBesideReceivedItemsWithTotals)
{
    TConsCompVend w(raiz(), meios());
    // as the product windows name the product to it, by class name
    catalog::comCodigo(QStringLiteral("1001"), QStringLiteral("ARROZ 5KG"))(&w);
    EXPECT_EQ(w.lblCodigo->text(), QStringLiteral("1001"));
    EXPECT_EQ(w.lblProduto->text(), QStringLiteral("ARROZ 5KG"));
    w.edtDataIni->setText(QStringLiteral("01/05/24"));
    w.edtDataFim->setText(QStringLiteral("30/06/24"));
    w.btcConsultaClick();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
    // two stores on one day are one line
    EXPECT_EQ(linhas(*w.StringGrid), (QList<QStringList>{{"02/05/24", "5.0000", "50,00"},
                                                         {"01/06/24", "2.0000", "19,98"}}));
    EXPECT_EQ(w.edtQtdVendas->text(), QStringLiteral("7,00"));
    EXPECT_EQ(w.edtTotVendas->text(), QStringLiteral("69,98"));
    // the return (CFOP x202) is left out; bonus items are marked and counted; a missing supplier is an empty name
    EXPECT_EQ(linhas(*w.StringGrid1),
              (QList<QStringList>{{"FORNECEDOR UM LTDA", "000000123", "09/05/24", "10,00", "3,34", "33,39"},
                                  {"", "000000055", "15/05/24", "2,00", "0,00", "0,00"},
                                  {"", "000000056", "16/05/24", "3,00", "0,00", "0,00"},
                                  {"<BONIF> DISTRIBUIDORA DOIS", "000000777", "01/06/24", "5,00", "3,50", "17,50"},
                                  {"<BONIF> DISTRIBUIDORA DOIS", "000000777", "01/06/24", "2,00", "3,50", "7,00"}}));
    EXPECT_EQ(w.edtQtdComp->text(), QStringLiteral("22,00"));
    EXPECT_EQ(w.edtTotComp->text(), QStringLiteral("57,89"));
    EXPECT_EQ(w.StringGrid1->RowCount(), 15);

    // one day is a period; a reversed or short period is refused and keeps the lists
    w.edtDataIni->setText(QStringLiteral("02/05/24"));
    w.edtDataFim->setText(QStringLiteral("02/05/24"));
    w.btcConsultaClick();
    EXPECT_EQ(linhas(*w.StringGrid), (QList<QStringList>{{"02/05/24", "5.0000", "50,00"}}));
    for (const auto &[ini, fim] : {std::pair{"03/05/24", "02/05/24"}, std::pair{"020524", "02/05/24"}})
    {
        dialogs.clear();
        w.edtDataIni->setText(QString::fromLatin1(ini));
        w.edtDataFim->setText(QString::fromLatin1(fim));
        w.btcConsultaClick();
        EXPECT_EQ(dialogs.messages(), QStringList{"Informe Corretamente as Datas"});
        EXPECT_EQ(linhas(*w.StringGrid).size(), 1);
    }
}

TEST_F(ConsCompVend, OpensOnTheLast63DaysAndGrowsPastFourteenRows)
{
    // 62 days back from 1 March of a leap year reach into the year before
    const relogio::Fixo fixo(QDate(2028, 3, 1));
    const QDate hoje = relogio::hoje();
    QString vendas;
    // 20 days of sales from 62 days ago, and one the day before, which stays out
    for (int d = -63; d <= -43; ++d)
        vendas += QStringLiteral("(1, '%1', '002', 1002, 1, 1, 2, ' '),").arg(TFuncGerais::Dat_Car(hoje.addDays(d)));
    vendas.chop(1);
    exec(QStringLiteral("INSERT INTO vendas (id_loja, dat_vend, serie, id_prod, qtd_vend, qtd_unid, val_vend, "
                        "dat_atu) VALUES ") + vendas);
    TConsCompVend w(raiz(), meios());
    w.defineCodigo(QStringLiteral("1002"), QStringLiteral("FEIJAO 1KG"));
    w.show();
    EXPECT_EQ(w.edtDataIni->text(), QStringLiteral("30/12/27"));
    EXPECT_EQ(w.edtDataFim->text(), QStringLiteral("01/03/28"));
    const auto l = linhas(*w.StringGrid);
    ASSERT_EQ(l.size(), 20);
    EXPECT_EQ(l.first().first(), QStringLiteral("30/12/27"));
    EXPECT_EQ(w.StringGrid->RowCount(), 21);
    EXPECT_EQ(w.edtTotVendas->text(), QStringLiteral("40,00"));
    w.hide();
}

TEST_F(ConsCompVend, ABadProductIdShowsTheDatabaseText)
{
    TConsCompVend w(raiz(), meios());
    w.defineCodigo(QStringLiteral("1x"), QString());
    w.edtDataIni->setText(QStringLiteral("01/05/24"));
    w.edtDataFim->setText(QStringLiteral("30/06/24"));
    w.btcConsultaClick();
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("1x"))) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM erros WHERE chamada = 'Erro Consulta Vendas'")),
              QStringLiteral("1"));
}
} // namespace
