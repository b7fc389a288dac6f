// A database read of the purchases-against-sales enquiry, of the supplier's-notes picker and of the note mirrors
// that fails: what the user is told, in order, and the error log, as the windows always told them.

#include "support/FalhasBanco.h"

#include "Relatorios.h"
#include "receipt/notas/frm_ConsNFeFornec2.h"
#include "receipt/relatorios/frm_ConsCompVend.h"
#include "receipt/relatorios/frm_EspelhoNotas.h"
#include "receipt/relatorios/frm_UnicaNota.h"
#include "support/Mostra.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace
{
using FalhasBanco = testsupport::ComFalhas<testsupport::Relatorios>;

// Rows pair a label and a relation name with an action, the dialogs expected as "title | text" in
// order, and the error log line. The expected log text shows that the named relation is absent
// while the action runs.
TEST_F(FalhasBanco, CadaJanelaDizOQueSempreDisse)
{
    // One window serves the first two rows, so product and period are filled once and both rows
    // repeat the same click. The check after the rows reads what the purchases row left in this
    // window.
    TConsCompVend w(raiz(), meios());
    w.defineCodigo(QStringLiteral("1001"), QStringLiteral("ARROZ 5KG"));
    w.edtDataIni->setText(QStringLiteral("01/05/24"));
    // With this period and product 1001 the fixture's sales are 4 + 1 at 02/05/24 and 2 at
    // 01/06/24, over both stores, which makes the 7,00 expected at the end.
    w.edtDataFim->setText(QStringLiteral("30/06/24"));
    const auto notas = [this]
    {
        TfrmConsNFeFornec2 p(raiz(), meios());
        // The supplier and store must be set before the picker is shown, because showing it is the
        // one action here and the failing read has to come from that.
        p.Public_Cnpj = QStringLiteral("11222333000181");
        p.Public_Loja = QStringLiteral("01");
        testsupport::mostra(p);
    };
    confereLinhas({
        {"vendas",
         "vendas",
         [&] { w.btcConsultaClick(); },
         {QStringLiteral("ERP Velquor | relation \"vendas\" does not exist")},
         QStringLiteral("Erro Consulta Vendas / relation \"vendas\" does not exist")},
        {"compras",
         "nota_items",
         [&] { w.btcConsultaClick(); },
         {QStringLiteral("ERP Velquor | relation \"nota_items\" does not exist")},
         QStringLiteral("Erro Consulta Compras / relation \"nota_items\" does not exist")},
        {"notas do fornecedor",
         "nota",
         notas,
         {QStringLiteral("Conexão com Banco | Sem Conexão com Banco de Dados")},
         QStringLiteral("Consulta Notas Recebidas / relation \"nota\" does not exist")},
    });
    // the sales are still listed when the purchases fail
    EXPECT_EQ(w.edtQtdVendas->text(), QStringLiteral("7,00"));
}
// The mirrors' supplier and note reads, the one note's print and the period's notes.
TEST_F(FalhasBanco, OsEspelhosDizemOQueSempreDisseram)
{
    // Number and series stay in place for the rows that read the note; the first row uses this
    // window just for its supplier check.
    TfrmUnicaNota unica(raiz(), meios());
    unica.edt_Nota->setText(QStringLiteral("000000123"));
    unica.edt_Serie->setText(QStringLiteral("001"));
    const auto nota = [&]
    {
        // The supplier is written again at each call, so a row does not depend on what an earlier
        // one left in the field.
        unica.edt_CnpjFab->setText(Forn1);
        unica.Btc1Click();
    };
    const auto periodo = [this]
    {
        auto *w = new TfrmEspelhoNotas(raiz(), meios());
        testsupport::mostra(*w);
        // Six digits are day, month, year: 10/05/24, the typing date of note 000000123.
        w->edt_Inicial->setText(QStringLiteral("100524"));
        w->edt_Final->setText(QStringLiteral("100524"));
        w->Btc1Click();
        // Flushes pending deferred deletions at once, since no event loop runs here; a window that
        // asked for its own deletion is then gone before the next row starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const QString semConexao = QStringLiteral("Sem Conexão com Banco de Dados");
    // A failed read gives two dialogs in the first, second and last rows: the connection notice,
    // then the ordinary "not found" text. In the print row the note itself is still read, so the
    // question comes first and the failure shows up at its items.
    confereLinhas({
        {"fornecedor",
         "fornecclientes",
         [&] { EXPECT_FALSE(unica.Testa_Cnpj(Forn1)); },
         {"ERP Velquor | " + semConexao, QStringLiteral("Acesso ao Banco Fornecedores | Fornecedor não Cadastrado")},
         QStringLiteral("Busca SQL DataModulo1, Fornec / relation \"fornecclientes\" does not exist")},
        {"nota",
         "nota",
         nota,
         {"ERP Velquor | " + semConexao, QStringLiteral("Acesso ao Banco NFe | Nota Fiscal não Encontrada")},
         QStringLiteral("Busca SQL DataModulo1, Nota / relation \"nota\" does not exist")},
        {"impressão da nota",
         "nota_items",
         [&]
         {
             // The yes has to be queued before the click, because the question opens inside it.
             dialogs.answerYes();
             nota();
         },
         {QStringLiteral("Confirmação | Deseja Imprimir Espelho da Nota ?"),
          QStringLiteral("Impressão da Nota 2 | Sem Conexão c/Banco de Dados. Tente Novamente, por favor.")},
         QStringLiteral("Erro DataModulo1R, Select UnicaNota / relation \"nota_items\" does not exist")},
        {"notas do período",
         "nota",
         periodo,
         {"Conexão com Banco | " + semConexao, QStringLiteral("Acesso ao Banco NFe | Não Encontrei Movimento na Data")},
         QStringLiteral("Busca SQL DataModulo1, EspelhoNotas / relation \"nota\" does not exist")},
    });
}

// The purchases-against-sales enquiry with the server out of reach: the module's notice for each of its two reads,
// nothing logged; back, the same enquiry reads both without a word.
TEST_F(FalhasBanco, ServidorForaNaConsultaDeComprasEVendas)
{
    TConsCompVend w(raiz(), meios());
    w.defineCodigo(QStringLiteral("1001"), QStringLiteral("ARROZ 5KG"));
    w.edtDataIni->setText(QStringLiteral("01/05/24"));
    w.edtDataFim->setText(QStringLiteral("30/06/24"));
    // Kept before semServidor changes the connection, so the same module can be brought back for
    // the second half of the test.
    const db::ConnectionParams certo = dm.FDConnection1.params();
    // Empties the error table, so that erros() speaks for this click alone.
    exec(QStringLiteral("DELETE FROM erros"));
    testsupport::semServidor(dm.FDConnection1);
    dialogs.clear();
    w.btcConsultaClick();
    const QString parametros = QStringLiteral("Velquor | Parâmetros de conexão com o Banco de Dados incorretos.");
    // The notice is expected twice, so the second read is still attempted after the first has
    // failed.
    EXPECT_EQ(textos(), (QStringList{parametros, parametros}));

    dm.FDConnection1.setParams(certo);
    EXPECT_EQ(erros(), QString());
    dialogs.clear();
    // Same window and same fields as before: the failed enquiry must leave nothing behind that
    // stops a later one.
    w.btcConsultaClick();
    EXPECT_EQ(textos(), QStringList());
}
} // namespace
