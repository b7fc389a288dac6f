#include "PosFixture.h"
#include "core/janelas/Controles.h"
#include "platform/ui/StringGrid.h"
#include "pos/finalizadoras/frm_Finalizadoras.h"
#include "pos/finalizadoras/frm_RelFinalizadoras.h"
#include "pos/tef/frm_TaxasTef.h"
#include "support/FalhasBanco.h"
#include "support/LogRecusado.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

namespace
{
class Finalizadoras : public LogadoPos
{
protected:
    void TearDown() override
    {
        delete janela.data();
        delete lista.data();
        delete taxas.data();
        LogadoPos::TearDown();
    }
    TfrmFinalizadoras *abre()
    {
        janela = new TfrmFinalizadoras(raiz(), meios());
        testsupport::mostra(*janela);
        return janela;
    }
    QString tenders()
    {
        return scalar("SELECT string_agg(concat_ws(',', codigo_final, descricao, '[' || tipo || ']', p_troco, "
                      "e_contra_v, '[' || e_complemento || ']'), ';' ORDER BY id_finalizadora) FROM finalizadoras");
    }
    QPointer<TfrmFinalizadoras> janela;
    QPointer<TfrmRelFinalizadoras> lista;
    QPointer<TfrmTaxasTef> taxas;
};

TEST_F(Finalizadoras, IncludeAlterAndDelete)
{
    exec("INSERT INTO finalizadoras (codigo_final, descricao, tipo, p_troco, e_contra_v, e_complemento) "
         "VALUES ('001', 'DINHEIRO', '01', 'S', 'N', 'D')");
    auto *w = abre();
    EXPECT_EQ(w->lblTotal->text(), "Total de finalizadoras cadastradas: 1");
    EXPECT_EQ(w->cmbTipo->currentText(), "01 - Dinheiro");

    w->btnNovoClick();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Informe o código e a descrição da finalizadora."});
    EXPECT_EQ(w->pBotao, "INC");

    // the hidden change flag follows the row last shown
    dialogs.clear();
    w->edtFinalizadora->setText("7a");
    w->edtFinalizadoraExit(w->edtFinalizadora);
    EXPECT_EQ(w->edtFinalizadora->text(), "007");
    w->edtDescricao->setText("VALE");
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Registro gravado com sucesso"});
    EXPECT_EQ(dialogs.lastTitle(), "Cadastro Finalizadoras");
    EXPECT_EQ(tenders(), "001,DINHEIRO,[01],S,N,[D];007,VALE,[],S,N,[D]");
    EXPECT_EQ(w->StringGrid->Rows(2).mid(1), (QStringList{"007", "VALE", "Outros", "SIM", "NÃO", "D"}));

    // alteration: the code stays, the type keeps 99 when shown as "Outros"
    exec("UPDATE finalizadoras SET tipo = '15' WHERE codigo_final = '001'");
    w->LeFinalizadoras();
    EXPECT_EQ(w->StringGrid->Cells(3, 1), "Boleto Bancário");
    w->StringGrid->setRow(2);
    w->StringGridClick();
    dialogs.clear();
    w->btnEditarClick();
    EXPECT_EQ(w->pBotao, "ALT");
    EXPECT_FALSE(w->edtFinalizadora->isEnabled());
    w->edtDescricao->setText("VALE TROCA");
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Registro alterado com sucesso"});
    const QString id = scalar("SELECT id_finalizadora FROM finalizadoras WHERE codigo_final = '007'");
    EXPECT_EQ(tenders(), "001,DINHEIRO,[15],S,N,[D];007,VALE TROCA,[99],S,N,[D]");
    EXPECT_EQ(log("Finalizadoras"), "descricao|De: VALE p/ VALE TROCA|A|" + id + ";tipo|De:  p/ 99|A|" + id);

    w->StringGrid->setRow(2);
    w->StringGridClick();
    dialogs.clear();
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Registro de finalizadora excluido com sucesso."});
    EXPECT_EQ(tenders(), "001,DINHEIRO,[15],S,N,[D]");
    EXPECT_TRUE(log("Finalizadoras").endsWith(";Exclusão|Id " + id + " Descrição: VALE TROCA|E|" + id));
}

// A change-log row the database refuses takes the alteration or the deletion back, and says so, not that the
// server is out of reach.
using FinalizadorasLog = testsupport::ComLogRecusado<Finalizadoras>;

TEST_F(FinalizadorasLog, AChangeLogRefusedKeepsTheTenderAsItWas)
{
    exec("INSERT INTO finalizadoras (codigo_final, descricao, tipo, p_troco, e_contra_v, e_complemento) "
         "VALUES ('001', 'DINHEIRO', '01', 'S', 'N', 'D')");
    recusaLog();
    auto *w = abre();
    const auto escolhida = [&]
    {
        w->StringGrid->setRow(1);
        w->StringGridClick();
    };
    confere({{"alteração",
              [&]
              {
                  escolhida();
                  w->btnEditarClick();
                  w->edtDescricao->setText("DINHEIRO VIVO");
                  w->btnSalvarClick();
              },
              testsupport::NaoAlterado},
             {"exclusão",
              [&]
              {
                  escolhida();
                  dialogs.answerYes();
                  w->btnDeletarClick();
              },
              testsupport::NaoExcluido}},
            "Acesso ao Banco de Dados",
            [&]
            {
                EXPECT_EQ(tenders(), "001,DINHEIRO,[01],S,N,[D]");
                w->btnDesfazClick();
            });
    // the change log's own failures only: the tender's statements did not fail
    EXPECT_EQ(scalar("SELECT string_agg(chamada, ';' ORDER BY id_erro) FROM erros"),
              "TransfDados em DataModulo1 passo 3;TransfDados em DataModulo1 INSERT");
}

TEST_F(Finalizadoras, ListShowsTheComplementFlag)
{
    exec("INSERT INTO finalizadoras (codigo_final, descricao, tipo, p_troco, e_contra_v, e_complemento) "
         "VALUES ('002', 'CHEQUE', '02', 'N', 'S', 'S'), ('003', 'OUTRA', '42', '', '', 'x')");
    lista = new TfrmRelFinalizadoras(raiz(), janelas::paraImprimir(meios()));
    testsupport::mostra(*lista);
    EXPECT_EQ(lista->StringGrid1->Rows(1).mid(1), (QStringList{"002", "CHEQUE", "Cheque", "NÃO", "SIM", "SIM"}));
    EXPECT_EQ(lista->StringGrid1->Rows(2).mid(1), (QStringList{"003", "OUTRA", "Outros", "", "", ""}));
    EXPECT_EQ(lista->lblTotal->text(), "Total de finalizadoras cadastradas: 2");
}

TEST_F(Finalizadoras, TefFeeKeys)
{
    exec("INSERT INTO cartaotaxas VALUES ('ELO', 30, 2.5), ('VISA', 31, 1.99)");
    taxas = new TfrmTaxasTef(raiz(), meios());
    testsupport::mostra(*taxas);
    EXPECT_EQ(taxas->StringGrid1->Rows(1), (QStringList{"ELO", "30", "2,50"}));
    EXPECT_EQ(taxas->StringGrid1->RowCount(), 9);
    taxas->Btc1Click();
    EXPECT_TRUE(taxas->StringGrid1->isEnabled());

    struct Caso
    {
        int col;
        const char *inicial;
        const char *teclas;
        const char *final;
    };
    const Caso casos[] = {
        {1, "30", "4", "4"},                               // the first key replaces
        {1, "30", "45", "45"},       {1, "30", ",", "30"}, // no comma in the days
        {1, "30", "4\b", ""},        {1, "30", "a", "30"},
        {2, "2,50", "3.5", "3,5"},   {2, "2,50", "2,5,", "2,5"},   // one comma only
        {2, "2,50", "2,55", "2,55"}, {2, "2,50", "2,555", "2,55"}, // two decimals at most
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.teclas);
        testsupport::mostra(*taxas);
        taxas->StringGrid1->setRow(1);
        taxas->StringGrid1->setCol(c.col);
        taxas->StringGrid1->setCells(c.col, 1, c.inicial);
        for (const char *t = c.teclas; *t; ++t)
        {
            QChar k = QLatin1Char(*t);
            taxas->StringGrid1KeyPress(taxas->StringGrid1, k);
            EXPECT_TRUE(k.isNull());
        }
        EXPECT_EQ(taxas->StringGrid1->Cells(c.col, 1), c.final);
    }
    // Enter moves days -> fee -> next row's days
    testsupport::mostra(*taxas);
    taxas->StringGrid1->setRow(1);
    taxas->StringGrid1->setCol(1);
    QChar enter(13);
    taxas->StringGrid1KeyPress(taxas->StringGrid1, enter);
    EXPECT_EQ(taxas->StringGrid1->Col(), 2);
    enter = QChar(13);
    taxas->StringGrid1KeyPress(taxas->StringGrid1, enter);
    EXPECT_EQ(taxas->StringGrid1->Row(), 2);
    EXPECT_EQ(taxas->StringGrid1->Col(), 1);
    // another key before any edit moves one row down
    QChar x('x');
    taxas->StringGrid1KeyPress(taxas->StringGrid1, x);
    EXPECT_EQ(taxas->StringGrid1->Row(), 3);
}

