#include "catalog/Registro.h"
#include "catalog/padroniza/frm_BotaCategoria.h"
#include "catalog/padroniza/frm_BotaComplemento.h"
#include "catalog/padroniza/frm_BotaGramatura.h"
#include "catalog/padroniza/frm_BotaMarca.h"
#include "catalog/padroniza/frm_BotaProd.h"
#include "core/FormRegistry.h"
#include "platform/ui/StringGrid.h"
#include "registries/categorias/frm_ConsCategorias.h"
#include "support/Logado.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace
{
const char *FixturePadronizaTest = R"SQL(
INSERT INTO nomeprodutos (id_nomeproduto, nomeproduto) VALUES (1, 'BISCOITO'), (2, 'BOLACHA');
INSERT INTO marcas (id_marca, nomemarca) VALUES (1, 'DOCELAR'), (2, 'VOVO-BOA');
INSERT INTO unidades (id_unidade, siglaunidade, descunidade) VALUES (1, 'GR', 'GRAMAS'), (2, 'KG', 'QUILO');
INSERT INTO categorias (id_categoria, descricao) VALUES ('01.01.01.01', 'DOCES'), ('01.01.01.02', 'SALGADOS');
INSERT INTO produtos (id_produto, descricao, id_nomeproduto, id_marca, id_unidade, qtd_unidade, familia, categoria,
                      cnpj_fab) VALUES
    (100, 'BISCOITO DOCELAR 200 GR CHOCOLATE', '0000001', '0000001', '0000001', 200, '000000100000010000001200',
     '01.01.01.01', '11222333000181'),
    (101, 'BISCOITO DOCELAR 200 GR MORANGO', '0000001', '0000001', '0000001', 200, '000000100000010000001200',
     '01.01.01.01', '11222333000181'),
    (102, 'BISCOITO_100% AVULSO', NULL, NULL, NULL, NULL, '', '01.01.01.02', '');
)SQL";

class Padroniza : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        Logado::SetUp();
        exec(QString::fromUtf8(FixturePadronizaTest));
    }
    QString produto(int id)
    {
        return scalar(QStringLiteral("SELECT array_to_string(ARRAY[descricao, id_nomeproduto, id_marca, id_unidade, "
                                     "trim_scale(qtd_unidade)::text, familia, categoria], ';', '') FROM produtos "
                                     "WHERE id_produto = ") +
                      QString::number(id));
    }
    void buscaDescricao(TPadronizaBase &w, const QString &texto)
    {
        w.edtDesc->setText(texto);
        dialogs.answerYes();
        w.btcConsDescClick();
    }
    static QStringList coluna(const StringGrid &g, int col)
    {
        QStringList l;
        for (int r = 1; r < g.RowCount() && !g.Cells(0, r).isEmpty(); ++r)
            l << g.Cells(col, r);
        return l;
    }
};

TEST_F(Padroniza, WindowsAreRegisteredByClassName)
{
    catalog::registraJanelas();
    const struct
    {
        const char *classe, *titulo;
    } janelas[] = {{"TfrmBotaProd", "Padroniza Descrição do Produto"},
                   {"TfrmBotaMarca", "Padroniza Marca do Produto"},
                   {"TfrmBotaGramatura", "Padroniza Gramatura do Produto"},
                   {"TfrmBotaComplemento", "Padroniza Complemento / gera Descrição do Produto"},
                   {"TfrmBotaCategoria", "Padroniza Descrição do Produto"}};
    for (const auto &j : janelas)
    {
        auto classe = forms::findClass(QString::fromUtf8(j.classe).toLower());
        ASSERT_TRUE(classe.has_value()) << j.classe;
        std::unique_ptr<QWidget> w(classe->create(raiz(), meios()));
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(j.titulo));
    }
}

