// The look-ups with the keyboard, as their hint says ("Utilize as Setas para Selecionar o Item de Retorno"):
// each opened by the call its callers make, its search run with Enter, a row reached with the arrows and taken
// with Enter, which closes it and hands that row back.

#include "../catalog/ProdutoFixture.h"
#include "catalog/produtos/frm_ConsProd.h"
#include "platform/ui/StringGrid.h"
#include "registries/bancos/frm_ConsBanco.h"
#include "registries/enderecos/frm_ConsMun.h"
#include "registries/fiscal/frm_ConsCbsIbs.h"
#include "registries/fornecedores/frm_ConsFornec.h"
#include "registries/janelas/Consulta.h"
#include "support/Logado.h"
#include "support/Snapshots.h"

#include <QLineEdit>
#include <QTest>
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
} // namespace