TEST_F(Finalizadoras, TefFeesSavedByTheServerFunction)
{
    exec("INSERT INTO cartaotaxas VALUES ('ELO', 30, 2.5), ('VISA', 31, 1.99)");
    taxas = new TfrmTaxasTef(raiz(), meios());
    testsupport::mostra(*taxas);
    taxas->Btc1Click();
    taxas->StringGrid1->setCells(1, 1, "");
    taxas->StringGrid1->setCells(2, 2, "3.25");
    EXPECT_EQ(taxas->MontaTripa(), "ELO|0|2.50|VISA|31|3.25");
    dialogs.answerYes();
    taxas->Btc3Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Banco de Dados Atualizado"});
    EXPECT_EQ(dialogs.lastTitle(), "Taxas TEF");
    EXPECT_FALSE(taxas->Btc3->isEnabled());
    EXPECT_EQ(scalar("SELECT string_agg(cartao || venc_dias || '/' || taxa, ',' ORDER BY cartao) FROM cartaotaxas"),
              "ELO0/2.5000,VISA31/3.2500");

    // a malformed text writes nothing and is shown
    EXPECT_EQ(scalar("SELECT ins_taxas_001('ELO|5|1.00|VISA|x|2')"), "Taxas TEF: dias inválidos para VISA: x");
    EXPECT_EQ(scalar("SELECT ins_taxas_001('ELO|5')"), "Taxas TEF: texto incompleto (2 campos).");
    EXPECT_EQ(scalar("SELECT venc_dias FROM cartaotaxas WHERE cartao = 'ELO'"), "0");
}