TEST_F(Padroniza, NameSearchTickAndSaveOnlyTheTicked)
{
    TfrmBotaProd w(raiz(), meios());
    w.show();
    EXPECT_EQ(w.Cb_IdentProd->count(), 2);
    EXPECT_EQ(w.Cb_IdentProd->itemText(1), "BOLACHA-2");

    buscaDescricao(w, QStringLiteral("BISCOITO DOCELAR%"));
    EXPECT_EQ(w.edtDesc->text(), "BISCOITO DOCELAR");
    EXPECT_EQ(coluna(*w.StringGrid, 0), (QStringList{"100", "101"}));
    EXPECT_EQ(coluna(*w.StringGrid, 2), (QStringList{"1", "1"}));
    EXPECT_EQ(coluna(*w.StringGrid, 3), (QStringList{"BISCOITO", "BISCOITO"}));

    // Enter ticks, Space unticks, a click in the selection cell ticks; rows without a product never tick
    w.StringGrid->setFocus();
    w.StringGrid->setRow(1);
    QTest::keyClick(w.StringGrid, Qt::Key_Return);
    EXPECT_EQ(w.StringGrid->Cells(4, 1), "OK");
    QTest::keyClick(w.StringGrid, Qt::Key_Space);
    EXPECT_EQ(w.StringGrid->Cells(4, 1), "");
    w.StringGrid->setRow(5);
    QTest::keyClick(w.StringGrid, Qt::Key_Return);
    EXPECT_EQ(w.StringGrid->Cells(4, 5), "");
    const QRect celula = w.StringGrid->visualRect(w.StringGrid->model()->index(0, 4));  // grid row 1
    QTest::mouseClick(w.StringGrid->viewport(), Qt::LeftButton, {}, celula.center());
    EXPECT_EQ(w.StringGrid->Cells(4, 1), "OK");
    EXPECT_EQ(w.ContaSelecionados(), 1);

    dialogs.answerYes();
    w.Btc2Click();
    EXPECT_EQ(dialogs.lastMessage(), "Selecione a Descrição Padrão para os Itens");

    w.Cb_IdentProd->setCurrentIndex(1);
    EXPECT_EQ(w.GeraTripa(), "100|0000002");
    dialogs.answerYes();
    w.Btc2Click();
    EXPECT_EQ(dialogs.lastMessage(), "Produtos Atualizados");
    EXPECT_EQ(produto(100), "BOLACHA DOCELAR 200 GR CHOCOLATE;0000002;0000001;0000001;200;000000200000010000001200,00;"
                            "01.01.01.01");
    EXPECT_EQ(produto(101), "BISCOITO DOCELAR 200 GR MORANGO;0000001;0000001;0000001;200;000000100000010000001200;01.01.01.01");
    EXPECT_EQ(coluna(*w.StringGrid, 0), QStringList{"101"});  // saved rows leave the grid
}

