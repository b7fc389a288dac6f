// A read of the central module's windows that fails: what the user is told, as each window always told it.

#include "JanelasTestBase.h"
#include "core/lembretes/frm_LembretesCons.h"
#include "core/logs/frm_RelErros.h"
#include "core/logs/frm_RelLogAlteracao.h"
#include "support/FalhasBanco.h"
#include "support/Mostra.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace
{
class FalhasJanelas : public testsupport::ComFalhas<JanelaLogadaDbTest>
{
};

TEST_F(FalhasJanelas, EachWindowSaysWhatItAlwaysSaid)
{
    const QString semConexao = QStringLiteral("Conexão com Banco | Sem Conexão com Banco de Dados");
    confere({
        {"reminders of the day",
         "lembretes",
         [&]
         {
             TfrmLembretesCons lista(raiz(), meios());
             lista.ListaDia(QDate(2031, 9, 17));
             EXPECT_EQ(lista.lblItens->text(), QStringLiteral("Sem Lembretes na Data"));
         },
         {semConexao},
         ""},
        // the log itself is away: nothing can be logged
        {"error report",
         "erros",
         [&]
         {
             TfrmRelErros w(raiz(), meios());
             w.edt_Inicial->setText(QStringLiteral("250325"));
             w.edt_Final->setText(QStringLiteral("050425"));
             dialogs.answerYes();
             w.Btc1Click();
         },
         {QStringLiteral("Confirmação | Deseja imprimir relatório de erros do sistema ?"), semConexao},
         ""},
        // the change log's report: an untitled box (under the program's name), the log, the connection dropped
        {"change log report",
         "log_alteracoes",
         [&]
         {
             TfrmRelLogAlteracao w(raiz(), janelas::paraImprimir(meios()));
             testsupport::mostra(w);
             w.btnImprimeClick();
             EXPECT_FALSE(dm.FDConnection1.connected());
         },
         {QStringLiteral("Velquor | Erro de Conexão c/ Servidor/Internet")},
         QStringLiteral(
             "Erro Select RT018 \"Relatório de Log de Alteração de Cadastros p/ Período\" – LogAlteracoes.fr3")},
    });
}
} // namespace
