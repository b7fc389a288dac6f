/*
 * Prints the stock reports from their windows against a database each test fills, and checks the
 * logged rows, the rendered text, the dialogs and the error log. The fixture's helper sets up a
 * window, arms the text capture, clicks print and hands back the window's row log. The category
 * range report prints through the shared relatorios module instead, so its tests fill the boxes
 * themselves and read the dataset at the preview. Failures come from renaming a table or column or
 * deleting a template just before the click.
 */
#include "Estoque.h"

#include "core/janelas/Controles.h"
#include "reports/estoque/frm_RelEstoque.h"
#include "reports/estoque/frm_RelFaixaCategoria.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace
{
class RelEstoque : public testsupport::Estoque
{
protected:
    // Works for windows with a store combo, a line limit box and a print button. Rows come back as
    // the window logs them, one string per row; a limit of 0 does not cut them. texto, when given,
    // receives the rendered text.
    template <class Janela>
    QStringList imprime(Janela &w, const QString &loja, const QString &limite = "0", QString *texto = nullptr)
    {
        testsupport::mostra(w);
        w.cmbLojas->setCurrentIndex(item(w.cmbLojas, loja));
        w.edtQuantLinhas->setText(limite);
        // A window is printed several times in a test; without this, rows of an earlier print
        // could pass for those of a print that failed.
        w.impressao().listaRegistros.clear();
        QString t;
        capturaTexto(w.impressao().frxReport1, t);
        w.btnImprimeClick();
        if (texto)
            *texto = t;
        return w.impressao().listaRegistros;
    }
};

TEST_F(RelEstoque, ProductsByQuantityOrByUnitCost)
{
    exec("INSERT INTO produtos (id_produto, descricao, categoria, classificacao) VALUES (6, 'SEM SECAO', ' ', 0)");
    // With 50 units at a cost of 50, product 2 would lead both orders if its classification did
    // not exclude it.
    exec("UPDATE produtos SET classificacao = 1 WHERE id_produto = 2");
    estoque(1, 1, "10", "2");
    estoque(1, 3, "1", "5");
    estoque(1, 6, "NULL", "NULL"); // nothing known reads 0
    estoque(1, 2, "50", "50");     // not an ordinary product
    estoque(2, 1, "70", "1");
    exec("UPDATE prodext SET abc = 'A' WHERE id_prod = 1");
    TfrmRelProdQtdEstoque w(raiz(), janelas::paraImprimir(meios()));
    QString texto;
    // By quantity, descending: 10, 1, 0. The value column is quantity times unit cost, 10 x 2 = 20
    // for product 1. A blank category and an unset abc print as '---'.
    EXPECT_EQ(imprime(w, "01", "0", &texto),
              (QStringList{"1 | ARROZ 5KG | 01.01.01.01 | 10 | 2 | 20 | A", "3 | OLEO SOJA | 01.01.01.02 | 1 | 5 | 5 | ---",
                           "6 | SEM SECAO | --- | 0 | 0 | 0 | ---"}));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("20,00"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("01-MATRIZ CENTRO"))) << texto.toStdString();
    EXPECT_EQ(w.impressao().frxReport1.variable(QStringLiteral("LojaAtual")).toString(),
              QStringLiteral("01-MATRIZ CENTRO"));
    // by unit cost, not by stock value
    w.rdQtValor->setItemIndex(1);
    // Unit costs 5 and 2 put OLEO SOJA first, while stock values of 5 and 20 would put it second.
    // The limit of 2 cuts product 6, the last in this order.
    EXPECT_EQ(imprime(w, "01", "2"), (QStringList{"3 | OLEO SOJA | 01.01.01.02 | 1 | 5 | 5 | ---",
                                                  "1 | ARROZ 5KG | 01.01.01.01 | 10 | 2 | 20 | A"}));
    // one store at a time
    EXPECT_EQ(w.cmbLojas->itemText(0), QStringLiteral("01-MATRIZ CENTRO | x y"));

    dialogs.clear();
    QFile::remove(modelo("ProdQtdEstoque.fr3"));
    imprime(w, "02");
    EXPECT_EQ(dialogs.messages(), QStringList{"ATENÇÃO: Relatório RT006 Não Encontrado. Avise ao Suporte.\n"
                                              "Produtos por Quantidade/Valor Estoque - ProdQtdEstoque.fr3"});
}

