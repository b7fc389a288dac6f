/*
 * Prints the sales reports, cost of goods sold per category and sales per product, from windows
 * built directly and from the main menu under a user with narrow rights. The expected lines can be
 * worked out by hand from the inserted sales: sums per category or product over a period and one
 * or all stores. Some windows print through their own report and others through the shared
 * relatorios module, so the report to capture is chosen per window. The data includes rows that
 * must stay out, by date, store or missing product.
 */
#include "Estoque.h"
#include "core/janelas/Controles.h"
#include "reports/Registro.h"
#include "reports/estoque/frm_RelFaixaCategoria.h"
#include "reports/estoque/frm_RelVendas.h"
#include "support/Limitado.h"
#include "support/Snapshots.h"
#include "support/Mostra.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace
{
class Vendas : public testsupport::Estoque
{
protected:
    // A sale row: store, day "yymmdd", terminal, product, units, value, average and unit cost.
    void venda(int loja, const char *dia, const char *serie, int prod, const char *qtd, const char *valor,
               const char *medio = "0", const char *custo = "0", const char *ean = "")
    {
        // The units go into both qtd_vend and qtd_unid, so these tests do not tell the two apart.
        exec(QStringLiteral("INSERT INTO vendas (id_loja, dat_vend, serie, id_prod, qtd_vend, qtd_unid, val_vend, "
                            "custmed, custunit, ean) VALUES (%1, '%2', '%3', %4, %5, %5, %6, %7, %8, '%9')")
                 .arg(loja)
                 .arg(QLatin1String(dia), QLatin1String(serie))
                 .arg(prod)
                 .arg(QLatin1String(qtd), QLatin1String(valor), QLatin1String(medio), QLatin1String(custo),
                      QLatin1String(ean)));
    }
    // rel is the report the window prints with, its own or the shared one; with the wrong one the
    // captured text stays empty. The period is fixed to January 2024, so callers must date their
    // sales to fit.
    template <class Janela>
    QStringList imprime(Janela &w, report::Report &rel, const QString &loja, const QString &limite = "0",
                        QString *texto = nullptr)
    {
        testsupport::mostra(w);
        w.cmbLojas->setCurrentIndex(item(w.cmbLojas, loja));
        w.dtpInicio->setDate({2024, 1, 1});
        w.dtpFinal->setDate({2024, 1, 31});
        w.edtQuantLinhas->setText(limite);
        w.impressao().listaRegistros.clear();
        QString t;
        capturaTexto(rel, t);
        w.btnImprimeClick();
        if (texto)
            *texto = t;
        return w.impressao().listaRegistros;
    }
};

TEST_F(Vendas, CostOfGoodsSoldPerCategoryOfOneStore)
{
    venda(1, "240110", "001", 1, "2", "20", "6", "7");
    venda(1, "240131", "002", 2, "1", "10.555", "3", "4");
    venda(1, "240131", "001", 3, "4", "8", "1", "1.5");
    venda(1, "240201", "001", 1, "9", "90", "1", "1");   // after the period
    venda(2, "240115", "001", 1, "50", "500", "1", "1"); // another store
    venda(1, "240115", "001", 9999, "1", "1");           // no product, no category
    TfrmRelCmvEstatico w(raiz(), janelas::paraImprimir(meios()));
    testsupport::mostra(w);
    EXPECT_EQ(w.cmbLojas->count(), 2);
    // No store is preselected, so a click right away is refused, with no word yet on the empty
    // categories.
    EXPECT_EQ(w.cmbLojas->currentIndex(), -1);
    w.Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Informe a Loja"});

    // Enter turns six digits into a date, day first; left as typed they are read the same way
    w.edt_Inicial->setText(QStringLiteral("010124"));
    QTest::keyClick(w.edt_Inicial, Qt::Key_Return);
    EXPECT_EQ(w.edt_Inicial->text(), QStringLiteral("01/01/2024"));
    w.cmbLojas->setCurrentIndex(0);
    w.categorias.edt_Categoria->setText(QStringLiteral("01.01.01.01"));
    w.categorias.edt_Categoria2->setText(QStringLiteral("01.01.01.02"));
    // The end date is left without Enter, so the print itself has to read both forms.
    for (const char *fim : {"310124", "31/01/2024"})
    {
        SCOPED_TRACE(fim);
        dialogs.clear();
        w.edt_Final->setText(QLatin1String(fim));
        QStringList linhas;
        QString texto;
        capturaPreview(relatorios.frxReport11, {"categoria", "descricao", "vendas", "medio", "custo"}, linhas, texto);
        w.Btc1Click();
        EXPECT_EQ(linhas, (QStringList{"01.01.01.01|ARROZ E FEIJAO|30.56|15.00|18.00", "01.01.01.02|OLEOS|8.00|4.00|6.00"}));
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("30,56"))) << texto.toStdString();
    }
    EXPECT_EQ(relatorios.frxReport11.variable(QStringLiteral("Loja")).toString(), QStringLiteral("MATRIZ CENTRO"));

    // an empty result still shows the report
    dialogs.clear();
    w.edt_Inicial->setText(QStringLiteral("01/01/2023"));
    w.edt_Final->setText(QStringLiteral("31/01/2023"));
    QStringList linhas;
    QString texto;
    capturaPreview(relatorios.frxReport11, {"categoria"}, linhas, texto);
    w.Btc1Click();
    // No rows is not an error here, unlike in the period report further down, which answers an
    // empty result with a message.
    EXPECT_TRUE(linhas.isEmpty());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();

    exec("ALTER TABLE vendas RENAME TO vendas_fora");
    w.Btc1Click();
    EXPECT_EQ(dialogs.messages(),
              QStringList{"Sem Conexão c/Banco de Dados no Relatório. Tente Novamente, por favor."});
    EXPECT_EQ(scalar("SELECT chamada FROM erros ORDER BY id_erro DESC LIMIT 1"),
              QStringLiteral("Erro DataModulo1R, Select frmRelCmvEstatico"));
}

