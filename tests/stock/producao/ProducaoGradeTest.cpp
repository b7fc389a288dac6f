#include "ProducaoFixture.h"
#include "platform/ui/StringGrid.h"
#include "stock/producao/frm_ProducaoGrade.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace
{
class ProducaoGrade : public ProducaoFixture
{
protected:
    void SetUp() override
    {
        ProducaoFixture::SetUp();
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
    TfrmProducaoGrade w(raiz());
    w.FormShow();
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
} // namespace
