// A user of some stores, whose profile holds only the window's own menu entry, opens the listings and the
// all-store reports from the main menu and prints them; only a store of another is refused, where it is chosen.

#include "Estoque.h"
#include "core/janelas/Controles.h"
#include "reports/Registro.h"
#include "reports/abc/frm_AbcClientes.h"
#include "reports/estoque/frm_Listagens.h"
#include "reports/estoque/frm_ProdEstatico.h"
#include "reports/estoque/frm_RelEstoque.h"
#include "reports/estoque/frm_RelFaixaCategoria.h"
#include "support/Limitado.h"
#include "support/Snapshots.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <algorithm>
#include <gtest/gtest.h>

namespace
{
class AcessoLimitado : public testsupport::ComLimitado<testsupport::Estoque>
{
protected:
    void SetUp() override
    {
        ComLimitado::SetUp();
        reports::registraJanelas();
        exec("INSERT INTO lojas (id_loja, fantasia, razao_soc) VALUES (3, 'FILIAL SUL', 'FILIAL SUL')");
    }
    // The preview is accepted as soon as it shows; the texts shown are the test's to read.
    void aceitaPreview()
    {
        dialogs.answerModal([](QDialog *) { return int(QDialog::Accepted); });
    }
    static void escolhe(QComboBox *c, const char *codigo)
    {
        const int i = item(c, QLatin1String(codigo));
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
};

TEST_F(AcessoLimitado, ListingsOfAllStoresPrintForAUserOfSomeStores)
{
    exec("INSERT INTO composto (id_composto, id_prodbase, id_proditem, qtde, nivel, tipo, venda) VALUES "
         "(1, 3, 1, 2, '1', 0, 10);"
         "UPDATE produtos SET familia = 'F1', grupo_familia = '1' WHERE id_produto = 1;"
         "INSERT INTO grespec (id_grespec, descgr) VALUES (1, 'CESTA');"
         "INSERT INTO grespecitens (id_grespec, id_produto, descproduto) VALUES (1, 1, 'ARROZ 5KG')");
    for (const char *classe :
         {"TfrmRelCategorias", "TfrmRelProdutosVinculados", "TfrmRelProdutosCompostos", "TfrmRelGrupEspeciais"})
    {
        SCOPED_TRACE(classe);
        entraLimitado({QStringLiteral("02")}, {QLatin1String(classe)});
        dialogs.clear();
        auto *w = abrePeloMenu<janelas::BaseRelatorio>(QLatin1String(classe));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->cmbLojas->currentText(), QStringLiteral("00-Todas as lojas"));
        EXPECT_FALSE(w->cmbLojas->isEnabled());
        aceitaPreview();
        w->btnImprime->click();
        EXPECT_EQ(dialogs.messages(), QStringList());
        EXPECT_FALSE(w->impressao().listaRegistros.isEmpty());
    }
}

TEST_F(AcessoLimitado, TheSectionListingRefusesOnlyAnotherStore)
{
    exec("INSERT INTO prodext (id_prodext, id_prod, id_loja, qtest, custunit, venda, custmed) VALUES "
         "('0000000102', 1, 2, 4, 2, 9.9, 1.5)");
    entraLimitado({QStringLiteral("02")}, {QStringLiteral("TfrmRelProdutosSecao")});
    auto *w = abrePeloMenu<TfrmRelProdutosSecao>(QStringLiteral("TfrmRelProdutosSecao"));
    ASSERT_NE(w, nullptr);
    escolhe(w->cmbLojas, "01");
    EXPECT_EQ(dialogs.messages(), QStringList{"Usuário sem Permissão para Acessar a Loja 01"});
    EXPECT_EQ(w->cmbLojas->currentIndex(), -1);
    for (const char *loja : {"03", "00"})
    {
        dialogs.clear();
        escolhe(w->cmbLojas, loja);
        EXPECT_EQ(dialogs.messages(),
                  QStringList{QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + QLatin1String(loja)});
    }
    dialogs.clear();
    escolhe(w->cmbLojas, "02");
    w->cmbSecao->setCurrentIndex(0);
    aceitaPreview();
    w->btnImprime->click();
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_EQ(w->impressao().listaRegistros, QStringList{"1 | ARROZ 5KG | 9,9 | 2 | 1,5 | 4"});

    // another window's entry is no entry to this one
    entraLimitado({QStringLiteral("02")}, {QStringLiteral("TfrmRelCategorias")});
    dialogs.clear();
    EXPECT_EQ(abrePeloMenu(QStringLiteral("TfrmRelProdutosSecao")), nullptr);
    EXPECT_EQ(dialogs.messages(), QStringList{"Usuário / Perfil sem Acesso ao Programa"});
}

// The stock reports open from the menu as plain windows: another store refused as it is chosen, the user's own
// printed; closed and opened again, nothing of the first opening is left chosen.
TEST_F(AcessoLimitado, TheStockReportsRefuseAnotherStoreAndPrintTheUsersOwn)
{
    exec("INSERT INTO prodext (id_prodext, id_prod, id_loja, qtest, custunit, venda, custmed) VALUES "
         "('0000000102', 1, 2, 4, 2, 9.9, 1.5)");
    for (const char *classe : {"TfrmRelProdQtdEstoque", "TfrmRelEstoquePorSecao"})
    {
        SCOPED_TRACE(classe);
        entraLimitado({QStringLiteral("02")}, {QLatin1String(classe)});
        for (int vez = 1; vez <= 2; ++vez)
        {
            SCOPED_TRACE(vez);
            dialogs.clear();
            auto *w = abrePeloMenu<janelas::BaseRelatorio>(QLatin1String(classe));
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->cmbLojas->currentIndex(), -1);
            EXPECT_FALSE(w->btnExcel->isEnabled());
            escolhe(w->cmbLojas, "01");
            EXPECT_EQ(dialogs.messages(), QStringList{"Usuário sem Permissão para Acessar a Loja 01"});
            EXPECT_EQ(w->cmbLojas->currentIndex(), -1);
            dialogs.clear();
            escolhe(w->cmbLojas, "02");
            aceitaPreview();
            w->btnImprime->click();
            EXPECT_EQ(dialogs.messages(), QStringList());
            EXPECT_FALSE(w->impressao().listaRegistros.isEmpty());
            QPointer<QWidget> janela = dynamic_cast<QWidget *>(w);
            janela->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(janela.isNull());
        }
    }
}