// A user of store 02 alone, whose profile holds only the report's entry, prints it from the main menu.
class VendasLimitado : public testsupport::ComLimitado<Vendas>
{
protected:
    void SetUp() override
    {
        ComLimitado::SetUp();
        // The window classes are registered so that the menu can open them by name.
        reports::registraJanelas();
    }
};

TEST_F(VendasLimitado, CostOfGoodsSoldFromTheMenu)
{
    // Sold in store 02, the one store this user is linked to.
    venda(2, "240115", "001", 1, "2", "20", "6", "7");
    entraLimitado({QStringLiteral("02")}, {QStringLiteral("TfrmRelCmvEstatico")});
    auto *w = abrePeloMenu<TfrmRelCmvEstatico>(QStringLiteral("TfrmRelCmvEstatico"));
    ASSERT_NE(w, nullptr);
    testsupport::fotografa(w, QStringLiteral("TfrmRelCmvEstatico"));
    // a second opening raises it
    EXPECT_EQ(abrePeloMenu(QStringLiteral("TfrmRelCmvEstatico")), w);
    // The pointer alone would not reveal a stray second window, so the top-level widgets with this
    // name are counted.
    EXPECT_EQ(std::ranges::count_if(QApplication::topLevelWidgets(), [w](const QWidget *t)
                                    { return t->objectName() == w->objectName(); }),
              1);
    w->cmbLojas->setCurrentIndex(item(w->cmbLojas, QStringLiteral("02")));
    w->edt_Inicial->setText(QStringLiteral("010124"));
    w->edt_Final->setText(QStringLiteral("310124"));
    w->categorias.edt_Categoria->setText(QStringLiteral("01.01.01.01"));
    w->categorias.edt_Categoria2->setText(QStringLiteral("01.01.01.02"));
    dialogs.clear();
    QStringList linhas;
    QString texto;
    capturaPreview(relatorios.frxReport11, {"categoria", "vendas", "medio", "custo"}, linhas, texto);
    // The button is clicked rather than the handler called, so its connection is tested as well.
    w->btnImprime->click();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
    // Two units: 2 x 6 = 12 at average cost and 2 x 7 = 14 at unit cost.
    EXPECT_EQ(linhas, QStringList{"01.01.01.01|20.00|12.00|14.00"});
}

