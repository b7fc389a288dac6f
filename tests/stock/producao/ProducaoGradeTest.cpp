#include "ProducaoFixture.h"
#include "core/FormRegistry.h"
#include "platform/ui/StringGrid.h"
#include "stock/producao/frm_ProducaoGrade.h"
#include "support/Cadastros.h"
#include "support/Limitado.h"
#include "support/Snapshots.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
class ProducaoGrade : public ProducaoFixture
{
protected:
    void SetUp() override
    {
        ProducaoFixture::SetUp();
        exec(testsupport::produtos({500, 501, 502}));
        exec(QStringLiteral(
            "INSERT INTO ordem_prod (id_ordem, id_prod, descricao, tempo, ganho_perda, data_prod, hora_prod, "
            "custo_tot, peso_tot, quant, id_loja, obs, id_usu) VALUES "
            "(1, 500, 'PAO FRANCES', '00:30', '0-Perda no Processo', '261201', '08:00:00', 8.6, 1.35, 1, 1, 'A', 1),"
            "(2, 501, 'pao doce', '00:20', '2-Processo Neutro', '261210', '09:00:00', 3, 1, 2, 2, 'B', 1),"
            "(3, 502, 'BOLO', '01:00', '1-Ganho no Processo', '261212', '10:00:00', 5, 2, 1, 1, 'C', 1)"));
    }
    static QStringList ordens(const TfrmProducaoGrade &w)
    {
        QStringList out;
        for (int r = 1; r < w.JvDBGrid1->RowCount(); ++r)
            out << w.JvDBGrid1->Cells(0, r);
        return out;
    }
};

TEST_F(ProducaoGrade, ListSearchAndReprint)
{
    TfrmProducaoGrade w(raiz(), meios());
    testsupport::mostra(w);
    EXPECT_EQ(ordens(w), (QStringList{"3", "2", "1"}));
    EXPECT_EQ(w.edt_descricao->text(), QStringLiteral("BOLO"));
    EXPECT_EQ(w.edt_Data->text(), QStringLiteral("12/12/26"));
    EXPECT_EQ(w.cb_Lojas->currentText().left(2), QStringLiteral("01"));
    EXPECT_EQ(w.edtRegistros->text(), QStringLiteral("3"));
    // Descrição = PAO: upper-cased prefix on both sides
    w.pMatriz_SQL = {{"descricao", "Descrição", "=", "PAO", "C"}};
    w.edt_Consulta->setText(QStringLiteral("Descrição = \"PAO \" "));
    w.btnBuscaClick();
    EXPECT_EQ(ordens(w), (QStringList{"2", "1"}));
    // a date and a number, bound; an unknown column is left out
    w.pMatriz_SQL = {{"data_prod", "Data Prod.", ">=", "10/12/2026", "D"}, {"quant", "Qtd.Produção", "=", "1", "N"},
                     {"id_ordem; DROP TABLE ordem_prod", "x", "=", "1", "N"}};
    w.btnBuscaClick();
    EXPECT_EQ(ordens(w), QStringList{"3"});
    // a criterion text shorter than 4 characters lists the default
    w.edt_Consulta->setText(QStringLiteral("abc"));
    w.btnBuscaClick();
    EXPECT_EQ(ordens(w).size(), 3);
    // sorting by a title, then descending
    w.TitleClick(2);
    EXPECT_EQ(ordens(w), (QStringList{"3", "1", "2"}));
    w.TitleClick(2);
    EXPECT_EQ(ordens(w), (QStringList{"2", "1", "3"}));
    w.TitleDblClick(3);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("Consulta Não habilitada no nosso Banco"));
    // reprint to PDF
    w.btn_LimpaClick();
    const QString pdf = pasta.filePath(QStringLiteral("ordem.pdf"));
    dialogs.answerYes();
    dialogs.answerModal([this, pdf](QDialog *) {
        relatorios.frxReport11.printOptions.outputFileName = pdf;
        relatorios.frxReport11.printOptions.showDialog = false;
        relatorios.frxReport11.print(nullptr);
        return int(QDialog::Accepted);
    });
    w.btn_ProduzClick();
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    // no order in the list: nothing happens
    exec(QStringLiteral("DELETE FROM ordem_prod"));
    w.btn_LimpaClick();
    dialogs.clear();
    w.btn_ProduzClick();
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

class ProducaoGradePeloMenu : public testsupport::ComLimitado<ProducaoGrade>
{
protected:
    void SetUp() override
    {
        ComLimitado::SetUp();
        forms::registra<TfrmProducaoGrade>(QStringLiteral("TfrmProducaoGrade"));
        entraLimitado({QStringLiteral("01")}, {QStringLiteral("TfrmProducaoGrade"), QStringLiteral("frmProducaoGrade")});
        dialogs.clear();
    }
    void TearDown() override
    {
        ComLimitado::TearDown();
        forms::unregisterClass(QStringLiteral("TfrmProducaoGrade"));
    }
};

// Opened from the menu, a second time too: the orders, every store of the chain and the first order selected;
// the arrow keys move the selection and the reprint prints the highlighted order under its own store.
TEST_F(ProducaoGradePeloMenu, OpensWithItsOrdersAndReprintsTheRowTheKeysChose)
{
    for (int vez = 1; vez <= 2; ++vez)
    {
        QPointer<TfrmProducaoGrade> w = abrePeloMenu<TfrmProducaoGrade>(QStringLiteral("TfrmProducaoGrade"));
        ASSERT_TRUE(w) << vez;
        EXPECT_EQ(ordens(*w), (QStringList{"3", "2", "1"})) << vez;
        EXPECT_EQ(w->edtRegistros->text(), QStringLiteral("3"));
        EXPECT_EQ(w->cb_Lojas->count(), 3);
        EXPECT_EQ(w->edt_IdOrdem->text(), QStringLiteral("3"));
        EXPECT_EQ(w->edt_descricao->text(), QStringLiteral("BOLO"));
        EXPECT_EQ(w->cb_Lojas->currentText().left(2), QStringLiteral("01"));
        EXPECT_EQ(w->edt_TipoComposicao->text(), QStringLiteral("Produto Composto"));

        w->JvDBGrid1->setFocus();
        QTest::keyClick(w->JvDBGrid1, Qt::Key_Down);
        EXPECT_EQ(w->edt_IdOrdem->text(), QStringLiteral("2"));
        EXPECT_EQ(w->edt_descricao->text(), QStringLiteral("pao doce"));
        EXPECT_EQ(w->cb_Lojas->currentText().left(2), QStringLiteral("02"));
        testsupport::fotografa(w, QStringLiteral("producao_grade"));
        QTest::keyClick(w->JvDBGrid1, Qt::Key_Down);
        QTest::keyClick(w->JvDBGrid1, Qt::Key_Up);
        QTest::keyClick(w->JvDBGrid1, Qt::Key_Return);
        EXPECT_EQ(w->edt_IdOrdem->text(), QStringLiteral("2"));

        int impressa = 0;
        QString loja;
        dialogs.answerYes();
        dialogs.answerModal(
            [this, &impressa, &loja](QDialog *)
            {
                impressa = int(relatorios.Qry1.FieldByName(QStringLiteral("id_ordem")).AsInteger());
                loja = relatorios.frxReport11.variable(QStringLiteral("Loja")).toString();
                return int(QDialog::Accepted);
            });
        w->btn_Produz->click();
        EXPECT_EQ(impressa, 2) << vez;
        EXPECT_EQ(loja, QStringLiteral("FILIAL")) << vez;
        EXPECT_EQ(dialogs.messages(), QStringList());
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
        dialogs.clear();
    }
}
} // namespace
