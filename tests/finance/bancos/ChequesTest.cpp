/*
 * Drives the window that registers a book of cheques and the one that alters its leaves by calling
 * their button handlers, then checks three things: the dialogs captured in `dialogs`, the window's
 * state and the rows in the database. The books are saved through the window in the first group of
 * tests, while the later groups create their leaves with the database function and work on those.
 * `pBotao` tells the state the handlers leave behind: "NUL" at rest, "INC" while including, "ALT"
 * while altering. A refused save keeps its state, so the tests undo before they start the next
 * case.
 */
#include "Contas.h"
#include "finance/bancos/RegistroBancos.h"
#include "finance/bancos/frm_Cheques.h"
#include "finance/bancos/frm_TalaoCheque.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "support/EstadosCampos.h"
#include "support/Limitado.h"
#include "support/LogRecusado.h"
#include "support/Mostra.h"
#include "support/Snapshots.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <gtest/gtest.h>

namespace
{
// The window opens only after the base has inserted the accounts, and the dialogs are cleared
// last, so a test sees just the messages of its own steps.
class Taloes : public ContasFixture
{
protected:
    void SetUp() override
    {
        ContasFixture::SetUp();
        w = new TfrmTalaoCheque(raiz(), meios());
        testsupport::mostra(*w);
        dialogs.clear();
    }
    void TearDown() override
    {
        // A QPointer turns null once its window is gone, and deleting null does nothing, so this
        // holds even if a test has closed the window. It goes before the base tear-down because
        // the window was built on `raiz()` and `meios()`.
        delete w.data();
        ContasFixture::TearDown();
    }
    // Leaves the window in "INC" with the first account chosen and both numbers typed, nothing
    // saved yet. Bank, agency and account come from the list entry, not from typing.
    void novo(const QString &primeiro, const QString &ultimo)
    {
        w->btnNovoClick();
        w->cmbBancos->setCurrentIndex(item(w->cmbBancos, "0001."));
        w->cmbBancosChange();
        w->edtPrimeiro->setText(primeiro);
        w->edtUltimo->setText(ultimo);
    }
    QPointer<TfrmTalaoCheque> w;
};

// Both ends count: 1 to 20 gives 20 - 1 + 1 = 20 leaves, the number that comes back in the message
// and in `quant_folhas`. The numbers are stored with eight digits, so "1" becomes "00000001".
TEST_F(Taloes, ABookOfTwentyGetsItsBlankLeaves)
{
    novo("1", "20");
    EXPECT_EQ(w->edtBanco->text(), "0001");
    EXPECT_EQ(w->edtAgencia->text(), "00123");
    EXPECT_EQ(w->edtConta->text(), "00000012345");
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Registro gravado com sucesso.  >>  Ok - 20"});
    EXPECT_EQ(dialogs.lastTitle(), "Cadastro talão de cheques");
    EXPECT_EQ(scalar("SELECT concat_ws('|', banco, agencia, conta, primeiro, ultimo, quant_folhas) FROM talaocheque"),
              "0001|00123|00000012345|00000001|00000020|20");
    // DISTINCT folds the twenty leaves into one text only if they share status, account and date.
    // A null date would add a "-" at the end; its absence shows that the column holds an empty
    // text instead.
    EXPECT_EQ(scalar("SELECT concat_ws('|', count(*), min(cheque), max(cheque), sum(vl_cheque), "
                     "string_agg(DISTINCT status || bco || age || cc || coalesce(dat_cheque, '-'), ',')) FROM cheques"),
              "20|00000001|00000020|0.0000|B00010012300000012345");
    EXPECT_EQ(w->pBotao, "NUL");
    EXPECT_EQ(w->StringGrid->Rows(1), (QStringList{scalar("SELECT id_talao FROM talaocheque"), "BANCO DO BRASIL",
                                                   "0001", "00123", "00000012345", "00000001", "00000020", "20"}));
}

// The book 1 to 20 saved first stays in the table for both cases, and its id is part of the
// overlap message.
TEST_F(Taloes, OverlappingOrOversizedBooksAreRefused)
{
    novo("1", "20");
    w->btnSalvarClick();
    dialogs.clear();
    const std::pair<QString, QString> casos[] = {
        {"15", "Não foi possível gravar Intervalo já cadastrado no talão " +
                   scalar("SELECT id_talao FROM talaocheque") + " desta conta."},
        {"2000", "Não foi possível gravar Um talão não pode ter mais de 1000 fôlhas."},
    };
    for (const auto &[primeiro, mensagem] : casos)
    {
        // First plus 1000 makes 1001 leaves, one above the limit: 2000 to 3000. The case of 15
        // would break that limit too, so its last number is brought down to 30, leaving only the
        // overlap on leaves 15 to 20.
        novo(primeiro, QString::number(primeiro.toInt() + 1000));
        if (primeiro == u"15")
            w->edtUltimo->setText("30");
        w->btnSalvarClick();
        EXPECT_EQ(dialogs.messages(), QStringList{mensagem});
        EXPECT_EQ(dialogs.lastTitle(), "Erro de gravação no Banco");
        EXPECT_EQ(w->pBotao, "INC");
        w->btnDesfazClick();
        dialogs.clear();
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM cheques"), "20");
}

// The check on the order of the numbers lives in `CalculaFolhas`, which the save runs again. That
// is why a save after the direct call gives two messages: the order first, then the missing
// numbers.
TEST_F(Taloes, ALastNumberBelowTheFirstIsRefused)
{
    novo("100", "50");
    EXPECT_FALSE(w->CalculaFolhas());
    EXPECT_EQ(dialogs.messages(), QStringList{"O primeiro número tem que ser menor que o segundo."});
    EXPECT_EQ(w->edtQtFolhas->text(), "0");
    dialogs.clear();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), (QStringList{"O primeiro número tem que ser menor que o segundo.",
                                               "Informe o primeiro e o último número de cheques no talão."}));
    w->btnDesfazClick();
    dialogs.clear();
    // `novo` is not used here, since it would choose a bank; with valid numbers and no account the
    // save must stop at the account.
    w->btnNovoClick();
    w->edtPrimeiro->setText("1");
    w->edtUltimo->setText("5");
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Informe o banco, agência e conta corrente do talão."});
    EXPECT_EQ(scalar("SELECT count(*) FROM talaocheque"), "0");
}

