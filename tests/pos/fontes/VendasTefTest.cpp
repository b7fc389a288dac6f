#include "../PosFixture.h"
#include "platform/ui/StringGrid.h"
#include "pos/tef/frm_VendasTef.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace
{
// Two closings of store 01 made on 10/12/2026, one made the next day, one of store 02; card rows of both stores.
class VendasTef : public LogadoPos
{
protected:
    void SetUp() override
    {
        LogadoPos::SetUp();
        exec("UPDATE lojas SET cnpj = '11222333000181' WHERE id_loja = 1;"
             "INSERT INTO ope_fecha (id_opfecha, id_lj, pdv, data_mov, data_fecha) VALUES "
             "(1, 1, '001', '261209', '261210'), (2, 1, '002', '261210', '261210'), (3, 1, '001', '261210', '261211'),"
             "(4, 2, '001', '261210', '261210');"
             "INSERT INTO ope_fecha_filho (id_opfecha_fk, desc_cartao, vl_fin) VALUES "
             "(1, 'CIELO CREDITO', 10), (1, 'DINHEIRO', 50.5), (2, 'CIELO CREDITO', 5.25), (2, 'Cielo Credito', 1),"
             "(3, 'CIELO CREDITO', 99), (4, 'CIELO CREDITO', 7);"
             "INSERT INTO cartaoanalitico (pdv, cartao, autorizacao, nsu, nota, valor, data_efe, data_vencto, id_lj) "
             "VALUES ('001', 'CIELO CREDITO', 'A1', '123', '000000012', 10, '261210', '270109', 1),"
             "('002', 'CIELO CREDITO', 'B2', '456', '000000020', 5.25, '261210', ' ', 1),"
             "('001', 'CIELO CREDITO', 'C3', '789', '000000030', 7, '261210', '270109', 2)");
    }
    static QStringList linhas(const StringGrid *g)
    {
        QStringList out;
        for (int r = 1; r < g->RowCount(); ++r)
        {
            QStringList l;
            for (int c = 0; c < g->ColCount(); ++c)
                l << g->Cells(c, r);
            if (!l.join(QString()).isEmpty())
                out << l.join(u'|');
        }
        return out;
    }
};

TEST_F(VendasTef, CardTotalsOfTheClosingsOfTheDate)
{
    TfrmVendasTef w;
    w.show();
    w.btnBuscaClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Selecione uma loja."});
    escolhe(w.cmbLojas, "01");
    w.cmbLojasChange();
    w.dtpData->setDate(QDate(2026, 12, 10));
    w.btnBuscaClick();
    const QString loja = w.cmbLojas->currentText().section(u'|', 0, 0).trimmed();
    EXPECT_EQ(linhas(w.StringGrid), QStringList({"|10/12/2026|10/12/2026|15,25|CIELO CREDITO|" + loja,
                                                 "|10/12/2026|10/12/2026|1,00|Cielo Credito|" + loja,
                                                 "|10/12/2026|10/12/2026|50,50|DINHEIRO|" + loja}));
    EXPECT_EQ(w.edtTotal->text(), "66,75");
    EXPECT_EQ(w.lbl17->text(), "Total de registros cadastrados: 3");

    // the detail of a card: only this store's transactions
    dialogs.answerModal(
        [](QDialog *d)
        {
            auto *t = qobject_cast<TfrmVendasTefData *>(d);
            EXPECT_TRUE(t);
            if (!t)
                return int(QDialog::Rejected);
            t->show();
            EXPECT_EQ(linhas(t->StringGrid),
                      QStringList({"001|A1|10/12/2026|09/01/2027|000000012|10,00|123",
                                   "002|B2|10/12/2026| |000000020|5,25|456"}));
            EXPECT_EQ(t->edtTotal->text(), "15,25");
            EXPECT_EQ(t->edtCartao->text(), "CIELO CREDITO");
            EXPECT_EQ(t->edtData->text(), "10/12/2026");
            return int(QDialog::Accepted);
        });
    w.StringGridDblClick(0, 1); // the empty "Id." cell opens nothing
    w.StringGridDblClick(4, 1);
    EXPECT_TRUE(dialogs.allAnswersUsed());

    dialogs.clear();
    w.dtpData->setDate(QDate(2026, 12, 12));
    w.btnBuscaClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Não foram localizados registros para esta data e loja."});
    EXPECT_EQ(w.edtTotal->text(), "0,00");
}

TEST_F(VendasTef, StoreWithoutRightIsRefused)
{
    TfrmVendasTef w;
    w.show();
    escolhe(w.cmbLojas, "03");
    w.cmbLojasChange();
    EXPECT_EQ(dialogs.messages(), QStringList{"Usuário sem Permissão para Acessar a Loja 03"});
    EXPECT_EQ(w.cmbLojas->currentIndex(), -1);
}
} // namespace
