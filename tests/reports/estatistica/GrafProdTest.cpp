#include "catalog/produtos/frm_ConsProd.h"
#include "platform/sys/Relogio.h"
#include "reports/estatistica/frm_GrafProd.h"
#include "support/Logado.h"
#include "support/Mostra.h"

#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPointer>
#include <QStackedBarSeries>
#include <QBarSeries>
#include <gtest/gtest.h>

namespace
{
// Product 7 sold in stores 1 and 2 from December 2023 to January 2025 (13 months and one before the window), and
// bought in both stores.
const char *FixtureVendas = R"(
INSERT INTO lojas (id_loja, cnpj, fantasia) VALUES (2, '11222333000181', 'LOJA CENTRO');
INSERT INTO produtos (id_produto, descricao) VALUES (7, 'ARROZ'), (8, 'FEIJAO');
INSERT INTO vendas (id_loja, dat_vend, serie, id_prod, qtd_vend)
SELECT l, to_char(m, 'YYMM') || '10', '001', 7, extract(month FROM m) + l * 100
  FROM generate_series(date '2023-12-01', date '2025-01-01', interval '1 month') m, generate_series(1, 2) l;
INSERT INTO vendas (id_loja, dat_vend, serie, id_prod, qtd_vend) VALUES
  (1, '250115', '001', 7, 2.5), (1, '250115', '002', 7, 1), (1, '250120', '001', 7, 4), (2, '250120', '001', 7, 3),
  (1, '250120', '001', 8, 50);
INSERT INTO nota_items (id_nfi, loja, id_prod, recebimento, qtd_entrada) VALUES
  ('A1', '01', 7, '240305', 12), ('A2', '01', 7, '240320', 6), ('A3', '02', 7, '241102', 24.75),
  ('A4', '01', 7, '230305', 99), ('A5', '01', 8, '240305', 1);
)";

class GrafProd : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        Logado::SetUp();
        exec(QString::fromUtf8(FixtureVendas));
        entra(usuarioLogado()); // the second store in the lists
    }
    void TearDown() override
    {
        delete w.data();
        Logado::TearDown();
    }
    QStringList funcao(int loja, const QString &args)
    {
        const QString r = scalar(QStringLiteral("SELECT concat_ws(E'\\n', retano, retanoant, ret15dias, retcompra) "
                                                "FROM sel_grafprod_001(%1, 7, %2, 'I')")
                                     .arg(loja)
                                     .arg(args));
        return r.split(u'\n');
    }
    // What a monthly chart draws: the height of each bar, in order.
    static QList<double> barras(QChartView *v)
    {
        QList<double> r;
        const auto series = v->chart()->series();
        auto *s = qobject_cast<QStackedBarSeries *>(series.value(0));
        if (!s)
            return r;
        for (int i = 0; i < s->count(); ++i)
            r << s->barSets()[i]->at(i);
        return r;
    }
    QPointer<TfrmGrafProd> w;
};

TEST_F(GrafProd, FunctionAnswersEveryStoreOrOne)
{
    const QString args = QStringLiteral("'2402', '250199', '2302', '240199', '250110', '250121'").replace(
        QStringLiteral("'2402'"), QStringLiteral("'240200'"));
    const QStringList todas = funcao(0, args);
    ASSERT_EQ(todas.size(), 4);
    EXPECT_EQ(todas[0], "|304.0000|240201|*|306.0000|240301|*|308.0000|240401|*|310.0000|240501|*|312.0000|240601|*"
                        "|314.0000|240701|*|316.0000|240801|*|318.0000|240901|*|320.0000|241001|*|322.0000|241101|*"
                        "|324.0000|241201|*|312.5000|250101|*");
    EXPECT_EQ(todas[1], "|324.0000|231201|*|302.0000|240101|*");
    EXPECT_EQ(todas[2], "|302.0000|250110|*|0|250111|*|0|250112|*|0|250113|*|0|250114|*|3.5000|250115|*"
                        "|0|250116|*|0|250117|*|0|250118|*|0|250119|*|7.0000|250120|*|0|250121|*");
    EXPECT_EQ(todas[3], "|18.0000|240301|*|24.7500|241101|*");

    const QStringList loja1 = funcao(1, args);
    EXPECT_EQ(loja1[0].section(u'*', 0, 0), "|102.0000|240201|");
    EXPECT_EQ(loja1[0].section(u'*', 11, 11), "|108.5000|250101|");
    EXPECT_EQ(loja1[1], "|112.0000|231201|*|101.0000|240101|*");
    EXPECT_EQ(loja1[2].section(u'*', 10, 10), "|4.0000|250120|");
    EXPECT_EQ(loja1[3], "|18.0000|240301|*");
}

