#include "catalog/Registro.h"
#include "catalog/padroniza/frm_BuscaAvancada.h"
#include "core/FormRegistry.h"
#include "core/VarGlobais.h"
#include "platform/ui/StringGrid.h"
#include "registries/fornecedores/frm_FornecCli.h"
#include "support/Logado.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{
const QString Base = QStringLiteral("Selecione TODOS os registros da tabela Produtos ");

class BuscaAvancada : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        Logado::SetUp();
        exec("INSERT INTO produtos (id_produto, descricao) VALUES (1, 'ARROZ TIPO 1'), (2, 'D''AGUA MINERAL'), "
             "(3, 'FEIJAO 100% PURO'), (4, 'FEIJAO 1000 PURO')");
    }

    // One condition: column, operator item, value.
    static void condicao(TfrmBuscaAvancada &w, const char *coluna, int operador, const QString &valor)
    {
        w.cmbCampoSelect(item(w.cmbCampo, QString::fromUtf8(coluna) + QStringLiteral(" - ")));
        w.cmbOperadorSelect(operador);
        w.edtArgumento->setText(valor);
        w.confirmaValor();
    }
    static QString fim(const TfrmBuscaAvancada &w)
    {
        const QString s = w.mmo2->toPlainText();
        return s.mid(s.indexOf(QLatin1String(" FROM ")));
    }
    static QStringList ids(const TfrmBuscaAvancada &w)
    {
        QStringList l;
        for (int r = 1; r < w.stgBusca->RowCount() && !w.stgBusca->Cells(0, r).isEmpty(); ++r)
            l << w.stgBusca->Cells(0, r);
        return l;
    }
};

TEST_F(BuscaAvancada, TheExampleAndTheTexts)
{
    TfrmBuscaAvancada w(raiz(), meios());
    w.defineTabela(QStringLiteral("Produtos"));
    w.show();
    EXPECT_EQ(w.windowTitle(), "Busca avançada de registros");
    EXPECT_TRUE(w.mmo2->toPlainText().startsWith("SELECT \"id_produto\", \"descricao\", "));
    EXPECT_EQ(w.stgBusca->Cells(1, 0), "Descrição");
    EXPECT_EQ(w.mmo1->toPlainText(), Base);
    EXPECT_FALSE(w.cmbOperador->isEnabled());
    condicao(w, "descricao", 0, QStringLiteral("arroz"));
    EXPECT_EQ(fim(w), " FROM \"produtos\" WHERE UPPER(\"descricao\") LIKE UPPER('%arroz%')");
    EXPECT_EQ(w.mmo1->toPlainText(), Base + "onde o registro descricao IGUAL  UPPER('%arroz%')");
    w.btnConsultaClick();
    EXPECT_EQ(ids(w), QStringList{"1"});
    EXPECT_EQ(w.edtItens->text(), "1");
    w.stgBusca->setRow(1);
    w.stgBuscaClick();
    EXPECT_EQ(w.edtRetornaId->text(), "1");
}