TEST_F(Padroniza, SaveRefusals)
{
    TfrmBotaGramatura g(raiz(), meios());
    g.show();
    dialogs.answerYes();
    g.Btc2Click();
    EXPECT_EQ(dialogs.lastMessage(), "Nenhum Item foi Selecionado");
    buscaDescricao(g, QStringLiteral("CHOCOLATE"));
    g.marca(1);
    g.Cb_IdentProd->setCurrentIndex(0);
    dialogs.answerYes();
    g.Btc2Click();
    EXPECT_EQ(dialogs.lastMessage(), "Informe a Qtde. para Unidade Selecionada");

    TfrmBotaCategoria c(raiz(), meios());
    c.show();
    buscaDescricao(c, QStringLiteral("CHOCOLATE"));
    c.marca(1);
    dialogs.answerYes();
    c.Btc2Click();
    EXPECT_EQ(dialogs.lastMessage(), "Selecione a Categoria Padrão para os Itens");
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(Padroniza, DescriptionSearchTakesWildcardsLiterally)
{
    TfrmBotaCategoria w(raiz(), meios());
    w.show();
    buscaDescricao(w, QStringLiteral("O_DOCE"));
    EXPECT_EQ(coluna(*w.StringGrid, 0), QStringList{});
    buscaDescricao(w, QStringLiteral("O_100%"));
    EXPECT_EQ(coluna(*w.StringGrid, 0), QStringList{"102"});
    EXPECT_EQ(coluna(*w.StringGrid, 3), QStringList{"SALGADOS"});
    w.edtDesc->setText(QStringLiteral(" %% "));
    w.btcConsDescClick();
    EXPECT_EQ(dialogs.lastMessage(), "Informe a Descrição");
}

TEST_F(Padroniza, CategoryLookUpWantsTheFourthLevel)
{
    exec("INSERT INTO categorias (id_categoria, descricao) VALUES ('01.01.01.00', 'GERAL')");
    TfrmBotaCategoria w(raiz(), meios());
    w.show();
    dialogs.answerModal([](QDialog *d) {
        auto *c = static_cast<TfrmConsCategorias *>(d);
        c->edtCategoria->setText(QStringLiteral("01.01.01.00"));
        c->edtDescCategoria->setText(QStringLiteral("GERAL"));
        return 1;
    });
    w.ColorButton1Click();
    EXPECT_EQ(dialogs.lastMessage(), "Mercadorias Devem ser Classificadas no 4º Nível");
    EXPECT_EQ(dialogs.lastTitle(), "Inclusão Categorias");
    EXPECT_EQ(w.edtCat->text(), "");

    dialogs.answerModal([](QDialog *d) {
        auto *c = static_cast<TfrmConsCategorias *>(d);
        c->edtCategoria->setText(QStringLiteral("01.01.01.02"));
        c->edtDescCategoria->setText(QStringLiteral("SALGADOS"));
        return 1;
    });
    w.ColorButton1Click();
    dialogs.answerModal([](QDialog *d) {
        auto *c = static_cast<TfrmConsCategorias *>(d);
        c->edtCategoria->setText(QStringLiteral("01.01.01.01"));
        c->edtDescCategoria->setText(QStringLiteral("DOCES"));
        return 1;
    });
    dialogs.answerYes();
    w.btcConsCatClick();
    EXPECT_EQ(coluna(*w.StringGrid, 0), (QStringList{"100", "101"}));
    w.marca(2);
    dialogs.answerYes();
    w.Btc2Click();
    EXPECT_EQ(dialogs.lastMessage(), "Produtos Atualizados");
    EXPECT_EQ(scalar("SELECT string_agg(id_produto || ':' || categoria, ',' ORDER BY id_produto) FROM produtos"),
              "100:01.01.01.01,101:01.01.01.02,102:01.01.01.02");
}

TEST_F(Padroniza, ComplementPackedTextAndFamilyKey)
{
    TfrmBotaComplemento w(raiz(), meios());
    w.show();
    buscaDescricao(w, QStringLiteral("BISCOITO"));
    EXPECT_EQ(coluna(*w.StringGrid, 6), (QStringList{"CHOCOLATE", "MORANGO", ""}));
    EXPECT_EQ(coluna(*w.StringGrid, 5), (QStringList{"200", "200", ""}));
    // a product without base name, brand or unit is counted but never written
    w.StringGrid->setCells(6, 3, QStringLiteral("AVULSO"));
    w.marca(3);
    w.StringGrid->setCells(5, 1, QStringLiteral("5.000"));
    w.StringGrid->setCells(6, 1, QStringLiteral("recheio de chocolate com avela e castanhas"));
    w.marca(1);
    w.StringGrid->setCells(5, 2, QStringLiteral("0,500"));
    w.marca(2);
    EXPECT_EQ(w.ContaSelecionados(), 3);
    // the description keeps the short quantity, the family key its one form
    EXPECT_EQ(w.GeraTripa(), "100|BISCOITO DOCELAR 5 GR RECHEIO DE CHOCOLATE COM AVE|0000001000000100000015,00|"
                             "101|BISCOITO DOCELAR 0,5 GR MORANGO|0000001000000100000010,50");
    dialogs.answerYes();
    w.Btc2Click();
    EXPECT_EQ(dialogs.lastMessage(), "Produtos Atualizados");
    EXPECT_EQ(scalar("SELECT descricao || ';' || familia FROM produtos WHERE id_produto = 101"),
              "BISCOITO DOCELAR 0,5 GR MORANGO;0000001000000100000010,50");
    EXPECT_EQ(produto(102), "BISCOITO_100% AVULSO;;;;;;01.01.01.02");

    w.StringGrid->setCells(7, 1, QString());
    w.StringGrid->setCells(7, 2, QString());
    dialogs.answerYes();
    w.Btc2Click();
    EXPECT_EQ(dialogs.lastMessage(), "Nenhum Item a ser Gravado");
}

// Each function rewrites only the products it lists; the name, brand and unit keep description and family whole.
TEST_F(Padroniza, EachFunctionChangesOnlyTheListedProducts)
{
    const struct
    {
        const char *chamada, *depois;
    } casos[] = {
        {"sel_nomeprod_001('100|0000002')",
         "BOLACHA DOCELAR 200 GR CHOCOLATE;0000002;0000001;0000001;200;000000200000010000001200,00;01.01.01.01"},
        {"sel_marcaprod_001('100|2')",
         "BISCOITO VOVO-BOA 200 GR CHOCOLATE;0000001;0000002;0000001;200;000000100000020000001200,00;01.01.01.01"},
        {"sel_gramaprod_001('100|0000002|0.25')",
         "BISCOITO DOCELAR 0,25 KG CHOCOLATE;0000001;0000001;0000002;0.25;0000001000000100000020,25;01.01.01.01"},
        {"sel_catprod_001('100|01.01.01.02')",
         "BISCOITO DOCELAR 200 GR CHOCOLATE;0000001;0000001;0000001;200;000000100000010000001200;01.01.01.02"},
        {"sel_complementoprod_001('100|BISCOITO DOCELAR 200 GR CROCANTE|X1')",
         "BISCOITO DOCELAR 200 GR CROCANTE;0000001;0000001;0000001;200;X1;01.01.01.01"},
    };
    const QString antes101 = produto(101);
    const QString antes100 = produto(100);
    for (const auto &c : casos)
    {
        EXPECT_EQ(scalar(QStringLiteral("SELECT ") + QString::fromUtf8(c.chamada)), "Ok") << c.chamada;
        EXPECT_EQ(produto(100), QString::fromUtf8(c.depois)) << c.chamada;
        EXPECT_EQ(produto(101), antes101) << c.chamada;
        exec(QStringLiteral("UPDATE produtos p SET descricao = o.descricao, id_nomeproduto = o.id_nomeproduto, "
                            "id_marca = o.id_marca, id_unidade = o.id_unidade, qtd_unidade = o.qtd_unidade, "
                            "familia = o.familia, categoria = o.categoria FROM produtos o "
                            "WHERE p.id_produto = 100 AND o.id_produto = 101"));
        exec("UPDATE produtos SET descricao = 'BISCOITO DOCELAR 200 GR CHOCOLATE' WHERE id_produto = 100");
    }
    EXPECT_EQ(produto(100), antes100);
}

TEST_F(Padroniza, MalformedListWritesNothing)
{
    TfrmBotaMarca w(raiz(), meios());
    w.show();
    buscaDescricao(w, QStringLiteral("BISCOITO"));
    w.marca(1);
    w.marca(2);
    w.Cb_IdentProd->setCurrentIndex(1);
    exec("DELETE FROM produtos WHERE id_produto = 101");  // gone meanwhile
    dialogs.answerYes();
    dialogs.clear();
    w.Btc2Click();
    EXPECT_EQ(dialogs.messages(), (QStringList{"Sem Conexão com Banco de Dados", "Produto não cadastrado: 101"}));
    EXPECT_EQ(produto(100), "BISCOITO DOCELAR 200 GR CHOCOLATE;0000001;0000001;0000001;200;000000100000010000001200;01.01.01.01");
    EXPECT_EQ(w.ContaSelecionados(), 2);
}
} // namespace