TEST_F(GrafProd, MenuWithoutProductAsksForOne)
{
    w = new TfrmGrafProd(raiz(), meios());
    w->defineProduto(0, QStringLiteral("Selecione um Produto"));
    testsupport::mostra(*w);
    EXPECT_EQ(w->lbl_Id->text(), "0");
    EXPECT_EQ(w->lbl_Descricao->text(), "Selecione um Produto");
    EXPECT_EQ(dialogs.messages(), QStringList{"Selecione um Produto, por gentileza"});
    EXPECT_TRUE(w->chat1->chart()->series().isEmpty());
}

TEST_F(GrafProd, TwelveCalendarMonthsEndWithTheReferenceMonth)
{
    w = new TfrmGrafProd(raiz(), meios());
    w->lbl_Id->setText(QStringLiteral("7"));
    w->pxtipcust = QStringLiteral("I");
    w->pDataAno = QDate(2025, 1, 31);
    w->pDataDia = QDate(2025, 1, 21);
    w->ColorButton1Click();
    EXPECT_EQ(w->pxdatainia, "240200");
    EXPECT_EQ(w->pxdatafima, "250199");
    EXPECT_EQ(w->pxdataini2, "230200");
    EXPECT_EQ(w->pxdatafim2, "240199");
    EXPECT_EQ(w->lblPeriodo->text(), "Período Atual 02/24 a  01/25, Anterior 02/23 a 01/24");
    const QStringList rotulos(w->val1.begin(), w->val1.end());
    EXPECT_EQ(rotulos, QStringList({"Fev/24", "Mar/24", "Abr/24", "Mai/24", "Jun/24", "Jul/24", "Ago/24", "Set/24",
                                    "Out/24", "Nov/24", "Dez/24", "Jan/25"}));
    EXPECT_EQ(barras(w->chat1), QList<double>({304, 306, 308, 310, 312, 314, 316, 318, 320, 322, 324, 312.5}));
    EXPECT_EQ(barras(w->Chat4), QList<double>({0, 18, 0, 0, 0, 0, 0, 0, 0, 24.75, 0, 0}));

    // the year before: only December 2023 and January 2024 fall in it, at their months' positions
    auto *comparativo = qobject_cast<QBarSeries *>(w->chat3->chart()->series().value(0));
    ASSERT_TRUE(comparativo);
    EXPECT_EQ(comparativo->barSets()[0]->label(), "Atual");
    EXPECT_EQ(comparativo->barSets()[1]->label(), "Anterior");
    EXPECT_EQ(comparativo->barSets()[1]->at(10), 324);
    EXPECT_EQ(comparativo->barSets()[1]->at(11), 302);
    EXPECT_EQ(comparativo->barSets()[1]->at(0), 0);

    // fifteen days ending the day before the reference
    auto *dias = qobject_cast<QLineSeries *>(w->chat2->chart()->series().value(0));
    ASSERT_TRUE(dias);
    ASSERT_EQ(dias->count(), 15);
    EXPECT_EQ(w->val22[0], "Seg.06/01");
    EXPECT_EQ(w->val22[14], "Seg.20/01");
    EXPECT_EQ(dias->at(9).y(), 3.5);
    EXPECT_EQ(dias->at(14).y(), 7);
    EXPECT_EQ(dias->at(0).y(), 0);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << qPrintable(dialogs.messages().join(u'\n'));
}

