#include "core/FormRegistry.h"
#include "registries/Registro.h"
#include "registries/despesas/frm_ConsDesp.h"
#include "support/Logado.h"
#include "support/Mostra.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace
{
class ConsDesp : public testsupport::Logado
{
protected:
    void carregaPlano()
    {
        exec("INSERT INTO despesas VALUES "
             "('01.00.00', 'DESPESAS ADMINISTRATIVAS', '3.1', '2.1', '3.2', '1.1'),"
             "('01.01.00', 'PESSOAL', '', '', '', ''),"
             "('01.01.01', 'SALARIOS', '3.1.01', '2.1.01', '3.2.01', '1.1.01'),"
             "('02.00.00', 'IMPOSTOS', '', '', '', ''),"
             "('02.01.05', 'SEM SUBGRUPO', '', '', '', ''),"
             "('0203', 'SEM PONTOS', '', '', '', '')");
    }
    // The six result fields as the caller gets them.
    static QStringList resultado(const TfrmConsDesp *w)
    {
        const ContaConsultada c = w->escolhida().value();
        return {c.categoria, c.descricao, c.provDebito, c.provCredito, c.efetDebito, c.efetCredito};
    }
    static QTreeWidgetItem *no(TfrmConsDesp &w, const QString &inicio)
    {
        const auto achados = w.tvCategoria->findItems(inicio, Qt::MatchStartsWith | Qt::MatchRecursive);
        return achados.isEmpty() ? nullptr : achados.first();
    }
};

TEST_F(ConsDesp, ListsTheChartAsATreeAndAnswersTheFirstNodeUntilOneIsPicked)
{
    carregaPlano();
    TfrmConsDesp w(raiz(), meios());
    testsupport::mostra(w);
    EXPECT_EQ(w.windowTitle(), "Consulta Cadastro de Despesas");
    EXPECT_EQ(w.lbl3->text(), "Total de componentes cadastrados: 6");
    ASSERT_EQ(w.tvCategoria->topLevelItemCount(), 2);
    // the leaf read before any subgroup of its group hangs under the subgroup read last
    EXPECT_EQ(no(w, "02.01.05")->parent()->text(0), "01.01.00 - PESSOAL");
    EXPECT_EQ(no(w, "0203"), nullptr);
    EXPECT_EQ(resultado(&w), (QStringList{"01.00.00", "DESPESAS ADMINISTRATIVAS", "3.1", "2.1", "3.2", "1.1"}));

    w.tvCategoria->setCurrentItem(no(w, "01.01.01"));
    EXPECT_EQ(resultado(&w), (QStringList{"01.01.01", "SALARIOS", "3.1.01", "2.1.01", "3.2.01", "1.1.01"}));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(ConsDesp, DoubleClickOnAGroupWarnsAndStillClosesWithIt)
{
    carregaPlano();
    TfrmConsDesp w(raiz(), meios());
    w.show();
    w.tvCategoria->setCurrentItem(no(w, "01.01.00"));
    w.tvCategoriaDblClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Selecione um item de terceiro nível, de Preferência"});
    EXPECT_EQ(dialogs.lastTitle(), "ATENÇÃO");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.escolhida().value().categoria, "01.01.00");
    EXPECT_FALSE(dm.FDConnection1.connected());
}

TEST_F(ConsDesp, AnEmptyChartAnswersABlankCode)
{
    TfrmConsDesp w(raiz(), meios());
    testsupport::mostra(w);
    EXPECT_EQ(w.lbl3->text(), "Total de componentes cadastrados: 0");
    EXPECT_EQ(resultado(&w), (QStringList{"  .  .  ", "", "", "", "", ""}));
}

TEST_F(ConsDesp, AReadFailureIsSaidAndLogged)
{
    exec("ALTER TABLE despesas RENAME TO despesas_x");
    TfrmConsDesp w(raiz(), meios());
    testsupport::mostra(w);
    EXPECT_EQ(dialogs.messages(), QStringList{"Erro de Conexão c/ Servidor/Internet"});
    EXPECT_EQ(dialogs.lastTitle(), "Acesso ao Banco de Dados");
    EXPECT_EQ(scalar("SELECT chamada FROM erros"), "Erro Select frm_Despesas, Despesas");
}

TEST_F(ConsDesp, OpensByClassName)
{
    registries::registraJanelas();
    const auto cls = forms::findClass("TfrmConsDesp");
    ASSERT_TRUE(cls);
    QPointer<QWidget> w = cls->create(nullptr, meios());
    EXPECT_EQ(forms::aberta<TfrmConsDesp>(), w.data());
    EXPECT_NE(dynamic_cast<consulta::Devolve<ContaConsultada> *>(w.data()), nullptr);
    delete w.data();
    EXPECT_EQ(forms::aberta<TfrmConsDesp>(), nullptr);
}
} // namespace
