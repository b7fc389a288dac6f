// The SPED accounts window: one changed level logs one row, an unchanged save logs nothing, undo reloads the row,
// a refused profile never sees the accounts and a missing row is not reported as saved.

#include "Janelas.h"
#include "sped/geracao/Registro.h"
#include "sped/geracao/cadastros/frm_SPED.h"
#include "support/Limitado.h"
#include "support/LogRecusado.h"
#include "support/Mostra.h"
#include "support/Snapshots.h"

#include <QApplication>
#include <QLineEdit>
#include <QToolButton>

namespace
{
// Drives TfrmSPED over a contas_500 row with known values and checks both what the window shows
// and what the tables hold afterwards. SetUp fills the row, btnEditarClick unlocks the fields, and
// btnSalvarClick or btnDesfazClick ends the edit, with pBotao telling the state: ALT while
// altering, NUL at rest. logs() flattens the change log into one text for comparison. Two derived
// fixtures repeat the edit with the log refused and with the window opened from the menu by a
// limited user.
class ContasSped : public JanelasSped
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first: the statement below is an UPDATE, which changes
        // nothing, without an error, if the row does not exist yet.
        JanelasSped::SetUp();
        exec(QStringLiteral("UPDATE contas_500 SET cc_merc = '1.1.04.01', pp_merc = '1.01.03.01', nvmerc = 'A', "
                            "cc_gas = '3.2.01.05', pp_gas = '3.01.01.07', nvgas = 'A'"));
    }
    QString logs()
    {
        // string_agg over no rows yields NULL, which coalesce turns into empty text, so "nothing
        // logged" can be compared with QString(). Ordering by id_log keeps several rows in a fixed
        // sequence.
        return scalar(QStringLiteral("SELECT coalesce(string_agg(campo || ':' || de_para || ':' || complemento, ';' "
                                     "ORDER BY id_log), '') FROM log_alteracoes WHERE tabela = 'Contas_500'"));
    }
};

TEST_F(ContasSped, OneLevelChangedLogsOneRowAndShowsOnReopening)
{
    {
        // The inner block destroys this window before the second one is built, so the value seen
        // on reopening must have been loaded again.
        TfrmSPED w(raiz(), meios());
        testsupport::mostra(w);
        // The count also protects the loops over campos() in the other tests, which would pass
        // without checking anything if the list were empty.
        EXPECT_EQ(w.campos().size(), 57);
        EXPECT_EQ(w.campo(QStringLiteral("edtDespGasCC"))->text(), QStringLiteral("3.2.01.05"));
        EXPECT_FALSE(w.campo(QStringLiteral("edtNV5"))->isEnabled());
        w.btnEditarClick();
        EXPECT_EQ(w.pBotao, QStringLiteral("ALT"));
        EXPECT_TRUE(w.campo(QStringLiteral("edtNV5"))->isEnabled());
        EXPECT_FALSE(w.btnNovo->isEnabled());
        // One field out of 57 changes, so the single log row expected below shows that fields are
        // compared one by one.
        w.campo(QStringLiteral("edtNV5"))->setText(QStringLiteral("S"));
        w.btnSalvarClick();
        EXPECT_EQ(textos(), QStringList{QStringLiteral("Contas SPED | Contas SPED atualizadas com sucesso.")});
        EXPECT_EQ(w.pBotao, QStringLiteral("NUL"));
        EXPECT_FALSE(w.campo(QStringLiteral("edtNV5"))->isEnabled());
    }
    EXPECT_EQ(logs(), QStringLiteral("nvgas:De: A p/ S:Registro Contas do Sped de Contribuições"));
    // The two columns that were not edited are read along to show that saving leaves the
    // neighbouring values alone.
    EXPECT_EQ(scalar(QStringLiteral("SELECT concat_ws('|', nvgas, nvmerc, cc_gas) FROM contas_500")),
              QStringLiteral("S|A|3.2.01.05"));
    TfrmSPED w(raiz(), meios());
    testsupport::mostra(w);
    // tipos[14].nivel shows the same nvgas column that was edited through edtNV5, so the position
    // in tipos matters here.
    EXPECT_EQ(w.tipos[14].nivel->text(), QStringLiteral("S"));
}

TEST_F(ContasSped, UnchangedSaveLogsNothingAndUndoReloads)
{
    TfrmSPED w(raiz(), meios());
    testsupport::mostra(w);
    w.btnEditarClick();
    w.btnSalvarClick();
    EXPECT_EQ(logs(), QString());
    // A save ends the edit, so Alter is needed again before the next change.
    w.btnEditarClick();
    w.campo(QStringLiteral("edtMercRevendaCC"))->setText(QStringLiteral("9.9"));
    w.btnDesfazClick();
    EXPECT_EQ(w.pBotao, QStringLiteral("NUL"));
    EXPECT_EQ(w.campo(QStringLiteral("edtMercRevendaCC"))->text(), QStringLiteral("1.1.04.01"));
    // The field alone would not tell undo from a save followed by a reload; the table shows that
    // 9.9 was not written.
    EXPECT_EQ(scalar(QStringLiteral("SELECT cc_merc FROM contas_500")), QStringLiteral("1.1.04.01"));
}