TEST_F(GrafProd, DialogSetsDayEightStoreAndDaysEndingOnTheDateTyped)
{
    w = new TfrmGrafProd(raiz(), meios());
    w->lbl_Id->setText(QStringLiteral("7"));
    w->pxtipcust = QStringLiteral("I");
    dialogs.answerModal([](QDialog *d) {
        d->show();
        auto *a = static_cast<TfrmgraphAlt *>(d);
        EXPECT_EQ(a->cb_Lojas->itemText(0), "00-Todas as Lojas");
        a->cb_Lojas->setCurrentIndex(2);
        a->edt_ano->setText(QStringLiteral("310125"));
        a->edt_anoKeyPress(a->edt_ano);
        a->edt_dia->setText(QStringLiteral("20/01/2025"));
        a->ColorButton3Click();
        return int(QDialog::Accepted);
    });
    w->ColorButton3Click();
    EXPECT_EQ(w->pDataAno, QDate(2025, 1, 8));
    EXPECT_EQ(w->pDataDia, QDate(2025, 1, 21));
    EXPECT_EQ(w->pLoja, 2);
    EXPECT_EQ(w->lbl_Loja->text(), "02-LOJA CENTRO ");
    EXPECT_EQ(w->pxdatainid, "250106");
    EXPECT_EQ(w->pxdatafimd, "250120");
    EXPECT_TRUE(w->chat1->chart()->series().isEmpty()); // drawn only at "CONSULTA"
    w->ColorButton1Click();
    EXPECT_EQ(barras(w->chat1), QList<double>({202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 204}));
    EXPECT_EQ(barras(w->Chat4), QList<double>({0, 0, 0, 0, 0, 0, 0, 0, 0, 24.75, 0, 0}));
    auto *dias = qobject_cast<QLineSeries *>(w->chat2->chart()->series().value(0));
    ASSERT_TRUE(dias);
    EXPECT_EQ(dias->at(14).y(), 3);
    EXPECT_EQ(dias->at(9).y(), 0);
}

TEST_F(GrafProd, InvalidDialogDateAndProductLookUp)
{
    const relogio::Fixo fixo(QDate(2026, 12, 31));
    w = new TfrmGrafProd(raiz(), meios());
    dialogs.answerModal([](QDialog *d) {
        d->show();
        auto *a = static_cast<TfrmgraphAlt *>(d);
        a->edt_ano->setText(QStringLiteral("3101"));
        a->ColorButton3Click();
        EXPECT_EQ(a->edt_ano->text(), "31/12/2026");
        return int(QDialog::Rejected);
    });
    w->ColorButton3Click();
    EXPECT_EQ(w->pDataAno, QDate(2026, 12, 8));

    dialogs.answerModal([](QDialog *d) {
        auto *c = static_cast<TfrmConsProd *>(d);
        c->edt_RetornaId->setText(QStringLiteral("7"));
        c->edt_Desc->setText(QStringLiteral("ARROZ"));
        return int(QDialog::Accepted);
    });
    w->ColorButton2Click();
    EXPECT_EQ(w->lbl_Id->text(), "7");
    EXPECT_EQ(w->lbl_Descricao->text(), "ARROZ");
    EXPECT_EQ(w->pId_Produto, "7");
    dialogs.answerModal([](QDialog *d) {
        static_cast<TfrmConsProd *>(d)->edt_Desc->setText(QStringLiteral("XYZ"));
        return int(QDialog::Rejected);
    });
    w->ColorButton2Click();
    EXPECT_EQ(w->lbl_Id->text(), "");
    EXPECT_EQ(w->lbl_Descricao->text(), ""); // no product taken: no description either
    EXPECT_EQ(dialogs.messages(), QStringList({"Informe uma Data Válida", "Selecione um Produto"}));
    EXPECT_EQ(dialogs.shown().last().title, "Altera");
}
} // namespace
