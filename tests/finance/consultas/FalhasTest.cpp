// A read of the enquiries that fails: what the user is told and the error log's place, as each window always told
// it.

#include "Consultas.h"
#include "core/janelas/Controles.h"
#include "finance/consultas/frm_ConsTitulosCartao.h"
#include "finance/consultas/frm_ConsTitulosReceber.h"
#include "finance/consultas/frm_ConsultaContasPagar.h"
#include "finance/consultas/frm_RelBcoExtrato.h"
#include "support/FalhasBanco.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QLineEdit>

namespace
{
// The body is empty because the tests below need only what they inherit: confere, textos and
// erros, with the enquiries' fixture as the base.
class Falhas : public testsupport::ComFalhas<testsupport::Consultas>
{
};

TEST_F(Falhas, EachWindowSaysWhatItAlwaysSaid)
{
    // Each case gives a name, the table the failing read needs, the action, the expected messages
    // as "title | text" and the place expected in the error log.
    confere({
        {"payables listing",
         "parcelas",
         [&]
         {
             // The window is built inside the action, so its opening runs under the same failure;
             // the expected list holds one message, so opening it must not complain.
             TfrmConsultaContasPagar w(raiz(), meios());
             testsupport::mostra(w);
             w.cmbLojas->setCurrentIndex(item(w.cmbLojas, "00"));
             w.cmbLojasChange();
             w.edtDataIni->setText("011226");
             w.edtDataFim->setText("311226");
             // The search reports the failed read through its result as well as through the
             // message.
             EXPECT_FALSE(w.Btc1Click());
         },
         {"Erro Lendo Tabela | Erro de Leitura 2 ContasPagar Cheque a Internet/Firewall, por Favor"},
         "Erro Select frm_ConsultaContasPagar"},
        // the opening balance reads the statement alone; the movements also name their history
        {"bank statement's movements",
         "bco_lanctos",
         [&]
         {
             TfrmRelBcoExtrato w(raiz(), meios());
             contaEmDezembro(w);
             dialogs.answerYes();
             w.btnImprimeClick();
             // Checked after the failed print: a read that breaks off must still leave this shared
             // query with a fetch block of 2000.
             EXPECT_EQ(dm.Qry1.fetchBlock(), 2000);
         },
         {"Confirmação | Deseja Imprimir ?",
          "Extrato | Sem Conexão c/Banco de Dados no Relatório. Tente Novamente, por favor."},
         "Erro DataModulo1R, Select frmRelBcoExtrato"},
        {"card enquiry's operator list",
         "cartoes",
         [&]
         {
             // No click is needed here: the operator list is read while the window opens, so the
             // failure shows at once and the list stays empty.
             TfrmConsTitulosCartao w(raiz(), janelas::paraImprimir(meios()));
             testsupport::mostra(w);
             EXPECT_EQ(w.cmbCartoes->count(), 0);
         },
         {"Acesso ao Banco de Dados | Erro de Conexão c/ Servidor/Internet",
          "Banco de Dados | relation \"cartoes\" does not exist"},
         "Erro Select frm_ConsTitulosCartao, Consulta de títulos a receber"},
    });
}

// The report module out of reach when a print starts: said under the database's title, nothing logged.
TEST_F(Falhas, APrintWithoutTheReportModuleSaysSo)
{
    // This is a payable. No receivable is stored, yet the second case expects the connection's
    // message and not the one about an empty result.
    titulo({.cnpj = "11222333000181", .nota = "000000001", .vencto = "261205", .valor = "100"});
    TfrmConsultaContasPagar pagar(raiz(), meios());
    testsupport::mostra(pagar);
    pagar.cmbLojas->setCurrentIndex(item(pagar.cmbLojas, "00"));
    pagar.cmbLojasChange();
    pagar.edtDataIni->setText("011226");
    pagar.edtDataFim->setText("311226");
    TfrmConsTitulosReceber receber(raiz(), meios());
    testsupport::mostra(receber);
    receber.cmbLojas->setCurrentIndex(item(receber.cmbLojas, "01"));
    receber.cmbLojasChange();
    // Cut only after both windows are open and their stores chosen, and only on the report
    // module's connection, so the print is the first step to meet the failure.
    testsupport::semServidor(relatorios.FDConnection1);
    const std::pair<const char *, std::function<void()>> casos[] = {
        {"payables", [&] { pagar.btnImprimeClick(); }},
        {"receivables", [&] { receber.btnImprimeClick(); }},
    };
    for (const auto &[nome, imprime] : casos)
    {
        SCOPED_TRACE(nome);
        // Log and messages are emptied for each case, so the second cannot pass or fail on what
        // the first left.
        exec("DELETE FROM erros");
        dialogs.clear();
        imprime();
        EXPECT_EQ(textos(), QStringList{"Acesso ao Banco de Dados | Erro de Conexão c/ Servidor/Internet"});
        EXPECT_EQ(erros(), QString());
    }
}
} // namespace