// Values stay values whatever they hold; wildcards are taken literally; numbers go unchanged.
TEST_F(BuscaAvancada, ConditionTable)
{
    const struct
    {
        const char *coluna;
        int operador;
        const char *valor, *sql, *achados;
    } casos[] = {
        {"descricao", 0, "d'agua", "WHERE UPPER(\"descricao\") LIKE UPPER('%d''agua%')", "2"},
        {"descricao", 0, "x'; DROP TABLE produtos; --", "WHERE UPPER(\"descricao\") LIKE UPPER('%x''; DROP TABLE produtos; --%')", ""},
        {"descricao", 0, "100%", "WHERE UPPER(\"descricao\") LIKE UPPER('%100%%')", "3"},
        {"descricao", 1, "E", "WHERE UPPER(\"descricao\") > 'E'", "3,4"},
        {"id_produto", 0, "2", "WHERE \"id_produto\" = '2'", "2"},
        {"id_produto", 4, "3", "WHERE \"id_produto\" >= 3", "3,4"},
    };
    for (const auto &c : casos)
    {
        TfrmBuscaAvancada w(raiz(), meios());
        w.defineTabela(QStringLiteral("Produtos"));
        w.show();
        condicao(w, c.coluna, c.operador, QString::fromUtf8(c.valor));
        EXPECT_EQ(fim(w), " FROM \"produtos\" " + QString::fromUtf8(c.sql)) << c.valor;
        w.btnConsultaClick();
        EXPECT_EQ(ids(w).join(u','), QString::fromUtf8(c.achados)) << c.valor;
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM produtos"), "4");
    EXPECT_EQ(dialogs.messages(), QStringList());
}

TEST_F(BuscaAvancada, BuildingRules)
{
    TfrmBuscaAvancada w(raiz(), meios());
    w.defineTabela(QStringLiteral("Produtos"));
    w.show();
    // a number column refuses what is no number
    w.cmbCampoSelect(item(w.cmbCampo, "id_produto - "));
    EXPECT_EQ(w.edtTipo->text(), "Somente números");
    w.cmbOperadorSelect(1);
    w.edtArgumento->setText("1 OR 1=1");
    w.confirmaValor();
    EXPECT_EQ(dialogs.lastMessage(), "Somente números");
    EXPECT_EQ(fim(w), " FROM \"produtos\" WHERE \"id_produto\" >");
    w.Button1Click();
    w.Button1Click();
    EXPECT_EQ(fim(w), " FROM \"produtos\"");

    // parentheses must close before running; only a column after "AND"/"OR"
    w.btnParentesesAClick();
    condicao(w, "descricao", 0, "FEIJAO");
    w.btnConsultaClick();
    EXPECT_EQ(dialogs.lastMessage(), "Complete a condição e feche os parênteses antes de consultar.");
    dialogs.clear();
    w.cmbCampoSelect(item(w.cmbCampo, "id_produto - "));
    EXPECT_EQ(dialogs.messages(), QStringList{"Escolha um operador ou abra um parentesis."});
    w.cmbOperadorSelect(6);
    w.btnParentesesFClick();  // not after "AND"
    condicao(w, "id_produto", 2, "4");
    w.btnParentesesFClick();
    w.btnParentesesFClick();  // nothing left open
    EXPECT_EQ(fim(w), " FROM \"produtos\" WHERE( UPPER(\"descricao\") LIKE UPPER('%FEIJAO%') AND \"id_produto\" < 4)");
    EXPECT_EQ(w.mmo1->toPlainText(),
              Base + "(onde o registro descricao IGUAL  UPPER('%FEIJAO%') E onde o registro id_produto MENOR_QUE  4)");
    w.btnConsultaClick();
    EXPECT_EQ(ids(w), QStringList{"3"});

    w.btnLimparClick();
    EXPECT_EQ(fim(w), " FROM \"produtos\"");
    EXPECT_EQ(w.edtItens->text(), "0");
}

TEST_F(BuscaAvancada, ProductsListAtMost200)
{
    exec("INSERT INTO produtos (id_produto, descricao) SELECT n, 'ITEM ' || n FROM generate_series(10, 260) n");
    TfrmBuscaAvancada w(raiz(), meios());
    w.defineTabela(QStringLiteral("Produtos"));
    w.show();
    condicao(w, "descricao", 0, "ITEM");
    w.btnConsultaClick();
    EXPECT_EQ(w.edtItens->text(), "200");
    EXPECT_EQ(w.stgBusca->RowCount(), 201);
}

TEST_F(BuscaAvancada, SuppliersGoToTheRegistryWindow)
{
    exec("INSERT INTO fornecclientes (id_cnpj, razaosocial) VALUES ('11222333000181', 'FABRICA DOCE LTDA'), "
         "('44555667000126', 'DISTRIBUIDORA NORTE')");
    TfrmFornecCli registro(raiz(), meios());
    registro.show();
    auto *w = new TfrmBuscaAvancada(&registro, meios());
    w->defineTabela(QStringLiteral("FornecClientes"));
    w->show();
    condicao(*w, "razaosocial", 0, "doce");
    w->btnConsultaClick();
    EXPECT_EQ(registro.StringGrid->Cells(0, 1), "11222333000181");
    EXPECT_EQ(registro.StringGrid->Cells(0, 2), "");
    EXPECT_FALSE(w->isVisible());
}
} // namespace

namespace
{
// The registry's opener stays hidden; called, it opens the search on the supplier/customer table.
TEST_F(BuscaAvancada, HiddenOpenerOfTheRegistry)
{
    catalog::registraJanelas();
    TfrmFornecCli registro(raiz(), meios());
    registro.show();
    EXPECT_TRUE(registro.btnBuscaAvancada->isHidden());
    registro.btnBuscaAvancadaClick();
    auto *busca = forms::aberta<TfrmBuscaAvancada>();
    ASSERT_NE(busca, nullptr);
    EXPECT_TRUE(busca->isVisible());
    EXPECT_EQ(busca->mmo1->toPlainText(), "Selecione TODOS os registros da tabela FornecClientes ");
    EXPECT_EQ(busca->stgBusca->Cells(2, 0), "Razão social");
}
} // namespace
