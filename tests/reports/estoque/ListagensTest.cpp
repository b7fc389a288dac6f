/*
 * Prints the listing reports (products of a section, categories, families, kits, special groups)
 * and compares the rows each window logs with seeded data. One helper clicks and returns the rows;
 * the other runs the same print with the before-print handler wrapped, to learn where the group
 * line is drawn. Neither shows the window or picks filters, so a test does that first. Grouped
 * listings blank the group's columns after its first row, and the line must follow the same
 * breaks.
 */
#include "Estoque.h"
#include "core/janelas/Controles.h"
#include "platform/report/ReportTemplate.h"
#include "reports/estoque/frm_Listagens.h"
#include "support/Cadastros.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace
{
class Listagens : public testsupport::Estoque
{
protected:
    // Clears the window's row log, arms the capture and then clicks, so the result belongs to this
    // print alone.
    template <class Janela> QStringList imprime(Janela &w, QString *texto = nullptr)
    {
        w.impressao().listaRegistros.clear();
        QString t;
        capturaTexto(w.impressao().frxReport1, t);
        w.btnImprimeClick();
        if (texto)
            *texto = t;
        return w.impressao().listaRegistros;
    }
    // "Line1" as the engine asks it, record by record: "0+" shown on record 0, "1-" hidden on record 1.
    template <class Janela> QStringList linhas(Janela &w)
    {
        auto original = w.impressao().frxReport1.onBeforePrint;
        // The handler stored in the report holds its own copy of the captures, so it and this
        // function reach the list through a shared pointer.
        auto vistas = std::make_shared<QStringList>();
        w.impressao().frxReport1.onBeforePrint = [&w, original, vistas](report::ReportComponent &c)
        {
            // The window's own handler decides whether Line1 is visible, so it has to run before
            // the state is read.
            original(c);
            if (c.name() == u"Line1")
                *vistas << QString::number(w.impressao().frxUserDataSet1.RecNo()) + (c.isVisible() ? u'+' : u'-');
        };
        imprime(w);
        // Without this a second call would wrap the wrapper, and the report would keep a handler
        // that refers to w.
        w.impressao().frxReport1.onBeforePrint = original;
        return *vistas;
    }
};

TEST_F(Listagens, ProductsOfASection)
{
    estoque(1, 1, "10", "2");
    estoque(2, 1, "4", "2.5");
    estoque(1, 3, "1", "5");
    TfrmRelProdutosSecao w(raiz(), janelas::paraImprimir(meios()));
    testsupport::mostra(w);
    // the lowest level only
    EXPECT_EQ(w.cmbSecao->count(), 3);
    EXPECT_EQ(w.cmbSecao->itemText(0), QStringLiteral("01.01.01.01 - ARROZ E FEIJAO"));
    EXPECT_EQ(w.cmbSecao->currentIndex(), -1);
    // The section list is loaded by now, and the connection is closed again rather than held while
    // the window waits.
    EXPECT_FALSE(dm.FDConnection1.connected());
    w.cmbLojas->setCurrentIndex(item(w.cmbLojas, "00"));
    // no section: nothing found
    imprime(w);
    EXPECT_EQ(dialogs.messages(), QStringList{"Não existem registros para esta pesquisa."});
    EXPECT_FALSE(dm.FDConnection1.connected());

    dialogs.clear();
    w.cmbSecao->setCurrentIndex(0);
    QString texto;
    // One row per store that stocks the product: 10 at cost 2 and 4 at cost 2.5. Product 2 is in
    // this section but has no stock row and is not listed.
    EXPECT_EQ(imprime(w, &texto), (QStringList{"1 | ARROZ 5KG | 9,9 | 2 | 1,5 | 10", "1 | ARROZ 5KG | 9,9 | 2,5 | 1,5 | 4"}));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(w.impressao().frxReport1.variable(QStringLiteral("Categoria")).toString(),
              QStringLiteral("01.01.01.01 - ARROZ E FEIJAO"));
    EXPECT_TRUE(texto.contains(QStringLiteral("01.01.01.01 - ARROZ E FEIJAO"))) << texto.toStdString();
    w.cmbLojas->setCurrentIndex(item(w.cmbLojas, "02"));
    EXPECT_EQ(imprime(w), QStringList{"1 | ARROZ 5KG | 9,9 | 2,5 | 1,5 | 4"});
}

TEST_F(Listagens, CategoriesAndFamilies)
{
    TfrmRelCategorias c(raiz(), janelas::paraImprimir(meios()));
    testsupport::mostra(c);
    EXPECT_EQ(c.cmbLojas->currentText(), QStringLiteral("00-Todas as lojas"));
    EXPECT_FALSE(c.cmbLojas->isEnabled());
    const QStringList categorias = imprime(c);
    EXPECT_EQ(categorias.size(), 4);
    EXPECT_EQ(categorias.first(), QStringLiteral("01.00.00.00 | MERCEARIA"));

    // F1 and F2 each with a marked and an unmarked product; a lone product and one of a family without a mark
    exec("UPDATE produtos SET familia = 'F1', grupo_familia = '1' WHERE id_produto = 1;"
         "UPDATE produtos SET familia = 'F1', grupo_familia = '0' WHERE id_produto = 2;"
         "UPDATE produtos SET familia = 'F2', grupo_familia = '1' WHERE id_produto = 3;"
         "UPDATE produtos SET familia = 'F2' WHERE id_produto = 4;"
         "UPDATE produtos SET familia = 'F\"3' WHERE id_produto = 5;");
    TfrmRelProdutosVinculados v(raiz(), janelas::paraImprimir(meios()));
    testsupport::mostra(v);
    QString texto;
    // Product 4 has no mark of its own and prints NÃO, because its family F2 has a marked product.
    // Product 5 is left out: no product of its family is marked.
    EXPECT_EQ(imprime(v, &texto), (QStringList{"1 | ARROZ 5KG | F1 | SIM", "2 | FEIJAO 1KG | F1 | NÃO",
                                               "3 | OLEO SOJA | F2 | SIM", "4 | SABAO | F2 | NÃO"}));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("NÃO"))) << texto.toStdString();

    exec("ALTER TABLE produtos RENAME COLUMN grupo_familia TO grupo_fora");
    v.btnImprimeClick();
    EXPECT_EQ(dialogs.messages(),
              QStringList{"Erro no SELECT do Relatório RT017. Avise ao Suporte.\n"
                          "RT017 – Relatório de Produtos Vinculados/Famílias – ProdutosVinculados.fr3"});
    EXPECT_EQ(scalar("SELECT chamada FROM erros ORDER BY id_erro DESC LIMIT 1"),
              QStringLiteral("Erro de SELECT do Relatório RT017"));
}