TEST_F(VendasLimitado, SalesPerProductFromTheMenu)
{
    venda(2, "240115", "001", 1, "2", "20", "0", "0", "7890000000017");
    struct Caso
    {
        const char *classe;
        bool proprio; // the window's own report, else the report module's
        QString linha;
    };
    // The same sale in two layouts: one has the ean before the name and the quantity filled with
    // zeros, the other the name first and a plain 2.
    const QList<Caso> casos = {
        {"TfrmRelProdutosMaisVendidos", true, "1 | 7890000000017 | ARROZ 5KG | 0000000000000002,000 | 20"},
        {"TfrmRelVendaProdPeriodo", false, "1 | ARROZ 5KG | 7890000000017 | 2 | 20"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.classe);
        entraLimitado({QStringLiteral("02")}, {QLatin1String(c.classe)});
        // Both windows are handled through their base class, which has the store, dates and button
        // the loop needs.
        auto *w = abrePeloMenu<janelas::BaseRelatorio>(QLatin1String(c.classe));
        ASSERT_NE(w, nullptr);
        w->cmbLojas->setCurrentIndex(item(w->cmbLojas, QStringLiteral("02")));
        w->dtpInicio->setDate({2024, 1, 1});
        w->dtpFinal->setDate({2024, 1, 31});
        dialogs.clear();
        QString texto;
        // The text is taken from the report this window prints with; a wrong choice would leave it
        // empty and fail the last check.
        capturaTexto(c.proprio ? w->impressao().frxReport1 : relatorios.frxReport11, texto);
        w->btnImprime->click();
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
        EXPECT_EQ(w->impressao().listaRegistros, QStringList{c.linha});
        EXPECT_TRUE(texto.contains(QStringLiteral("ARROZ 5KG"))) << texto.toStdString();
    }
}

TEST_F(Vendas, CostOfGoodsSoldWindowRaisesTheSharedFetchBlock)
{
    // A low value first, so the 200000 seen afterwards comes from opening the window. Qry1 belongs
    // to dm, not to the window, so the change reaches its other users too.
    dm.Qry1.setFetchBlock(200);
    TfrmRelCmvEstatico w(raiz(), janelas::paraImprimir(meios()));
    testsupport::mostra(w);
    EXPECT_EQ(dm.Qry1.fetchBlock(), 200000);
}

