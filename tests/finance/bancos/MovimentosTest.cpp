/*
 * Tests the entry of bank movements, first with one account per window, then with a counterpart
 * account, where one save writes two rows. The pattern is to fill a valid form, change at most one
 * thing, save with a prepared yes, and compare the dialogs with the rows of `bco_extrato`. The
 * debit windows are handled through the types of the credit ones, so the same fillers serve both.
 * The last tests go below the windows: they make the server function refuse or fail, and call it
 * directly to show that it writes both rows or none.
 */
#include "Contas.h"
#include "finance/bancos/frm_BcoEntra.h"
#include "finance/bancos/RegistroBancos.h"
#include "finance/bancos/frm_BcoEntraContra.h"
#include "registries/bancos/frm_ConsBanco.h"
#include "registries/despesas/frm_ConsRec.h"
#include "support/Limitado.h"
#include "support/Mostra.h"
#include "support/Snapshots.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

namespace
{
// PostgreSQL's `concat_ws` leaves out nulls, so a column that came back null would shorten the
// line and break the comparison instead of passing unseen.
const QString Colunas = "SELECT concat_ws('|', banco, agencia, conta, doc, datamov, valor, tp, tipo, desprec, codlan, "
                        "cnpj, nota, serie, pc, codbco, conc, obs, idloja) FROM bco_extrato";

// The account look-up's answer: ITAU's account searched and taken.
int contaDoItau(QDialog *d)
{
    // The cast is unchecked: this may only answer a call that opens the account look-up. The
    // search leaves ITAU's account as the current row, and closing hands it back.
    auto *c = static_cast<TfrmConsBanco *>(d);
    c->edtRazaoSocial->setText("ITAU");
    c->btnDespesasClick();
    c->close();
    return 0;
}

class Movimentos : public ContasFixture
{
protected:
    // A form that passes the checks when `categoria` suits the window: a revenue for the credit,
    // an expense for the debit. Bank, agency and account are typed without leading zeros on
    // purpose, to be completed by the window. The dialogs are cleared last, so messages from the
    // opening do not count.
    void preenche(TfrmBcoEntra *w, const QString &categoria)
    {
        testsupport::mostra(*w);
        w->edtBanco->setText("1");
        w->edtAgencia->setText("123");
        w->edtConta->setText("12345");
        w->edtDoc->setText("555");
        w->cmbLanctos->setCurrentIndex(item(w->cmbLanctos, "TRF1 -"));
        w->edtDespesa->setText(categoria);
        w->edtValorPago->setText("1.234,56");
        w->edtDataPagto->setText("151226");
        w->edtObs->setText("DEPOSITO EM DINHEIRO");
        dialogs.clear();
    }
};

// The same typing goes through both windows. Only direction and kind differ: C with R for a
// credit, D with P for a debit. "1.234,56" is stored as 1234.5600, and "151226", day first, as
// "261215", year first.
TEST_F(Movimentos, ACreditAndADebitRowReadBackColumnByColumn)
{
    struct Caso
    {
        bool saida;
        QString categoria, linha;
    };
    const Caso casos[] = {
        {false, "01.01.01",
         "0001|00123|00000012345|555|261215|1234.5600|C|R|01.01.01|TRF1|00000000000000|000000000|000|000| | |"
         "DEPOSITO EM DINHEIRO|1"},
        {true, "02.01.01",
         "0001|00123|00000012345|555|261215|1234.5600|D|P|02.01.01|TRF1|00000000000000|000000000|000|000| | |"
         "DEPOSITO EM DINHEIRO|1"},
    };
    for (const Caso &c : casos)
    {
        // `scalar` compares a single line, so the row of the previous case has to go.
        exec("DELETE FROM bco_extrato");
        std::unique_ptr<TfrmBcoEntra> w(c.saida ? static_cast<TfrmBcoEntra *>(new TfrmBcoSai(raiz(), meios()))
                                                : new TfrmBcoEntra(raiz(), meios()));
        preenche(w.get(), c.categoria);
        EXPECT_EQ(w->cmbLojas->currentText().left(2), "01"); // the chain's only store, chosen at once
        dialogs.answerYes();
        w->btcBaixaClick();
        EXPECT_EQ(dialogs.messages(), QStringList{"Lançamento Gravado"});
        EXPECT_EQ(dialogs.lastTitle(), "Gravação");
        EXPECT_EQ(scalar(Colunas), c.linha);
        // ready for the next movement of the same account
        EXPECT_EQ(w->edtBanco->text(), "0001");
        EXPECT_EQ(w->edtConta->text(), "00000012345");
        EXPECT_TRUE(w->edtDoc->text().isEmpty());
        EXPECT_TRUE(w->edtDespesa->text().isEmpty());
        EXPECT_EQ(w->cmbLanctos->currentIndex(), -1);
        // The description stays on the screen although the category's code has been emptied for
        // the next movement.
        EXPECT_FALSE(w->edtDescDesp->text().isEmpty());
    }
}

// The document typed keeps its 8 digits; one set by code (a bank line's, from the reconciliation) is saved whole.
TEST_F(Movimentos, TheDocumentIsTypedUpToEightAndSetWholeByCode)
{
    TfrmBcoEntra w(raiz(), meios());
    preenche(&w, "01.01.01");
    // The filler has already put "555" there, and the key presses would be added to it.
    w.edtDoc->clear();
    // Real key presses are cut at eight digits, while the later `setText` keeps all eighteen.
    // QLineEdit's own `maxLength` would not do for this, as it cuts text set by code as well.
    QTest::keyClicks(w.edtDoc, "1234567890");
    EXPECT_EQ(w.edtDoc->text(), "12345678");
    w.edtDoc->setText("202401120000906123");
    testsupport::fotografa(&w, QStringLiteral("bco_entra"));
    dialogs.answerYes();
    w.btcBaixaClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Lançamento Gravado"});
    EXPECT_EQ(scalar("SELECT doc FROM bco_extrato"), "202401120000906123");
}

TEST_F(Movimentos, RefusalsWriteNothing)
{
    struct Caso
    {
        std::function<void(TfrmBcoEntra *)> muda;
        QString mensagem, titulo;
    };
    // Each case spoils one field of the valid form, so one message is expected. Agency 50 exists,
    // but under bank 0341 and not 0001. A blank document counts as none, four characters are too
    // few for the note, and "310299" reads as 31 February.
    const Caso casos[] = {
        {[](TfrmBcoEntra *w) { w->edtAgencia->setText("50"); }, "Banco/Agência/Conta não Cadastrados",
         "Banco, Ag, Conta"},
        {[](TfrmBcoEntra *w) { w->edtDespesa->clear(); }, "Informe a Despesa", "Despesas"},
        {[](TfrmBcoEntra *w) { w->edtDespesa->setText("09.09.09"); }, "Receita não Cadastrada", "Receitas"},
        {[](TfrmBcoEntra *w) { w->edtDoc->setText(" "); }, "Informe o Documento", "Doc"},
        {[](TfrmBcoEntra *w) { w->cmbLanctos->setCurrentIndex(-1); }, "Selecione um Código de Lançamento", "Lancto"},
        {[](TfrmBcoEntra *w) { w->edtObs->setText("ABCD"); }, "Informe Observação", "Obs"},
        {[](TfrmBcoEntra *w) { w->edtValorPago->setText("0,00"); }, "Informe o Valor do Documento", "Valor"},
        {[](TfrmBcoEntra *w) { w->edtDataPagto->setText("310299"); }, "Data Inválida", "Entrada de Dados"},
    };
    for (const Caso &c : casos)
    {
        // A new window for each case, so that a field emptied by one refusal does not cause the
        // next.
        TfrmBcoEntra w(raiz(), meios());
        preenche(&w, "01.01.01");
        c.muda(&w);
        dialogs.answerYes();
        w.btcBaixaClick();
        EXPECT_EQ(dialogs.messages(), QStringList{c.mensagem});
        EXPECT_EQ(dialogs.lastTitle(), c.titulo);
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM bco_extrato"), "0");
}

TEST_F(Movimentos, TheAccountBlockChecksEachFieldOnEnterAndTakesTheLookUpsAccount)
{
    TfrmBcoSai w(raiz(), meios());
    testsupport::mostra(w);
    dialogs.clear();
    struct Caso
    {
        QLineEdit *campo;
        QString texto, esperado, mensagem, titulo;
    };
    // The order matters, because each field is checked against those before it: agency 50 fails
    // under bank 0001, and account 777 fails under 0001 and 00123. A refused value is emptied and
    // an accepted one is completed with zeros, so each valid row prepares the next.
    const Caso casos[] = {
        {w.edtBanco, "1", "0001", "", ""},
        {w.edtAgencia, "50", "", "Banco/Agência não Cadastrados", "Banco e Agência"},
        {w.edtAgencia, "123", "00123", "", ""},
        {w.edtConta, "777", "", "Banco/Agência/Conta não Cadastrados", "Banco, Agência, Conta"},
        {w.edtConta, "12345", "00000012345", "", ""},
        {w.edtBanco, "237", "", "Banco não Cadastrado", "Banco"},
    };
    for (const Caso &c : casos)
    {
        c.campo->setText(c.texto);
        QTest::keyClick(c.campo, Qt::Key_Return);
        EXPECT_EQ(c.campo->text(), c.esperado) << c.texto.toStdString();
        EXPECT_EQ(dialogs.messages(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        EXPECT_EQ(dialogs.lastTitle(), c.titulo);
        dialogs.clear();
    }
    // The refused bank 237 emptied only its own field; the names of the last valid bank and agency
    // are still shown.
    EXPECT_EQ(w.edtNomeBanco->text(), "BANCO DO BRASIL");
    EXPECT_EQ(w.edtNomeAgencia->text(), "CENTRO");
    // The answer is set before the key, since F2 opens a modal look-up that has to close before
    // `keyClick` returns.
    dialogs.answerModal(contaDoItau);
    QTest::keyClick(w.edtConta, Qt::Key_F2);
    EXPECT_EQ(QStringList({w.edtBanco->text(), w.edtAgencia->text(), w.edtConta->text()}),
              (QStringList{"0341", "00050", "00000000777"}));
}

// As the menu opens them: F2 in the first account of each entry window opens the account look-up, whose row fills
// the account.
class MovimentosPeloMenu : public testsupport::ComLimitado<ContasFixture>
{
protected:
    void SetUp() override
    {
        ComLimitado::SetUp();
        finance::registraBancos();
    }
    // A template because each window is reached through its own type. ASSERT_NE leaves only this
    // helper, so a window that does not open is reported under its class name and the next ones
    // are still tried.
    template <class W> void contaDaConsulta(const QString &classe)
    {
        SCOPED_TRACE(classe.toStdString());
        auto *w = abrePeloMenu<W>(classe);
        ASSERT_NE(w, nullptr);
        dialogs.clear();
        dialogs.answerModal(contaDoItau);
        QTest::keyClick(w->edtConta, Qt::Key_F2);
        EXPECT_EQ(QStringList({w->edtBanco->text(), w->edtAgencia->text(), w->edtConta->text()}),
                  (QStringList{"0341", "00050", "00000000777"}));
    }
};

TEST_F(MovimentosPeloMenu, EachEntryWindowTakesTheLookUpsAccount)
{
    // Two names for each of the four windows: the one the menu asks for and the one the window
    // checks itself.
    entraLimitado({QStringLiteral("01")}, {"TfrmBcoEntra", "frmBcoEntra", "TfrmBcoSai", "frmBcoSai", "TfrmBcoEntraContra",
                                           "frmBcoEntraContra", "TfrmBcoSaiContra", "frmBcoSaiContra"});
    contaDaConsulta<TfrmBcoEntra>("TfrmBcoEntra");
    contaDaConsulta<TfrmBcoSai>("TfrmBcoSai");
    contaDaConsulta<TfrmBcoEntraContra>("TfrmBcoEntraContra");
    contaDaConsulta<TfrmBcoSaiContra>("TfrmBcoSaiContra");
}

TEST_F(Movimentos, ARefusedInsertKeepsTheFieldsForAnotherTry)
{
    // The constraint refuses just the document that the filler types, so the form passes the
    // window's checks and fails at the insert.
    exec("ALTER TABLE bco_extrato ADD CONSTRAINT sem_doc_555 CHECK (doc <> '555')");
    TfrmBcoEntra w(raiz(), meios());
    preenche(&w, "01.01.01");
    dialogs.answerYes();
    w.btcBaixaClick();
    // Asserted before the entries are read by position. `shown()` also holds the question answered
    // with yes, which puts the second message at index 2.
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[0], "Erro de Gravação Tabela,Tente Novamente");
    EXPECT_EQ(dialogs.shown()[2].title, "Banco de Dados");
    EXPECT_EQ(w.edtDoc->text(), "555");
    EXPECT_EQ(w.edtDespesa->text(), "01.01.01");
    EXPECT_EQ(scalar("SELECT count(*) FROM bco_extrato"), "0");
}

TEST_F(Movimentos, TheDebitWindowChecksTheStoreRightAtSave)
{
    exec("INSERT INTO lojas (id_loja, fantasia) VALUES (2, 'LOJA 02')");
    // The user may act only in store 01, yet the list still offers store 02. The right is checked
    // at the save, which then drops the choice and writes nothing.
    entra("caixa", "CAIXA", "8416", {"01"});
    TfrmBcoSai w(raiz(), meios());
    preenche(&w, "02.01.01");
    w.cmbLojas->setCurrentIndex(1);
    dialogs.answerYes();
    w.btcBaixaClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Usuário sem Permissão para Acessar a Loja 02"});
    EXPECT_EQ(dialogs.lastTitle(), "Seleção de Loja");
    EXPECT_EQ(w.cmbLojas->currentIndex(), -1);
    EXPECT_EQ(scalar("SELECT count(*) FROM bco_extrato"), "0");
}

TEST_F(Movimentos, TheRevenuePickerListsTheRevenueChart)
{
    TfrmConsRec p(raiz(), meios());
    testsupport::mostra(p);
    EXPECT_EQ(p.windowTitle(), "Consulta Cadastro de Receitas");
    ASSERT_EQ(p.tvCategoria->topLevelItemCount(), 1);
    EXPECT_EQ(p.tvCategoria->topLevelItem(0)->text(0), "01.01.01 - VENDAS A VISTA");
    // Nothing was clicked: the first category is already the current one when the picker opens.
    EXPECT_EQ(p.categoria(), "01.01.01");
    EXPECT_EQ(p.descricao(), "VENDAS A VISTA");
}

class Contrapartida : public ContasFixture
{
protected:
    // The first account is typed in full and the second without zeros, so the expected rows show
    // that the second is completed too. The one document, value and date serve both rows.
    void preenche(TfrmBcoEntraContra *w)
    {
        testsupport::mostra(*w);
        w->edtBanco->setText("0001");
        w->edtAgencia->setText("00123");
        w->edtConta->setText("00000012345");
        w->edtBanco2->setText("341");
        w->edtAgencia2->setText("50");
        w->edtConta2->setText("777");
        w->edtDoc->setText("900");
        w->edtValorPago->setText("500,00");
        w->edtDataPagto->setText("01/12/2026");
        w->cmbLanctos->setCurrentIndex(item(w->cmbLanctos, "TRF1 -"));
        w->cmbLanctos2->setCurrentIndex(item(w->cmbLanctos2, "TAR1 -"));
        w->edtDespesa->setText("01.01.01");
        w->edtDespesa2->setText("02.01.01");
        w->edtObs->setText("TRANSFERENCIA ENTRE CONTAS");
        dialogs.clear();
    }
};

// The credit window books the first account as C with R and the second as D with P, each with its
// own category and code. The note goes to the first row only; the second gets a blank.
TEST_F(Contrapartida, WritesBothRowsAndKeepsTheAccountOnTop)
{
    TfrmBcoEntraContra w(raiz(), meios());
    preenche(&w);
    QStringList segunda;
    for (int i = 0; i < w.cmbLanctos2->count(); ++i)
        segunda << w.cmbLanctos2->itemText(i);
    EXPECT_EQ(segunda, (QStringList{"TAR1 - TARIFA BANCARIA", "TRF1 - TRANSFERENCIA"}));
    dialogs.answerYes();
    w.btcBaixaClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Lançamento Gravado"});
    // `linhas` sorts by text, which puts bank 0001 before 0341 whichever row was written first.
    EXPECT_EQ(linhas(Colunas),
              (QStringList{"0001|00123|00000012345|900|261201|500.0000|C|R|01.01.01|TRF1|00000000000000|000000000|"
                           "000|000| | |TRANSFERENCIA ENTRE CONTAS|1",
                           "0341|00050|00000000777|900|261201|500.0000|D|P|02.01.01|TAR1|00000000000000|000000000|"
                           "000|000| | | |1"}));
    EXPECT_EQ(w.edtBanco->text(), "0001");
    EXPECT_TRUE(w.edtBanco2->text().isEmpty());
    EXPECT_TRUE(w.edtValor2->text().isEmpty());
}

// The reverse of the credit window: after the save the second account stays, completed to "0341",
// and the first is emptied.
TEST_F(Contrapartida, TheExitWindowKeepsTheSecondAccount)
{
    TfrmBcoSaiContra w(raiz(), meios());
    preenche(&w);
    dialogs.answerYes();
    w.btcBaixaClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Lançamento Gravado"});
    EXPECT_EQ(scalar("SELECT count(*) FROM bco_extrato"), "2");
    EXPECT_TRUE(w.edtBanco->text().isEmpty());
    EXPECT_EQ(w.edtBanco2->text(), "0341");
}

TEST_F(Contrapartida, TheSecondAccountAndCodeAreCheckedAtSave)
{
    struct Caso
    {
        std::function<void(TfrmBcoEntraContra *)> muda;
        QString mensagem, titulo;
    };
    // The rest of the form is valid, so these reach the checks that belong to the pair. "01.01.01"
    // exists, but as a revenue, and so is no answer for the expense of the second account.
    const Caso casos[] = {
        {[](TfrmBcoEntraContra *w) { w->edtConta2->setText("999"); }, "Banco/Agência/Conta não Cadastrados",
         "Banco, Ag, Conta"},
        {[](TfrmBcoEntraContra *w) { w->cmbLanctos2->setCurrentIndex(-1); }, "Selecione um Código de Lançamento",
         "Lancto"},
        {[](TfrmBcoEntraContra *w) { w->edtDespesa2->setText("01.01.01"); }, "Despesa não Cadastrada", "ERP Velquor"},
        {[](TfrmBcoEntraContra *w) { w->edtDespesa->clear(); }, "Informe a Receita", "ERP Velquor"},
    };
    for (const Caso &c : casos)
    {
        TfrmBcoEntraContra w(raiz(), meios());
        preenche(&w);
        c.muda(&w);
        dialogs.answerYes();
        w.btcBaixaClick();
        EXPECT_EQ(dialogs.messages(), QStringList{c.mensagem});
        EXPECT_EQ(dialogs.lastTitle(), c.titulo);
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM bco_extrato"), "0");
}

// A refusal of the server function and a failed call: told, nothing written, the typing kept for another try.
TEST_F(Contrapartida, ARefusalOrAFailedCallKeepsTheTyping)
{
    struct Caso
    {
        const char *nome, *antes, *depois;
        QStringList textos; // "title | text"; a database text only by its start
        QString log;
    };
    // The two ways a save can fail on the server. In the first, TAR1 is deleted after the window
    // has listed it, so the window accepts it and the function answers with a refusal, which is
    // not logged. In the second, the function is renamed, so the call itself breaks: two messages
    // are shown and an entry goes to `erros`.
    const Caso casos[] = {
        {"recusa",
         "DELETE FROM bco_lanctos WHERE id_lancto = 'TAR1'",
         "INSERT INTO bco_lanctos VALUES ('TAR1', 'TARIFA BANCARIA')",
         {"Gravação | Código de Lançamento Não Cadastrado: TAR1"},
         ""},
        {"falha",
         "ALTER FUNCTION ins_bcoentracp_001 RENAME TO ins_bcoentracp_001_fora",
         "ALTER FUNCTION ins_bcoentracp_001_fora RENAME TO ins_bcoentracp_001",
         {"Banco de Dados | ", "Banco de Dados | Erro de Conexão c/ Servidor/Internet"},
         "Erro Grava frmBcoEntraContra"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TfrmBcoEntraContra w(raiz(), meios());
        preenche(&w);
        exec("DELETE FROM erros");
        // Runs after the form is filled, or the missing code could not have been chosen in the
        // list.
        exec(c.antes);
        dialogs.answerYes();
        w.btcBaixaClick();
        // Put back before the checks, because the ASSERT below may leave the test and the next
        // case needs the database whole.
        exec(c.depois);
        QStringList textos;
        // The question is among the dialogs shown and is left out here, so only the messages are
        // compared.
        for (const auto &d : dialogs.shown())
            if (d.what == ui::ScriptedDialogs::Shown::Message)
                textos << d.title + " | " + d.text;
        ASSERT_EQ(textos.size(), c.textos.size());
        for (int i = 0; i < textos.size(); ++i)
            EXPECT_TRUE(textos[i].startsWith(c.textos[i])) << textos[i].toStdString();
        if (!c.log.isEmpty())
        {
            EXPECT_TRUE(textos[0].contains("ins_bcoentracp_001")) << textos[0].toStdString();
        }
        // `string_agg` over no rows is null; `coalesce` turns that into an empty text for the case
        // without a log entry.
        EXPECT_EQ(scalar("SELECT coalesce(string_agg(chamada, ';'), '') FROM erros"), c.log);
        EXPECT_EQ(scalar("SELECT count(*) FROM bco_extrato"), "0");
        EXPECT_EQ(w.edtDoc->text(), "900");
        EXPECT_EQ(w.edtValorPago->text(), "500,00");
    }
}

TEST_F(Contrapartida, TheServerWritesBothRowsOrNone)
{
    // Only the function, the second account and its code vary; the first account's data are valid
    // in each case. A function that wrote the first row before checking the second would therefore
    // leave a row behind.
    const QString chamada = "SELECT retorno FROM %1(banco1 => '0001', agencia1 => '00123', conta1 => '00000012345', "
                            "datamov1 => '261201', doc1 => '1', valor1 => 10, desprec1 => '01.01.01', codlan1 => "
                            "'TRF1', obs1 => 'x', idloja1 => 1, banco2 => '0341', agencia2 => '00050', conta2 => "
                            "'%2', desprec2 => '02.01.01', codlan2 => '%3', obs2 => ' ')";
    // "777" is refused because the server takes the account as it comes; completing it with zeros
    // is the window's work. Both functions, credit and debit, give their refusal as a text result
    // instead of raising an error.
    const std::tuple<QString, QString, QString, QString> casos[] = {
        {"ins_bcoentracp_001", "00000000777", "XXXX", "Código de Lançamento Não Cadastrado: XXXX"},
        {"ins_bcosaidacp_001", "777", "TAR1", "Banco/Agência/Conta não Cadastrados: 0341.00050.777"},
        {"ins_bcosaidacp_001", "00000000777", "", "Código de Lançamento Não Cadastrado: "},
    };
    for (const auto &[funcao, conta2, codlan2, resposta] : casos)
        EXPECT_EQ(scalar(chamada.arg(funcao, conta2, codlan2)), resposta);
    EXPECT_EQ(scalar("SELECT count(*) FROM bco_extrato"), "0");
}
} // namespace