TEST_F(AcessoLimitado, TheStockByCategoryRangePrintsEveryStore)
{
    estoque(1, 1, "10", "2");
    estoque(2, 1, "4", "2");
    entraLimitado({QStringLiteral("02")}, {QStringLiteral("TfrmRelEstoqueSecao")});
    auto *w = abrePeloMenu<TfrmRelEstoqueSecao>(QStringLiteral("TfrmRelEstoqueSecao"));
    ASSERT_NE(w, nullptr);
    testsupport::fotografa(w, QStringLiteral("TfrmRelEstoqueSecao"));
    // a second opening raises it
    EXPECT_EQ(abrePeloMenu(QStringLiteral("TfrmRelEstoqueSecao")), w);
    EXPECT_EQ(std::ranges::count_if(QApplication::topLevelWidgets(), [w](const QWidget *t)
                                    { return t->objectName() == w->objectName(); }),
              1);
    EXPECT_EQ(w->cmbLojas->itemText(0), QStringLiteral("00-Todas as lojas"));
    EXPECT_EQ(w->cmbLojas->currentIndex(), -1);
    // the report names no store right: a store of another prints
    w->cmbLojas->setCurrentIndex(item(w->cmbLojas, QStringLiteral("01")));
    w->categorias.edt_Categoria->setText(QStringLiteral("01.01.01.01"));
    w->categorias.edt_Categoria2->setText(QStringLiteral("01.01.01.01"));
    dialogs.clear();
    QStringList linhas;
    QString texto;
    capturaPreview(relatorios.frxReport11, {"id_loja", "id_produto", "qtest"}, linhas, texto);
    w->btnImprime->click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Serão Impressos 1 Registros"});
    EXPECT_EQ(linhas, QStringList{"1|1|10.00"});
}

TEST_F(AcessoLimitado, TheStaticStockFromTheMenuReadsWholeDatesByTheirDigits)
{
    exec("INSERT INTO prod_estatico (id_estatico, id_loja, dat_fim, qtest, custunit, custmed, dat_encerra) VALUES "
         "('000000000101240131', 1, '240131', 10, 2, 1.5, '240131')");
    entraLimitado({QStringLiteral("02")}, {QStringLiteral("TfrmProdEstatico")});
    auto *w = abrePeloMenu<TfrmProdEstatico>(QStringLiteral("TfrmProdEstatico"));
    ASSERT_NE(w, nullptr);
    testsupport::fotografa(w, QStringLiteral("TfrmProdEstatico"));
    // the dates first, the print last
    EXPECT_EQ(w->edt_Inicial->nextInFocusChain(), w->edt_Final);
    EXPECT_EQ(w->Rd_Filtro->findChildren<QRadioButton *>().last()->nextInFocusChain(), w->btnImprime);
    // a whole date with any separator
    w->edt_Inicial->setText(QStringLiteral("01.01.2024"));
    w->edt_Final->setText(QStringLiteral("31-01-2024"));
    dialogs.clear();
    dialogs.answerYes();
    QStringList linhas;
    QString texto;
    capturaPreview(relatorios.frxReport11, {"id_estatico", "qtest"}, linhas, texto);
    w->btnImprime->click();
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_EQ(linhas, QStringList{"000000000101240131|10.00"});
}

TEST_F(AcessoLimitado, EveryStoreReportsReachTheirQuestion)
{
    exec("INSERT INTO cli_fidelizado (chave, cpf, ean, qtde, valtot, datvend, id_loja) VALUES "
         "('1', '12345678909', '7890000000017', 1, 10, '240115', 1)");
    const auto datas = [](QLineEdit *ini, QLineEdit *fim)
    {
        ini->setText(QStringLiteral("01/01/2024"));
        fim->setText(QStringLiteral("31/01/2024"));
    };
    for (const char *classe : {"TfrmProdEstatico", "TfrmAbcClientes"})
    {
        SCOPED_TRACE(classe);
        entraLimitado({QStringLiteral("02")}, {QLatin1String(classe)});
        dialogs.clear();
        QWidget *w = abrePeloMenu(QLatin1String(classe));
        ASSERT_NE(w, nullptr);
        dialogs.answerNo();
        if (auto *e = dynamic_cast<TfrmProdEstatico *>(w))
        {
            datas(e->edt_Inicial, e->edt_Final);
            e->Btc1Click();
        }
        else
        {
            auto *a = dynamic_cast<TfrmAbcClientes *>(w);
            ASSERT_NE(a, nullptr);
            datas(a->edt_Inicial, a->edt_Final);
            a->Btc1Click();
        }
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown().first().what, ui::ScriptedDialogs::Shown::Question);
        EXPECT_EQ(dialogs.shown().first().text, QStringLiteral("Confirma Impressão ?"));
    }
}
} // namespace
