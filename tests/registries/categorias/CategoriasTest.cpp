#include "registries/categorias/frm_Categorias.h"
#include "registries/categorias/frm_ConsCategorias.h"
#include "support/LogRecusado.h"
#include "support/Logado.h"
#include "support/Mostra.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace
{
class Categorias : public testsupport::Logado
{
protected:
    void TearDown() override
    {
        delete w.data();
        delete cons.data();
        testsupport::Logado::TearDown();
    }
    TfrmCategorias *abre()
    {
        w = new TfrmCategorias(raiz(), meios());
        testsupport::mostra(*w);
        return w;
    }
    void inclui(const QString &codigo, const QString &descricao, const QString &markup = "10")
    {
        w->btnNovoClick();
        w->edtCategoria->setText(codigo);
        w->edtDescCategoria->setText(descricao);
        w->edtMarkup->setText(markup);
        w->btnSalvarClick();
    }
    QPointer<TfrmCategorias> w;
    QPointer<TfrmConsCategorias> cons;
};

TEST_F(Categorias, CodesAreCheckedAgainstTheirParentRow)
{
    const struct
    {
        const char *existentes; // rows before the inclusion
        const char *codigo;
        const char *mensagem;
    } casos[] = {
        {"", "01.00.00.00", "Registro gravado com sucesso"},
        {"", "01.02.03.04", "Categoria sem Instância Superior"}, // an empty table is no parent
        {"01.00.00.00", "01.02.00.00", "Registro gravado com sucesso"},
        {"01.00.00.00", "01.00.05.00", "Categoria sem Instância Superior"}, // a gap
        {"01.00.00.00 01.02.03.00", "01.02.05.00", "Categoria sem Instância Superior"}, // a sibling is no parent
        {"01.00.00.00 01.02.00.00 01.02.03.00", "01.02.03.04", "Registro gravado com sucesso"},
        {"", "00.01.00.00", "Informe corretamente o id(Completo) e a descrição da categoria"},
        {"", "01.02", "Informe corretamente o id(Completo) e a descrição da categoria"},
        {"01.00.00.00", "01.00.00.00", "Este id de categoria já existe no sistema"},
    };
    for (const auto &c : casos)
    {
        exec("DELETE FROM categorias");
        for (const QString &e : QString(c.existentes).split(u' ', Qt::SkipEmptyParts))
            exec("INSERT INTO categorias VALUES ('" + e + "', 'G " + e + "', 1, 2)");
        delete w.data();
        abre();
        dialogs.clear();
        inclui(c.codigo, "NOVA");
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(c.mensagem)}) << c.codigo;
    }
    // a missing description is refused like an incomplete code
    dialogs.clear();
    inclui("02.00.00.00", "");
    EXPECT_EQ(dialogs.messages(),
              QStringList{"Informe corretamente o id(Completo) e a descrição da categoria"});
    EXPECT_EQ(w->pBotao, "INC");
}

TEST_F(Categorias, TreeHangsEveryNodeUnderItsParentAndShowsTheFirst)
{
    exec("INSERT INTO categorias VALUES ('01.00.00.00', 'MERCEARIA', 10, NULL), ('01.01.00.00', 'GRAOS', 12.5, 3),"
         "('01.01.01.00', 'ARROZ', NULL, NULL), ('01.01.01.01', 'TIPO 1', 30, 4), ('02.00.00.00', 'BEBIDAS', 0, 0)");
    abre();
    ASSERT_EQ(w->arvore.tvCategoria->topLevelItemCount(), 2);
    const QTreeWidgetItem *arroz = w->arvore.tvCategoria->topLevelItem(0)->child(0)->child(0);
    EXPECT_EQ(arroz->text(0), "01.01.01.00 - ARROZ | 0,00 | 0,00");
    EXPECT_EQ(arroz->child(0)->text(0), "01.01.01.01 - TIPO 1 | 30 | 4");
    EXPECT_EQ(w->arvore.lbl3->text(), "Total de componentes cadastrados: 5");
    EXPECT_EQ(w->edtCategoria->text(), "01.00.00.00");
    EXPECT_EQ(w->edtDescCategoria->text(), "MERCEARIA");
    EXPECT_EQ(w->edtMarkup->text(), "10");

    w->arvore.edtBusca->setText("RR%");
    w->arvore.btnBuscaClick();
    EXPECT_EQ(w->arvore.lbl1->text(), "Total de categorias encontradas: 0"); // wildcards are plain text
    w->arvore.edtBusca->setText("RRO");
    w->arvore.btnBuscaClick();
    ASSERT_EQ(w->arvore.tvBusca->count(), 1);
    EXPECT_EQ(w->arvore.tvBusca->item(0)->text(), "01.01.01.00 - ARROZ | 0 | 0");
}