TEST_F(Listagens, GroupsShowTheirCodeAndLineOnTheFirstRowOnly)
{
    // a kit an older program left without its base product, stored before the database kept the reference
    exec(testsupport::semChavesDeReferencia());
    // The rows cover several codes and one without a name. nivel 1 prints Simples, 2 Composto, 3
    // Não identificado; tipo 0 prints Produto normal, 3 Kit, 4 Compostos, 9 Não identificado. Base
    // 9999 is not in the catalog, which the foreign keys would refuse.
    exec("INSERT INTO composto (id_composto, id_prodbase, id_proditem, qtde, nivel, tipo, venda) VALUES "
         "(1, 3, 1, 2, '1', 0, 10), (2, 3, 2, 1.5, '2', 4, 5), (3, 3, 4, 1, '3', 9, 1), "
         "(4, 9999, 1, 1, '1', 3, 2)");
    TfrmRelProdutosCompostos w(raiz(), janelas::paraImprimir(meios()));
    testsupport::mostra(w);
    EXPECT_FALSE(w.cmbLojas->isEnabled());
    QString texto;
    // the base product missing from the catalog prints its group without a name
    EXPECT_EQ(imprime(w, &texto),
              (QStringList{" | 9999 |  | 1 | ARROZ 5KG | 1 | Simples | Kit | 2",
                           " | 3 | OLEO SOJA | 1 | ARROZ 5KG | 2 | Simples | Produto normal | 10",
                           " |  |  | 2 | FEIJAO 1KG | 1,5 | Composto | Compostos | 5",
                           " |  |  | 4 | SABAO | 1 | Não identificado | Não identificado | 1"}));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Não identificado"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Compostos"))) << texto.toStdString();
    // Records 0 and 1 open the groups 9999 and 3, so the line shows; 2 and 3 continue group 3.
    EXPECT_EQ(linhas(w), (QStringList{"0+", "1+", "2-", "3-"}));
    // a second print shows them again
    EXPECT_EQ(linhas(w), (QStringList{"0+", "1+", "2-", "3-"}));

    // The items go in out of order, group 2 first; the print must bring group 1 to the top.
    exec("INSERT INTO grespec (id_grespec, descgr) VALUES (1, 'BEBIDAS'), (2, 'FESTA');"
         "INSERT INTO grespecitens (id_grespec, id_produto, descproduto, data_inc, usu_inc) VALUES "
         "(2, 4, 'SABAO', '240105', 'ana'), (1, 1, 'ARROZ 5KG', '240101', 'ana'), (1, 2, 'FEIJAO 1KG', '240102', "
         "'bia')");
    TfrmRelGrupEspeciais g(raiz(), janelas::paraImprimir(meios()));
    testsupport::mostra(g);
    EXPECT_FALSE(g.edtQuantLinhas->isEnabled());
    EXPECT_EQ(imprime(g), (QStringList{"1 | BEBIDAS | 1 | ARROZ 5KG | 240101 | ana", " |  | 2 | FEIJAO 1KG | 240102 | bia",
                                       "2 | FESTA | 4 | SABAO | 240105 | ana"}));
    // The change from group 1 to group 2 falls at record 2, where the line returns.
    EXPECT_EQ(linhas(g), (QStringList{"0+", "1-", "2+"}));
}
} // namespace