class Folhas : public ContasFixture
{
protected:
    void SetUp() override
    {
        ContasFixture::SetUp();
        // A fatal failure here ends the set-up and skips the test body; `w` is then still null,
        // which the tear-down can delete.
        ASSERT_EQ(scalar("SELECT ins_talao_cheque_001('0001', '00123', '00000012345', '00000001', '00000005', 5)"),
                  "Ok - 5");
        w = new TfrmCheques(raiz(), meios());
        testsupport::mostra(*w);
        dialogs.clear();
    }
    void TearDown() override
    {
        delete w.data();
        ContasFixture::TearDown();
    }
    // Finds the leaf by its number in column 8, starting below the header row, then clicks as a
    // user would. FAIL leaves only this helper, so a test calling it with an unknown number is
    // marked failed but goes on.
    void clica(const QString &cheque)
    {
        for (int r = 1; r < w->StringGrid->RowCount(); ++r)
            if (w->StringGrid->Cells(8, r) == cheque)
            {
                w->StringGrid->setRow(r);
                w->StringGridClick();
                return;
            }
        FAIL() << cheque.toStdString();
    }
    QPointer<TfrmCheques> w;
};

TEST_F(Folhas, LeafChangeRules)
{
    // Leaf 1 stays blank; the other four cross status U or C with a value of 0 or 10. The value is
    // decisive before the status: leaf 5 is cancelled with 10 and is refused as settled, while
    // leaf 2, used with 0, may still be altered.
    exec("UPDATE cheques SET status = 'U', vl_cheque = 0 WHERE cheque = '00000002';"
         "UPDATE cheques SET status = 'U', vl_cheque = 10 WHERE cheque = '00000003';"
         "UPDATE cheques SET status = 'C', vl_cheque = 0 WHERE cheque = '00000004';"
         "UPDATE cheques SET status = 'C', vl_cheque = 10 WHERE cheque = '00000005'");
    // The window listed the leaves before the updates, so it has to read them again.
    w->CarregaCheques();
    EXPECT_EQ(w->lblTotal->text(), "Total de fôlhas de cheques cadastradas: 5");
    const std::pair<QString, QString> casos[] = {
        {"00000001", ""},
        {"00000002", ""},
        {"00000003", "Este cheque foi liquidado."},
        {"00000004", "Este cheque foi cancelado."},
        {"00000005", "Este cheque foi liquidado."},
    };
    for (const auto &[cheque, mensagem] : casos)
    {
        clica(cheque);
        w->btnEditarClick();
        EXPECT_EQ(dialogs.messages(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem})
            << cheque.toStdString();
        EXPECT_EQ(w->pBotao, mensagem.isEmpty() ? "ALT" : "NUL");
        w->btnDesfazClick();
        dialogs.clear();
    }
    // The last undo left no leaf chosen, so Alter without a new click asks for one.
    w->btnEditarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Favor selecionar um cheque na lita abaixo."});
}