TEST_F(Categorias, DeletionWithChildrenIsRefusedAndNotLogged)
{
    exec("INSERT INTO categorias VALUES ('01.00.00.00', 'MERCEARIA', 10, 1), ('01.01.00.00', 'GRAOS', 12, 3)");
    abre();
    w->edtCategoria->setText("01.00.00.00");
    w->edtDescCategoria->setText("MERCEARIA");
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(),
              QStringList{"Existem subitens para este item selecionado.\nExclua primeiro os subitens."});
    EXPECT_EQ(w->pBotao, "NUL");

    dialogs.clear();
    w->edtCategoria->setText("01.01.00.00");
    w->edtDescCategoria->setText("GRAOS");
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Registro excluido com sucesso"});
    EXPECT_EQ(scalar("SELECT string_agg(id_categoria, ',') FROM categorias"), "01.00.00.00");
    EXPECT_EQ(scalar("SELECT count(*) FROM log_alteracoes"), "0");
}

TEST_F(Categorias, AlterationIsLoggedAndAZeroMarkupIsConfirmed)
{
    exec("INSERT INTO categorias VALUES ('01.00.00.00', 'MERCEARIA', 10, 1)");
    abre();
    w->btnEditarClick();
    EXPECT_EQ(w->pBotao, "ALT");
    EXPECT_FALSE(w->edtMarkup->isEnabled()); // an upper level keeps its numbers
    w->edtDescCategoria->setText("MERCEARIA SECA");
    w->edtMarkup->setText("0");
    dialogs.answerNo();
    w->btnSalvarClick();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, "Confirma Markup Zero ?");
    EXPECT_EQ(w->pBotao, "ALT");
    EXPECT_EQ(scalar("SELECT descricao FROM categorias"), "MERCEARIA");

    dialogs.clear();
    w->edtMarkup->setText("10");
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Registro alterado com sucesso"});
    EXPECT_EQ(scalar("SELECT string_agg(campo || '|' || de_para || '|' || operacao || '|' || codigo, ';') "
                     "FROM log_alteracoes WHERE tabela = 'Categorias'"),
              "descricao|De: MERCEARIA p/ MERCEARIA SECA|A|01.00.00.00");
}

TEST_F(Categorias, LookUpClosedWithEscHandsBackTheFirstCategory)
{
    exec("INSERT INTO categorias VALUES ('02.00.00.00', 'BEBIDAS', 5, 1), ('01.00.00.00', 'MERCEARIA', 12.5, 1)");
    cons = new TfrmConsCategorias(raiz(), meios());
    cons->show();
    QTest::keyClick(cons->edtBusca, Qt::Key_Escape);
    EXPECT_FALSE(cons->isVisible());
    EXPECT_EQ(cons->edtCategoria->text(), "01.00.00.00");
    EXPECT_EQ(cons->edtDescCategoria->text(), "MERCEARIA");
    EXPECT_EQ(cons->edtMarkup->text(), "12,5");
}

// A change-log row the database refuses takes the alteration back, and says so.
using CategoriasLog = testsupport::ComLogRecusado<Categorias>;

TEST_F(CategoriasLog, AChangeLogRefusedKeepsTheCategoryAsItWas)
{
    exec("INSERT INTO categorias VALUES ('01.00.00.00', 'MERCEARIA', 10, 1)");
    abre();
    recusaLog();
    confere({{"alteração",
              [&]
              {
                  w->btnEditarClick();
                  w->edtDescCategoria->setText("MERCEARIA SECA");
                  w->btnSalvarClick();
              },
              testsupport::NaoAlterado}},
            "Conexão com Banco");
    EXPECT_EQ(scalar("SELECT descricao FROM categorias"), "MERCEARIA");
    EXPECT_EQ(w->pBotao, "ALT");
}
} // namespace