// A save with the server out of reach: the module's notice, nothing written; back, the same save goes through.
TEST_F(Finalizadoras, TefFeesWithTheServerOutOfReach)
{
    exec("INSERT INTO cartaotaxas VALUES ('ELO', 30, 2.5)");
    taxas = new TfrmTaxasTef(raiz(), meios());
    testsupport::mostra(*taxas);
    taxas->Btc1Click();
    taxas->StringGrid1->setCells(2, 1, "3.25");
    const db::ConnectionParams certo = dm.FDConnection1.params();
    testsupport::semServidor(dm.FDConnection1);
    dialogs.clear();
    dialogs.answerYes();
    taxas->Btc3Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Parâmetros de conexão com o Banco de Dados incorretos."});
    EXPECT_EQ(dialogs.lastTitle(), "Velquor");

    dm.FDConnection1.setParams(certo);
    EXPECT_EQ(scalar("SELECT taxa FROM cartaotaxas"), "2.5000");
    dialogs.clear();
    dialogs.answerYes();
    taxas->Btc3Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Banco de Dados Atualizado"});
    EXPECT_EQ(scalar("SELECT taxa FROM cartaotaxas"), "3.2500");
}

TEST_F(Finalizadoras, EmptyTefTableStaysDisabled)
{
    taxas = new TfrmTaxasTef(raiz(), meios());
    testsupport::mostra(*taxas);
    taxas->Btc1Click();
    EXPECT_FALSE(taxas->StringGrid1->isEnabled());
    EXPECT_EQ(taxas->nCartoes, 0);
}
} // namespace