TEST_F(RelEstoque, SectionTotalsOverEveryRowLargestFirst)
{
    struct Caso
    {
        const char *nome;
        QList<std::pair<int, const char *>> estoques; // product, stock in store 01
        QString limite;
        QStringList linhas;
    };
    // Products 1 and 2 share a section, so 3 + 4 = 7 beats the single 5 that lies between them. In
    // the second case 3 + 4 ties with 7, and the tie comes out by category code. In the third a
    // null quantity counts as 0 and stands above -2.5, and an empty limit cuts nothing. In the
    // last a limit of 1 keeps the first section with its full 7, so the cut comes after the
    // summing.
    const QList<Caso> casos = {
        {"3 e 4 separados por 5", {{1, "3"}, {3, "5"}, {2, "4"}}, "0",
         {"01.01.01.01 | 7 | ARROZ E FEIJAO", "01.01.01.02 | 5 | OLEOS"}},
        {"5, 7, 7", {{1, "5"}, {3, "7"}, {4, "3"}, {101, "4"}}, "0",
         {"01.01.01.02 | 7 | OLEOS", "02.01.01.01 | 7 | LIMPEZA", "01.01.01.01 | 5 | ARROZ E FEIJAO"}},
        {"negativo por último", {{1, "-2.5"}, {3, "3"}, {4, "NULL"}}, "",
         {"01.01.01.02 | 3 | OLEOS", "02.01.01.01 | 0 | LIMPEZA", "01.01.01.01 | -2,5 | ARROZ E FEIJAO"}},
        {"o limite conta categorias", {{1, "3"}, {3, "5"}, {2, "4"}}, "1", {"01.01.01.01 | 7 | ARROZ E FEIJAO"}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Each case starts from empty stock, or the quantities of the one before would be added
        // in.
        exec("DELETE FROM prodext");
        for (const auto &[prod, qtd] : c.estoques)
            estoque(1, prod, QLatin1String(qtd));
        estoque(2, 1, "100");
        dialogs.clear();
        TfrmRelEstoquePorSecao w(raiz(), janelas::paraImprimir(meios()));
        EXPECT_EQ(imprime(w, "01", c.limite), c.linhas);
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
    }
    // every store, and the heading of the chain's first store or of all
    TfrmRelEstoquePorSecao w(raiz(), janelas::paraImprimir(meios()));
    QString texto;
    // The last case left 3 and 4 in store 01 and 100 in store 02: 107 over all stores.
    EXPECT_EQ(imprime(w, "00", "0", &texto).first(), QStringLiteral("01.01.01.01 | 107 | ARROZ E FEIJAO"));
    EXPECT_EQ(w.impressao().frxReport1.variable(QStringLiteral("LojaAtual")).toString(),
              QStringLiteral("Todas as lojas"));
    EXPECT_TRUE(texto.contains(QStringLiteral("ARROZ E FEIJAO"))) << texto.toStdString();
    imprime(w, "02");
    EXPECT_EQ(w.impressao().frxReport1.variable(QStringLiteral("LojaAtual")).toString(),
              QStringLiteral("MATRIZ CENTRO"));
    EXPECT_TRUE(w.impressao().frxReport1.printOptions.showDialog);

    dialogs.clear();
    exec("ALTER TABLE categorias RENAME TO categorias_fora");
    imprime(w, "01");
    EXPECT_EQ(dialogs.messages(), QStringList{"Erro de Conexão c/ Servidor/Internet"});
    EXPECT_EQ(scalar("SELECT chamada FROM erros ORDER BY id_erro DESC LIMIT 1"),
              QStringLiteral("Erro Relatório RT014 - \"Relatório de Estoque p/ Seção - EstoquePorSecao.fr3\""));
}

TEST_F(RelEstoque, StockByCategoryRangeCountsFirst)
{
    estoque(1, 1, "10", "2");
    estoque(2, 1, "4", "2");
    estoque(1, 3, "1", "5");
    TfrmRelEstoqueSecao w(raiz(), janelas::paraImprimir(meios()));
    testsupport::mostra(w);
    struct Caso
    {
        const char *loja, *ini, *fim, *mensagem, *titulo;
    };
    // Each case has one thing wrong: no store selected, a start with just the mask's dots, an
    // empty end, the two ends swapped.
    for (const Caso &c : {Caso{nullptr, "01.01.01.01", "01.01.01.02", "Informe a Loja", "Loja"},
                          Caso{"00", "  .  .  .  ", "01.01.01.02", "Informe a Categoria", "Categoria"},
                          Caso{"00", "01.01.01.01", "", "Informe a Categoria", "Categoria"},
                          Caso{"00", "01.01.01.02", "01.01.01.01", "Categoria Final deve ser Superior a Inicial",
                               "Categoria"}})
    {
        dialogs.clear();
        w.cmbLojas->setCurrentIndex(c.loja ? item(w.cmbLojas, QLatin1String(c.loja)) : -1);
        w.categorias.edt_Categoria->setText(QLatin1String(c.ini));
        w.categorias.edt_Categoria2->setText(QLatin1String(c.fim));
        w.btnImprimeClick();
        // A single dialog means the checks stop at the first failure and nothing is counted. The
        // test has to end here without one, because first() needs an entry.
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown().first().text, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(dialogs.shown().first().title, QString::fromUtf8(c.titulo));
    }
    // every store: a product once per store that stocks it, once with empty store columns when none does
    const auto imprimeFaixa = [&](const char *loja)
    {
        dialogs.clear();
        w.cmbLojas->setCurrentIndex(item(w.cmbLojas, QLatin1String(loja)));
        w.categorias.edt_Categoria->setText(QStringLiteral("01.01.01.01"));
        w.categorias.edt_Categoria2->setText(QStringLiteral("01.01.01.02"));
        QStringList linhas;
        QString texto;
        // Category and product both have a descricao; the dataset holds the category's under that
        // name and the product's as descricao_1.
        capturaPreview(relatorios.frxReport11, {"id_loja", "id_produto", "descricao", "descricao_1", "qtest"}, linhas,
                       texto);
        w.btnImprimeClick();
        return linhas;
    };
    // Product 1 is in both stores and gives two rows. Product 2 has no stock row, so its store and
    // quantity are empty, yet it counts towards the 4 announced.
    EXPECT_EQ(imprimeFaixa("00"),
              (QStringList{"1|1|ARROZ E FEIJAO|ARROZ 5KG|10.00", "2|1|ARROZ E FEIJAO|ARROZ 5KG|4.00",
                           "|2|ARROZ E FEIJAO|FEIJAO 1KG|", "1|3|OLEOS|OLEO SOJA|1.00"}));
    EXPECT_EQ(dialogs.messages(), QStringList{"Serão Impressos 4 Registros"});
    EXPECT_EQ(dialogs.shown().first().title, QStringLiteral("Impressão"));
    EXPECT_EQ(relatorios.frxReport11.variable(QStringLiteral("Loja")).toString(), QStringLiteral("MATRIZ CENTRO"));
    EXPECT_EQ(relatorios.frxReport11.variable(QStringLiteral("Cliente")).toString(), QStringLiteral("MATRIZ CENTRO"));
    // one store, bound: no store check either
    entra(QStringLiteral("bia"), QStringLiteral("Bia"), QStringLiteral("8416"), {QStringLiteral("01")});
    // For a single store the products it does not stock are left out: 2 and 3 are in the range but
    // give no row.
    EXPECT_EQ(imprimeFaixa("02"), QStringList{"2|1|ARROZ E FEIJAO|ARROZ 5KG|4.00"});
    EXPECT_EQ(dialogs.messages(), QStringList{"Serão Impressos 1 Registros"});

    // The boxes keep store 02 and the range, so the count of 1 is announced first; the template is
    // looked for after it.
    QFile::remove(modelo("Rel_EtoqueSecao.fr3"));
    dialogs.clear();
    w.btnImprimeClick();
    EXPECT_EQ(dialogs.messages(), (QStringList{"Serão Impressos 1 Registros",
                                               "ATENÇÃO: Arquivo Relatório Não Encontrado. Avise ao Suporte"}));
    EXPECT_EQ(dialogs.shown().last().title, QStringLiteral("Impressão Rel.Estoque p/Seção"));
}
// The count and the print of EST010 each fail as they say: the count in the central module's words, the print in
// the report's; each logs its step.
TEST_F(RelEstoque, StockByCategoryRangeFailures)
{
    estoque(1, 1, "10", "2");
    struct Caso
    {
        const char *nome, *quebra, *volta;
        QStringList mensagens;
        QString registro;
    };
    // Renaming the table breaks the count at once. Renaming qtdcaixa leaves the count working, so
    // its message of 1 record comes first and the failure moves to the print.
    const Caso casos[] = {
        {"count",
         "ALTER TABLE produtos RENAME TO fora",
         "ALTER TABLE fora RENAME TO produtos",
         {"Erro de Conexão c/ Servidor/Internet"},
         "Erro Select frmRelEstoqueSecao, Contagem EST010"},
        {"print",
         "ALTER TABLE produtos RENAME COLUMN qtdcaixa TO fora",
         "ALTER TABLE produtos RENAME COLUMN fora TO qtdcaixa",
         {"Serão Impressos 1 Registros", "Sem Conexão c/Banco de Dados no Relatório. Tente Novamente, por favor."},
         "Erro DataModulo1R, Select frmRelEstoqueSecao"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TfrmRelEstoqueSecao w(raiz(), janelas::paraImprimir(meios()));
        testsupport::mostra(w);
        w.cmbLojas->setCurrentIndex(item(w.cmbLojas, QStringLiteral("01")));
        w.categorias.edt_Categoria->setText(QStringLiteral("01.01.01.01"));
        w.categorias.edt_Categoria2->setText(QStringLiteral("01.01.01.02"));
        exec(QString::fromLatin1(c.quebra));
        dialogs.clear();
        w.btnImprimeClick();
        EXPECT_EQ(dialogs.messages(), c.mensagens);
        // All rows of erros are joined, so a second entry for the same failure would show as well.
        EXPECT_EQ(scalar("SELECT string_agg(chamada, ' / ') FROM erros"), c.registro);
        // Log and schema go back to their start, which the next case relies on.
        exec("DELETE FROM erros; " + QString::fromLatin1(c.volta));
    }
}
} // namespace