TEST_F(Folhas, ABlankLeafShowsItsOldDateAndIsChangedFieldByField)
{
    // Alter puts today's date in the field, so the clock is held still to make the stored date
    // predictable.
    const relogio::Fixo fixo(QDate(2026, 12, 31));
    clica("00000001");
    // What the date field shows for a leaf without a stored date; Alter replaces it with the
    // current day.
    EXPECT_EQ(w->dtp1->date(), QDate(1958, 2, 24));
    EXPECT_EQ(w->cmbStatus->currentText(), "B - Branco");
    w->btnEditarClick();
    EXPECT_EQ(w->dtp1->date(), QDate(2026, 12, 31));
    w->edtValor->setText("150,00");
    w->cmbStatus->setCurrentIndex(1);
    w->edtObservacao->setText("PAGTO FORNECEDOR");
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Registro alterado com sucesso"});
    // Dates are stored as text in the order year, month, day with two digits each: 31/12/2026
    // becomes "261231".
    const QString hoje = QStringLiteral("261231");
    EXPECT_EQ(scalar("SELECT concat_ws('|', vl_cheque, dat_cheque, status, observa) FROM cheques "
                     "WHERE cheque = '00000001'"),
              "150.0000|" + hoje + "|U|PAGTO FORNECEDOR");
    const QString id = scalar("SELECT id_cheq FROM cheques WHERE cheque = '00000001'");
    // One log row for each changed field, with the values in their stored form. `linhas` sorts by
    // text, so the order here is alphabetical by field and says nothing about the order of
    // writing. It also splits on ";", so no logged value may contain one.
    EXPECT_EQ(
        linhas("SELECT concat_ws('|', tabela, campo, de_para, operacao, codigo, complemento) "
               "FROM log_alteracoes"),
        (QStringList{
            "Cheques|dat_cheque|De:  p/ " + hoje + "|A|" + id + "| Cód.Cheques: " + id + "  Descrição: Sem descrição",
            "Cheques|observa|De:  p/ PAGTO FORNECEDOR|A|" + id + "| Cód.Cheques: " + id + "  Descrição: Sem descrição",
            "Cheques|status|De: B p/ U|A|" + id + "| Cód.Cheques: " + id + "  Descrição: Sem descrição",
            "Cheques|vl_cheque|De: 0.0000 p/ 150.0000|A|" + id + "| Cód.Cheques: " + id +
                "  Descrição: Sem descrição"}));
    EXPECT_EQ(w->pBotao, "NUL");
}

// A change-log row the database refuses takes the leaf's change back, and says so; the window stays in "ALT".
using FolhasLog = testsupport::ComLogRecusado<Folhas>;

TEST_F(FolhasLog, AChangeLogRefusedKeepsTheLeaf)
{
    recusaLog();
    confere({{"alteração",
              [&]
              {
                  clica("00000001");
                  w->btnEditarClick();
                  w->edtValor->setText("150,00");
                  w->btnSalvarClick();
              },
              testsupport::NaoAlterado}},
            "Conexão com Banco");
    EXPECT_EQ(scalar("SELECT vl_cheque FROM cheques WHERE cheque = '00000001'"), "0.0000");
    EXPECT_EQ(w->pBotao, "ALT");
}

