// The look-ups with the keyboard, as their hint says ("Utilize as Setas para Selecionar o Item de Retorno"):
// each opened by the call its callers make, its search run with Enter, a row reached with the arrows and taken
// with Enter, which closes it and hands that row back.

#include "../catalog/ProdutoFixture.h"
#include "catalog/produtos/frm_ConsProd.h"
#include "platform/ui/StringGrid.h"
#include "registries/bancos/frm_ConsBanco.h"
#include "registries/categorias/frm_ConsCategorias.h"
#include "registries/despesas/frm_ConsDesp.h"
#include "registries/enderecos/frm_ConsMun.h"
#include "registries/fiscal/frm_ConsCbsIbs.h"
#include "registries/fornecedores/frm_ConsFornec.h"
#include "registries/janelas/Consulta.h"
#include "support/Logado.h"
#include "support/Snapshots.h"

#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <functional>

namespace
{
class ConsultasTeclado : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        Logado::SetUp();
        exec(produtoFixture());
        exec(QStringLiteral(
            "INSERT INTO bancos VALUES ('0001.00123.00000012345', '0001', 'BANCO DO BRASIL', '00123', 'CENTRO', "
            "'00000012345', '', '', '0'), ('0341.00050.00000000777', '0341', 'BANCO ITAU', '00050', 'PAULISTA', "
            "'00000000777', '', '', '0');"
            "INSERT INTO ibs_cbs (id_ibs_cbs, cst_ibs_cbs, class_ibs_cbs, pcbs) VALUES (1, '000', '000001', 0.9), "
            "(2, '200', '200001', 0.5);"));
    }

    // The look-up as the dialog layer shows it: its search typed and run with Enter, then `setas` presses of the
    // down arrow and Enter on the list. The row Enter took, as the grid shows it in `coluna`; the look-up must have
    // closed itself.
    template <class J>
    QString escolhePeloTeclado(J &j, QLineEdit *busca, const QString &texto, int setas, int coluna)
    {
        j.show();
        if (busca)
        {
            QTest::keyClicks(busca, texto);
            QTest::keyClick(busca, Qt::Key_Return);
        }
        ::StringGrid *g = j.StringGrid;
        testsupport::fotografa(&j, j.objectName());
        EXPECT_GT(g->RowCount(), 2) << "the search listed fewer than two rows";
        g->setFocus();
        for (int i = 0; i < setas; ++i)
            QTest::keyClick(g, Qt::Key_Down);
        const QString celula = g->Cells(coluna, g->Row());
        QTest::keyClick(g, Qt::Key_Return);
        EXPECT_FALSE(j.isVisible()) << "Enter on the list left the look-up open";
        return celula;
    }

    // Opens J over the root window as its callers do, drives it and compares what it handed back with the row.
    template <class J, class R>
    void caso(const char *nome, const std::function<void(J &)> &prepara,
              const std::function<QLineEdit *(J &)> &busca, const QString &texto, int setas, int coluna,
              const std::function<QString(const R &)> &chave)
    {
        SCOPED_TRACE(nome);
        QString tomada;
        dialogs.answerModal(
            [&](QDialog *d)
            {
                auto *j = qobject_cast<J *>(d);
                EXPECT_NE(j, nullptr);
                if (j)
                    tomada = escolhePeloTeclado(*j, busca ? busca(*j) : nullptr, texto, setas, coluna);
                return int(QDialog::Accepted);
            });
        const auto r = consulta::abre<J>(raiz(), meios(), prepara, consulta::Aceita::SoEscolhida);
        ASSERT_TRUE(r.has_value());
        EXPECT_FALSE(tomada.isEmpty());
        EXPECT_EQ(chave(*r), tomada);
        EXPECT_TRUE(dialogs.allAnswersUsed());
        dialogs.clear();
    }
};

TEST_F(ConsultasTeclado, ArrowsAndEnterTakeTheRowAndClose)
{
    // the second row of each list, one arrow down from the first
    caso<TfrmConsBanco, ContaBancariaConsultada>(
        "bancos", {}, [](TfrmConsBanco &j) { return j.edtRazaoSocial; }, QStringLiteral("BANCO"), 1, 0,
        [](const ContaBancariaConsultada &c) { return c.banco; });
    caso<TfrmConsFornec, FornecedorConsultado>(
        "fornecedores", {}, [](TfrmConsFornec &j) { return j.edtRazaoSocial; }, QStringLiteral("A"), 1, 0,
        [](const FornecedorConsultado &f) { return f.cnpjCpf; });
    caso<TfrmConsProd, consulta::ProdutoConsultado>(
        "produtos", {}, [](TfrmConsProd &j) { return j.edt_Desc; }, QStringLiteral("BISCOITO"), 1, 0,
        [](const consulta::ProdutoConsultado &p) { return QString::number(p.id); });
    caso<TfrmConsMun, consulta::Codigo>(
        "municípios", [](TfrmConsMun &j) { j.edtUF->setText(QStringLiteral("SP")); }, {}, QString(), 1, 2,
        [](const consulta::Codigo &c) { return c.codigo; });
    caso<TfrmConsCbsIbs, PerfilCbsIbsConsultado>(
        "perfis CBS/IBS", {}, {}, QString(), 1, 0, [](const PerfilCbsIbsConsultado &p) { return p.id; });
}

// The tree pickers: the arrows move in the tree, Enter takes the row and closes, as a double click does.
TEST_F(ConsultasTeclado, TreePickersTakeTheRowWithEnter)
{
    exec(QStringLiteral("INSERT INTO categorias VALUES ('02.00.00.00', 'BEBIDAS', 30, 0);"
                        "INSERT INTO despesas (id_despesa, desc_desp) VALUES ('01.00.00', 'DESPESAS OPERACIONAIS'), "
                        "('01.01.00', 'ALUGUEL'), ('01.01.01', 'ALUGUEL DA LOJA');"));
    const auto pelaArvore = [this](QTreeWidget *arvore, QDialog *d, int setas)
    {
        d->show();
        arvore->setFocus();
        arvore->setCurrentItem(arvore->topLevelItem(0));
        for (int i = 0; i < setas; ++i)
            QTest::keyClick(arvore, Qt::Key_Down);
        const QString texto = arvore->currentItem() ? arvore->currentItem()->text(0) : QString();
        QTest::keyClick(arvore, Qt::Key_Return);
        EXPECT_FALSE(d->isVisible()) << "Enter on the tree left the picker open";
        dialogs.clear();
        return texto;
    };
    QString tomada;
    dialogs.answerModal(
        [&](QDialog *d)
        {
            tomada = pelaArvore(static_cast<TfrmConsCategorias *>(d)->tvCategoria, d, 0);
            return int(QDialog::Accepted);
        });
    const auto c = consulta::abre<TfrmConsCategorias>(raiz(), meios());
    ASSERT_TRUE(c.has_value());
    EXPECT_TRUE(tomada.contains(c->descricao) && !c->descricao.isEmpty()) << tomada.toStdString();

    dialogs.answerModal(
        [&](QDialog *d)
        {
            auto *j = static_cast<TfrmConsDesp *>(d);
            j->tvCategoria->expandAll();
            tomada = pelaArvore(j->tvCategoria, d, 2);
            return int(QDialog::Accepted);
        });
    const auto e = consulta::abre<TfrmConsDesp>(raiz(), meios());
    ASSERT_TRUE(e.has_value());
    EXPECT_TRUE(tomada.startsWith(QStringLiteral("01.01.01"))) << tomada.toStdString();
}
} // namespace