TEST_F(ContasSped, RefusedProfileNeverSeesTheAccounts)
{
    // The sign-in comes before the window is built, so the refusal meets this profile from the
    // start.
    entra(QStringLiteral("rita"), QStringLiteral("RITA"), QStringLiteral("5"));
    TfrmSPED w(raiz(), meios());
    testsupport::mostra(w);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("Usuário / Perfil sem Acesso ao Programa"));
    // SetUp gave several columns a value, so empty fields mean the row was not loaded, not that it
    // had nothing to show.
    for (QLineEdit *e : w.campos())
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
}

TEST_F(ContasSped, MissingRowIsNotReportedAsSaved)
{
    exec(QStringLiteral("DELETE FROM contas_500"));
    TfrmSPED w(raiz(), meios());
    testsupport::mostra(w);
    w.btnEditarClick();
    w.campo(QStringLiteral("edtN1"))->setText(QStringLiteral("A"));
    w.btnSalvarClick();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Contas SPED | Registro das contas SPED não encontrado: nada foi gravado.")});
    // Saving updates an existing row and does not insert one: the table stays empty, and no change
    // is logged for a write that did not happen.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM contas_500")), QStringLiteral("0"));
    EXPECT_EQ(logs(), QString());
}

// A change-log row the database refuses takes the accounts back with it: said alone, the window still altering.
using ContasSpedLog = testsupport::ComLogRecusado<ContasSped>;

TEST_F(ContasSpedLog, ARefusedChangeLogKeepsTheAccountsAsTheyWere)
{
    TfrmSPED w(raiz(), meios());
    testsupport::mostra(w);
    // The refusal starts after the window has opened normally, so the failure belongs to the save.
    recusaLog();
    w.btnEditarClick();
    confere({{"alteração",
              [&]
              {
                  w.campo(QStringLiteral("edtNV5"))->setText(QStringLiteral("S"));
                  w.btnSalvarClick();
              },
              testsupport::NaoAlterado}},
            QStringLiteral("Contas SPED"),
            [&]
            {
                // The account update must be undone together with its refused log row; a committed
                // update would leave S here.
                EXPECT_EQ(scalar(QStringLiteral("SELECT nvgas FROM contas_500")), QStringLiteral("A"));
                // Staying in ALT keeps the edit open, so the user can try again or undo.
                EXPECT_EQ(w.pBotao, QStringLiteral("ALT"));
            });
}

// As the menu opens the accounts for a limited user: locked at rest, every field open on Alter, the change written;
// a second opening shows it locked again.
class ContasSpedPeloMenu : public testsupport::ComLimitado<ContasSped>
{
protected:
    void SetUp() override
    {
        ComLimitado::SetUp();
        // The menu test opens the window by its class name, so the windows are registered before
        // any test body runs.
        sped::geracao::registraJanelas();
    }
    static int abertos(const TfrmSPED &w)
    {
        // Adds one per enabled field, so 0 means fully locked and 57 fully open; a partly opened
        // form gives a number in between.
        int n = 0;
        for (const QLineEdit *e : w.campos())
            n += e->isEnabled();
        return n;
    }
};

TEST_F(ContasSpedPeloMenu, AlterOpensEveryFieldAndSavesTheChange)
{
    entraLimitado({QStringLiteral("01")}, {QStringLiteral("TfrmSPED"), QStringLiteral("frmSPED")});
    auto *w = abrePeloMenu<TfrmSPED>(QStringLiteral("TfrmSPED"));
    // Fatal, unlike the other checks, because the pointer is dereferenced from here on.
    ASSERT_NE(w, nullptr);
    testsupport::fotografa(w, QStringLiteral("TfrmSPED"));
    EXPECT_EQ(abertos(*w), 0);
    w->btnEditarClick();
    EXPECT_EQ(abertos(*w), 57);
    w->campo(QStringLiteral("edtMercRevendaCP"))->setText(QStringLiteral("1.01.03.02"));
    // Earlier messages are dropped so that the list below holds just what saving says.
    dialogs.clear();
    w->btnSalvarClick();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Contas SPED | Contas SPED atualizadas com sucesso.")});
    EXPECT_EQ(abertos(*w), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT pp_merc FROM contas_500")), QStringLiteral("1.01.03.02"));
    // The first window is not touched after closing, and pending events are processed before the
    // menu opens the next.
    w->close();
    QApplication::processEvents();

    auto *outra = abrePeloMenu<TfrmSPED>(QStringLiteral("TfrmSPED"));
    ASSERT_NE(outra, nullptr);
    EXPECT_EQ(abertos(*outra), 0);
    EXPECT_EQ(outra->campo(QStringLiteral("edtMercRevendaCP"))->text(), QStringLiteral("1.01.03.02"));
}
} // namespace
