/*
 * Drives the receivable titles window against the test database and checks both what the user is
 * told and what is stored. Each test adds its titles through the fixture, opens the window with a
 * fixed clock, fills the widgets and calls the click handlers directly, then compares the recorded
 * dialogs and reads the rows back with SQL. The dialog recorder keeps its messages until it is
 * cleared, so tests with several steps clear it between them. The window's mode is read from
 * pBotao: INC while a new title is typed, ALT while one is edited, NUL after a save or a refused
 * start.
 */
#include "Recebimentos.h"
#include "core/VarGlobais.h"
#include "finance/recebimentos/frm_ConsReceb.h"
#include "finance/recebimentos/frm_TitulosReceber.h"
#include "platform/ui/StringGrid.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

namespace
{
// The window's "today": a title due on the 14th is overdue, one due on the 20th is not, and a
// change is stamped 261215. The fixture's rows carry 261201, so a restamped dat_alt can be told
// from the old one.
const QDateTime AgoraTitulos(QDate(2026, 12, 15), QTime(10, 30));

class TitulosReceber : public testsupport::Recebimentos
{
protected:
    std::unique_ptr<TfrmTitulosReceber> abre()
    {
        // The clock is replaced before the window is shown, so whatever it reads while opening
        // already sees the fixed date. Tests insert the titles they want listed before calling
        // this.
        auto w = std::make_unique<TfrmTitulosReceber>(raiz(), meios());
        w->agora = [] { return AgoraTitulos; };
        testsupport::mostra(*w);
        return w;
    }
    // A new title typed in full: store 02, the company, note 123/1/1, due on the 20th, 150,75, the first revenue.
    std::unique_ptr<TfrmTitulosReceber> novo()
    {
        // The window comes back in insertion mode with nothing saved, so a caller can spoil one
        // field before pressing save. Note, series and installment are typed without leading
        // zeros; the stored title has them as 000000123, 001 and 001.
        auto w = abre();
        w->btnNovoClick();
        w->cmbLojas->setCurrentIndex(item(w->cmbLojas, "02"));
        w->cmbLojasChange();
        w->edtCNPJ->setText("11.222.333/0001-81");
        w->edtNota->setText("123");
        w->edtSerie->setText("1");
        w->edtParcela->setText("1");
        w->dtpVencto->setDate(QDate(2026, 12, 20));
        w->edtValor->setText("150,75");
        w->cmbCodReceita->setCurrentIndex(0);
        return w;
    }
    // Counts the whole change log, not one title's rows, so zero after a refused save means that
    // no log row was left behind.
    int logs() { return scalar("SELECT count(*) FROM log_alteracoes").toInt(); }
};

TEST_F(TitulosReceber, NovoTituloGravaUmTituloAbertoESuaNota)
{
    auto w = novo();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Gravação Bem Sucedida"}));
    EXPECT_EQ(dialogs.lastTitle(), "Títulos");
    EXPECT_EQ(w->pBotao, "NUL");
    // The fixture adds no titles of its own, so the highest id is the one just saved.
    const QString id = scalar("SELECT max(id_parc) FROM parcelas");
    EXPECT_EQ(colunas(id, "tipo, cnpj, nota, serie, parcela, vencto, valor::numeric(18,2), datpag, vlpago, desp_rec, "
                          "id_loja, origem_receita, usuario"),
              "R|11222333000181|000000123|001|001|261220|150.75| |0.0000|01.01.01|2|T|ADMINISTRADOR");
    // The brackets make the blank visible: a title saved without a note still gets a note row,
    // holding a single space.
    EXPECT_EQ(scalar("SELECT '[' || observacao || ']' FROM parcelas_obs WHERE id_parct = " + id), "[ ]");
    // the grid shows it first, and it is in the fields
    EXPECT_EQ(w->StringGrid->Cells(0, 1), "Título Cli.");
    // Column 13 carries the title's id, which ties the grid row to the database row and to the id
    // field.
    EXPECT_EQ(w->StringGrid->Cells(13, 1), id);
    EXPECT_EQ(w->edtId->text(), id);
}

TEST_F(TitulosReceber, ValidacaoParaNaPrimeiraFalhaENadaGrava)
{
    // One way to spoil a complete title, with the message text and dialog title it must raise.
    struct Caso
    {
        const char *nome;
        std::function<void(TfrmTitulosReceber &)> muda;
        QString texto, titulo;
    };
    const QString valida = "Valida título a receber";
    // The first case lacks both customer and note yet expects the customer message alone, which
    // fixes the order of those two checks. A note of one blank counts as missing, and the 14th is
    // one day before the fixed clock.
    const QList<Caso> casos = {
        {"sem cliente e sem nota",
         [](TfrmTitulosReceber &w)
         {
             w.edtCNPJ->clear();
             w.edtNota->clear();
         },
         "Informe o CNPJ/CPF.", valida},
        {"cliente desconhecido", [](TfrmTitulosReceber &w) { w.edtCNPJ->setText("99888777000100"); },
         "Cnpj/CPF não Cadastrado", "Cliente"},
        {"sem nota", [](TfrmTitulosReceber &w) { w.edtNota->setText(" "); }, "Informe o número da nota.", valida},
        {"sem série", [](TfrmTitulosReceber &w) { w.edtSerie->clear(); }, "Informe a série da nota.", valida},
        {"sem parcela", [](TfrmTitulosReceber &w) { w.edtParcela->clear(); }, "Informe a parcela.", valida},
        {"vencido", [](TfrmTitulosReceber &w) { w.dtpVencto->setDate(QDate(2026, 12, 14)); },
         "Data do vencimento menor que data atual.", valida},
        {"valor zero", [](TfrmTitulosReceber &w) { w.edtValor->setText("0,00"); }, "Informe um valor válido.", valida},
        {"sem receita", [](TfrmTitulosReceber &w) { w.cmbCodReceita->setCurrentIndex(-1); },
         "Informe um código de receita.", valida},
        {"sem loja", [](TfrmTitulosReceber &w) { w.cmbLojas->setCurrentIndex(-1); }, "Selecione uma loja.", valida},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // A new window for each case, so that a field spoiled by one case cannot cause the message
        // of the next.
        auto w = novo();
        c.muda(*w);
        w->btnSalvarClick();
        EXPECT_EQ(dialogs.messages(), QStringList({c.texto}));
        EXPECT_EQ(dialogs.lastTitle(), c.titulo);
        // Still in insertion mode: after a refusal the user can correct the field and save again.
        EXPECT_EQ(w->pBotao, "INC");
        dialogs.clear();
    }
    // a store the user may not use
    entra("ana", "ANA", "8416", {"01"});
    auto w = novo();
    // Drops whatever novo() raised when it chose store 02 for a user limited to store 01, so the
    // one message expected below comes from the steps that follow.
    dialogs.clear();
    w->cmbLojas->setCurrentIndex(item(w->cmbLojas, "02"));
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Usuário sem Permissão para Acessar a Loja 02"}));
    EXPECT_EQ(dialogs.lastTitle(), "Seleção de Loja");
    // The refused store is also deselected, so it cannot stay behind as the title's store.
    EXPECT_EQ(w->cmbLojas->currentIndex(), -1);
    // Covers the refusals of the loop as well, since the table is not emptied in between.
    EXPECT_EQ(scalar("SELECT count(*) FROM parcelas"), "0");
}

TEST_F(TitulosReceber, ChaveDeQualquerTituloRecusada)
{
    // Typed as 123/1/1, the new title pads to note 000000123, series 001, installment 001, the key
    // of this payable. The type is not part of the key, so a payable blocks a receivable.
    titulo(Cli1, "000000123", "001", 1, "261220", "10", "P", QString(), "P"); // a payable with the same key
    auto w = novo();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Este registro de título a receber já existe nos sitema."}));
    EXPECT_EQ(dialogs.lastTitle(), "Títulos a receber");
    EXPECT_EQ(w->pBotao, "INC");
    // another installment of the note is accepted
    dialogs.clear();
    // Saved from the same window, which stayed in insertion mode; only the installment differs
    // from the refused key.
    w->edtParcela->setText("002");
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Gravação Bem Sucedida"}));
    // the server refuses a key taken meanwhile by itself
    EXPECT_EQ(
        chama("ins_titreceber_001", {"R", Cli1, "000000123", "001",    "001",      "261220", "10", "",  "",  "", "",
                                     "",  "0",  "01.01.01",  "261215", "10:00:00", "ANA",    "1",  "T", "0", "x"}),
        "Título já Cadastrado: 11222333000181000000123001001");
    // The payable and installment 002. The direct call to the server function, which bypasses the
    // window's own check, added nothing.
    EXPECT_EQ(scalar("SELECT count(*) FROM parcelas"), "2");
}

TEST_F(TitulosReceber, AlteracaoGravaTituloNotaELogPorColuna)
{
    // Seeded with values that differ from everything typed below, so each column checked in the
    // log has really changed.
    const QString id = titulo(Cli2, "000000050", "001", 1, "261218", "80", "T", "ANTES");
    auto w = abre();
    EXPECT_EQ(w->StringGrid->Cells(1, 1), "123.456.789-09"); // a person: the CPF of the key
    w->btnEditarClick();
    ASSERT_EQ(w->pBotao, "ALT");
    // The customer belongs to the title's key, so it is locked while editing.
    EXPECT_FALSE(w->edtCNPJ->isEnabled());
    w->dtpVencto->setDate(QDate(2026, 12, 28));
    w->edtValor->setText("95,50");
    w->cmbCodReceita->setCurrentIndex(item(w->cmbCodReceita, "01.01.02"));
    w->edtObs->setText("DEPOIS");
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Registro de títulos Alterado com sucesso."}));
    EXPECT_EQ(colunas(id, "cnpj, vencto, valor::numeric(18,2), desp_rec, dat_alt, usuario"),
              Cli2 + "|261228|95.50|01.01.02|261215|ADMINISTRADOR");
    EXPECT_EQ(scalar("SELECT observacao FROM parcelas_obs WHERE id_parct = " + id), "DEPOIS");
    // The log holds one row per changed column. The names are joined without DISTINCT, so a column
    // logged twice would show up twice and fail. The user goes from ANA to ADMINISTRADOR and the
    // date from 261201 to 261215, hence their rows.
    EXPECT_EQ(scalar("SELECT string_agg(campo, ',' ORDER BY campo) FROM log_alteracoes WHERE tabela = 'Parcelas' "
                     "AND codigo = '" +
                     id + "' AND campo IN ('vencto', 'valor', 'desp_rec', 'usuario', 'dat_alt')"),
              "dat_alt,desp_rec,usuario,valor,vencto");
    EXPECT_EQ(scalar("SELECT de_para FROM log_alteracoes WHERE campo = 'vencto'"), "De: 261218 p/ 261228");
}

// A refused note says the server's notice and then the database's text; a refused change-log row says its own
// text. Either way the title stays as it was.
TEST_F(TitulosReceber, AlteracaoRecusadaDizQualPassoFalhouENadaGrava)
{
    const QString id = titulo(Cli2, "000000050", "001", 1, "261218", "80", "T", "ANTES");
    // The table whose writes are made to fail, the dialogs expected in order, and the calls
    // expected in the error table.
    struct Caso
    {
        const char *nome;
        const char *tabela;
        QStringList textos;
        QString erros;
    };
    const Caso casos[] = {
        {"nota",
         "parcelas_obs",
         {"Acesso ao Banco de Dados | Erro de Conexão c/ Servidor/Internet", "Grava Títulos | recusado"},
         "Erro Select frm_TitulosReceber, Cadastro de Títulos"},
        {"log",
         "log_alteracoes",
         {"Grava Títulos | Erro Gravação Log Alterações. Registro não alterado."},
         "TransfDados em DataModulo1 passo 3"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // The trigger is created after the title and its note were seeded, so it stops only the
        // window's writes. It raises on each inserted or updated row, which makes the save fail at
        // that table.
        exec(QString("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
                     "'recusado'; END $$; CREATE TRIGGER recusa BEFORE UPDATE OR INSERT ON %1 FOR EACH ROW "
                     "EXECUTE FUNCTION recusa()")
                 .arg(c.tabela));
        exec("DELETE FROM erros");
        auto w = abre();
        w->btnEditarClick();
        w->edtValor->setText("95,50");
        w->edtObs->setText("DEPOIS");
        dialogs.clear();
        w->btnSalvarClick();
        QStringList textos;
        // Title and text are compared together, in the order shown, because the note failure
        // raises two dialogs and the log failure one.
        for (const auto &m : dialogs.shown())
            textos << m.title + " | " + m.text;
        EXPECT_EQ(textos, c.textos);
        EXPECT_EQ(w->pBotao, "ALT");
        // The title must keep 80 even when the failing step is the note or the log: the three
        // writes stand or fall together.
        EXPECT_EQ(colunas(id, "valor::numeric(18,2)"), "80.00");
        EXPECT_EQ(scalar("SELECT observacao FROM parcelas_obs WHERE id_parct = " + id), "ANTES");
        EXPECT_EQ(logs(), 0);
        // The error rows remain although the save itself left no trace, so they do not depend on
        // its success.
        EXPECT_EQ(scalar("SELECT string_agg(chamada, ';' ORDER BY id_erro) FROM erros"), c.erros);
        // The trigger goes first because it depends on the function, and both must be gone before
        // the next case creates them under the same names.
        exec(QString("DROP TRIGGER recusa ON %1; DROP FUNCTION recusa()").arg(c.tabela));
    }
}

TEST_F(TitulosReceber, ExclusaoApagaTituloENota)
{
    const QString id = titulo(Cli1, "000000060", "001", 1, "261218", "80", "T", "NOTA");
    auto w = abre();
    // The refusal is tried first, while the title still exists; the same window then deletes it on
    // the second click.
    dialogs.answerNo();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Exclusão de registro cancelada."}));
    dialogs.clear();
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Registro de títulos a receber excluido com sucesso."}));
    EXPECT_EQ(dialogs.lastTitle(), "Títulos a receber");
    // Title and note are checked separately, since an orphaned note row would not show in the
    // window.
    EXPECT_EQ(scalar("SELECT count(*) FROM parcelas WHERE id_parc = " + id), "0");
    EXPECT_EQ(scalar("SELECT count(*) FROM parcelas_obs WHERE id_parct = " + id), "0");
    EXPECT_TRUE(w->edtId->text().isEmpty());
}

TEST_F(TitulosReceber, CartaoERecebidoNaoSeAlteramNemExcluem)
{
    const QString cartao = titulo("00000000000000", "000000070", "001", 1, "261218", "80", "C");
    const QString recebido = titulo(Cli1, "000000071", "001", 1, "261218", "80");
    // A payment date is what makes a title received; this one is paid in full, on the 10th.
    exec("UPDATE parcelas SET datpag = '261210', vlpago = 80 WHERE id_parc = " + recebido);
    struct Caso
    {
        QString id;
        bool alterar;
        QString texto;
    };
    const QString cartoes = "Cartões são Lançados Automaticamente e não Podem ser Excluídos Manualmente";
    const QList<Caso> casos = {{cartao, true, cartoes},
                               {cartao, false, cartoes},
                               {recebido, true, "Título Recebido não Permite Alteração"},
                               {recebido, false, "Título Recebido não Permite Exclusão"}};
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.texto.toStdString());
        auto w = abre();
        // Row 1 holds the received title and row 2 the card title, although the card title was
        // inserted first. The assertion below stops the case if that order changes, before a wrong
        // title is edited or deleted.
        w->StringGridClick(c.id == recebido ? 1 : 2);
        ASSERT_EQ(w->edtId->text(), c.id);
        if (c.alterar)
            w->btnEditarClick();
        else
            w->btnDeletarClick();
        EXPECT_EQ(dialogs.messages(), QStringList({c.texto}));
        EXPECT_EQ(dialogs.lastTitle(), "Títulos a receber");
        // The refused edit did not enter ALT mode.
        EXPECT_EQ(w->pBotao, "NUL");
        dialogs.clear();
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM parcelas"), "2");
}

TEST_F(TitulosReceber, TituloRecebidoEntreEscolhaEGravacaoNaoSeAltera)
{
    const QString id = titulo(Cli1, "000000080", "001", 1, "261218", "80", "T", "NOTA");
    // Whole rows are compared as JSON, so a change to a column nobody thought of also fails the
    // test.
    const QString antes = linha(id);
    auto w = abre();
    w->btnEditarClick();
    w->edtValor->setText("70,00");
    w->edtObs->setText("OUTRA");
    exec("UPDATE parcelas SET datpag = '261215', vlpago = 80 WHERE id_parc = " + id); // another workstation
    // Taken after the receipt, as the state the refused save must leave untouched, payment
    // included.
    const QString recebido = linha(id);
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Título Recebido não Permite Alteração"}));
    EXPECT_EQ(linha(id), recebido);
    // Guards the test itself: if the receipt had not reached the row, the comparison above would
    // prove little.
    EXPECT_NE(antes, recebido);
    EXPECT_EQ(scalar("SELECT observacao FROM parcelas_obs WHERE id_parct = " + id), "NOTA");
    EXPECT_EQ(logs(), 0);
    // deletion is refused the same way
    dialogs.clear();
    w->StringGridClick(1);
    // With the receipt field empty the window has no sign of the payment, so the refusal has to
    // come from the stored row.
    w->edtRecebto->clear(); // the fields as they were read before the receipt
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Título Recebido não Permite Exclusão"}));
    EXPECT_EQ(scalar("SELECT count(*) FROM parcelas_obs"), "1");
}

TEST_F(TitulosReceber, ConsultaMostraOTituloComoGravado)
{
    const QString id = titulo(Cli1, "000000090", "001", 2, "261218", "80", "T", "NOTA");
    titulo(Cli2, "000000091", "001", 1, "261219", "30");
    // Paid with 75 of 80, so the amount received shown later cannot be mistaken for the title's
    // value.
    exec("UPDATE parcelas SET datpag = '261216', vlpago = 75 WHERE id_parc = " + id);
    auto w = abre();
    w->StringGridClick(1);
    // Kept to show that closing the search without a choice leaves the fields as they were.
    const QString mostrado = w->edtId->text();
    // closed without a choice: nothing comes back
    dialogs.answerModal(
        [](QDialog *d)
        {
            // The handler must be set before the click, which opens the search modally. The search
            // is run here too, so results are on screen when it closes without a choice.
            busca(static_cast<TfrmConsReceb *>(d), "00");
            return 0;
        });
    w->btnConsultaClick();
    EXPECT_EQ(w->edtId->text(), mostrado);
    dialogs.answerModal(
        [this](QDialog *d)
        {
            auto *c = static_cast<TfrmConsReceb *>(d);
            testsupport::mostra(*c);
            c->edtCNPJ->setText(Cli1);
            // The entry 00 finds a title of store 02, so it is not limited to one store.
            c->cmbLojas->setCurrentIndex(item(c->cmbLojas, "00"));
            c->cmbLojasChange();
            c->edtDataIni->setText("011226");
            c->edtDataFim->setText("311226");
            c->Btc1Click();
            EXPECT_EQ(c->StringGrid->Cells(9, 2), ""); // one customer's title only
            // Both handlers return 0, so it is the double click, not the dialog's result, that
            // hands the title back.
            c->StringGridDblClick(1);
            return 0;
        });
    w->btnConsultaClick();
    EXPECT_EQ(w->edtId->text(), id);
    EXPECT_EQ(w->edtRecebto->text(), "16/12/2026");
    EXPECT_EQ(w->edtRecebido->text(), "75,00");
    // The store field follows the title found, not the 00 entry used in the search.
    EXPECT_EQ(w->cmbLojas->currentText().left(2), "02");
    EXPECT_EQ(w->edtObs->text(), "NOTA");
}
} // namespace