TEST_F(Vendas, OneLinePerProductOverEveryRow)
{
    // product 1 on many rows; twelve products 101..112 with one row each
    for (int d = 1; d <= 9; ++d)
        venda(1, qPrintable(QStringLiteral("2401%1").arg(d, 2, 10, QChar(u'0'))), "001", 1, "10", "1.5", "0", "0",
              d == 1 ? "7890000000017" : "7890000000093");
    // Product 1 so far has 9 x 10 = 90 units and 9 x 1.5 = 13.5 in store 01, under two eans. This
    // sale joins them when all stores are printed: 90 + 1234.5 = 1324.5 units and 16.5.
    venda(2, "240105", "001", 1, "1234.5", "3");
    // Units fall from 12 for product 101 to 1 for 112, which leaves product 110 with 3, level with
    // products 2 and 3 below.
    for (int i = 1; i <= 12; ++i)
        venda(1, "240120", "001", 100 + i, qPrintable(QString::number(13 - i)), "1");
    venda(1, "240120", "002", 2, "3", "100");
    venda(1, "240120", "003", 3, "3", "90");
    venda(1, "240120", "001", 9999, "500", "1"); // not in the catalog

    TfrmRelProdutosMaisVendidos mais(raiz(), janelas::paraImprimir(meios()));
    QString texto;
    QStringList linhas = imprime(mais, mais.impressao().frxReport1, "01", "0", &texto);
    // Product 1, the twelve items and products 2 and 3. Product 9999 would lead with 500 units if
    // it were not dropped.
    ASSERT_EQ(linhas.size(), 15);
    // The nine days become one line with the ean of the first day. Products 101 to 109 follow, so
    // the three with 3 units start at index 10; compared as text, 90 would come before 100.
    EXPECT_EQ(linhas[0], QStringLiteral("1 | 7890000000017 | ARROZ 5KG | 0000000000000090,000 | 13,5"));
    // equal quantities by value as numbers: 100 before 90
    EXPECT_EQ(linhas.mid(10, 3), (QStringList{"2 |  | FEIJAO 1KG | 0000000000000003,000 | 100",
                                              "3 |  | OLEO SOJA | 0000000000000003,000 | 90",
                                              "110 |  | ITEM 10 | 0000000000000003,000 | 1"}));
    EXPECT_EQ(mais.impressao().frxReport1.variable(QStringLiteral("TotalItens")).toString(), QStringLiteral("15"));
    EXPECT_TRUE(texto.contains(QStringLiteral("ARROZ 5KG"))) << texto.toStdString();
    EXPECT_FALSE(dm.FDConnection1.connected());
    // the limit counts products
    EXPECT_EQ(imprime(mais, mais.impressao().frxReport1, "01", "10").size(), 10);
    // every store: 1234,5 units in store 02 too
    EXPECT_EQ(imprime(mais, mais.impressao().frxReport1, "00", "1"),
              QStringList{"1 | 7890000000017 | ARROZ 5KG | 000000000001.324,500 | 16,5"});

    TfrmRelVendaProdPeriodo periodo(raiz(), janelas::paraImprimir(meios()));
    linhas = imprime(periodo, relatorios.frxReport11, "01", "10", &texto);
    ASSERT_EQ(linhas.size(), 10);
    EXPECT_EQ(linhas[0], QStringLiteral("1 | ARROZ 5KG | 7890000000017 | 90 | 13,5"));
    // Product 101 comes fourth, behind 1, 2 and 3: with 12 units against the 3 of products 2 and 3
    // it would be second if this report ran by quantity.
    EXPECT_EQ(linhas[3], QStringLiteral("101 | ITEM 1 |  | 12 | 1"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("ITEM 1"))) << texto.toStdString();
    EXPECT_FALSE(relatorios.FDConnection1.connected());

    // no sales in the store and period
    dialogs.clear();
    exec("DELETE FROM vendas WHERE id_loja = 2");
    imprime(periodo, relatorios.frxReport11, "02");
    EXPECT_EQ(dialogs.messages(), QStringList{"Não existem registros para esta pesquisa."});
    dialogs.clear();
    // The sales of store 01 are still there; the missing template is what stops this print.
    QFile::remove(modelo("ProdMaisVendidos.fr3"));
    imprime(mais, mais.impressao().frxReport1, "01");
    EXPECT_EQ(dialogs.messages(), QStringList{"ATENÇÃO: Relatório RT021 Não Encontrado. Avise ao Suporte.\r"
                                              "Produtos mais vendidos – ProdMaisVendidos.fr3"});
}

TEST_F(Vendas, QuantityTextKeepsItsZeroFilling)
{
    // Twenty characters in all: 1.234,500, with thousands point and three decimals, takes nine,
    // and eleven zeros fill the front.
    EXPECT_EQ(TfrmRelProdutosMaisVendidos::textoQuantidade(*Money::fromString("1234.5")),
              QStringLiteral("000000000001.234,500"));
    EXPECT_EQ(TfrmRelProdutosMaisVendidos::textoQuantidade(*Money::fromString("1234.5")).size(), 20);
}
} // namespace