TEST_F(Folhas, AnUnreadableValueSavesNothing)
{
    // The status is changed along with the bad value, so a partial save would show up in the
    // table. "-5" is a number, yet it is refused like the unreadable texts.
    for (const QString valor : {"", "abc", "-5"})
    {
        clica("00000001");
        w->btnEditarClick();
        w->edtValor->setText(valor);
        w->cmbStatus->setCurrentIndex(1);
        w->btnSalvarClick();
        EXPECT_EQ(dialogs.messages(), QStringList{"Valor do cheque inválido: informe um número, p.ex. 150,00"});
        EXPECT_EQ(w->pBotao, "ALT");
        w->btnDesfazClick();
        dialogs.clear();
    }
    EXPECT_EQ(scalar("SELECT string_agg(DISTINCT status, '') FROM cheques"), "B");
    EXPECT_EQ(scalar("SELECT count(*) FROM log_alteracoes"), "0");
}
// As the menu opens the leaves: locked and emptied at rest, Alter opening the value, date, status and note only, the
// change written; a second opening starts at rest.
class ChequesPeloMenu : public testsupport::ComLimitado<ContasFixture>
{
protected:
    void SetUp() override
    {
        ComLimitado::SetUp();
        finance::registraBancos();
        ASSERT_EQ(scalar("SELECT ins_talao_cheque_001('0001', '00123', '00000012345', '00000001', '00000002', 2)"),
                  "Ok - 2");
    }
    // One character per field in the order listed, "E" for enabled and "-" for not. Adding or
    // moving a field here shifts the patterns compared below.
    static QString ativos(const TfrmCheques &w)
    {
        return testsupport::ativos({w.edtId, w.edtBanco, w.edtAgencia, w.edtConta, w.edtNumero, w.edtValor, w.dtp1,
                                    w.cmbStatus, w.edtObservacao, w.cmbBancos, w.StringGrid});
    }
};

TEST_F(ChequesPeloMenu, AlterOpensTheLeafsOwnFieldsAndSaves)
{
    const relogio::Fixo fixo(QDate(2026, 12, 31));
    // Two names are granted: the class name for the menu and the window's own name for the check
    // it makes itself.
    entraLimitado({QStringLiteral("01")}, {QStringLiteral("TfrmCheques"), QStringLiteral("frmCheques")});
    const QString repouso = QStringLiteral("----------E");
    for (int vez = 0; vez < 2; ++vez)
    {
        SCOPED_TRACE(vez);
        auto *w = abrePeloMenu<TfrmCheques>(QStringLiteral("TfrmCheques"));
        ASSERT_NE(w, nullptr);
        testsupport::fotografa(w, QStringLiteral("TfrmCheques"));
        EXPECT_EQ(ativos(*w), repouso);
        EXPECT_EQ(w->edtId->text() + w->edtValor->text(), "0");
        EXPECT_EQ(w->cmbStatus->currentIndex(), -1);
        if (vez == 0)
        {
            for (int r = 1; r < w->StringGrid->RowCount(); ++r)
                if (w->StringGrid->Cells(8, r) == "00000001")
                    w->StringGrid->setRow(r);
            w->StringGridClick();
            w->btnEditarClick();
            // Positions six to nine are value, date, status and note. The bank list and the grid
            // are locked as well, so the leaf cannot be switched during the change.
            EXPECT_EQ(ativos(*w), QStringLiteral("-----EEEE--"));
            w->edtValor->setText("80,00");
            w->cmbStatus->setCurrentIndex(1);
            dialogs.clear();
            w->btnSalvarClick();
            EXPECT_EQ(dialogs.messages(), QStringList{"Registro alterado com sucesso"});
            EXPECT_EQ(scalar("SELECT concat_ws('|', vl_cheque, status) FROM cheques WHERE cheque = '00000001'"),
                      "80.0000|U");
            EXPECT_EQ(ativos(*w), repouso);
            EXPECT_EQ(w->dtp1->date(), QDate(2026, 12, 31));
        }
        // An open window would only be raised by the menu, so it is closed and the pending events
        // run before the second pass opens it again.
        w->close();
        QApplication::processEvents();
    }
}
} // namespace
