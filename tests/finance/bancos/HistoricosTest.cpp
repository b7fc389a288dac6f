/*
 * Exercises the windows for the house's own history codes, for the links from a bank's codes to
 * them, and the look-up that picks a code through such a link. The first two are tested both
 * directly and through the menu as a limited user, where the right to open them and the enabled
 * fields matter too. A case fills the fields, prepares a yes for the question, saves, and compares
 * messages, table and grid. The grid is read back after each write because the windows reload it,
 * except on a second opening, which leaves it as it was.
 */
#include "finance/bancos/Historicos.h"

#include "Contas.h"
#include "finance/bancos/RegistroBancos.h"
#include "finance/bancos/frm_BcoCodLanctos.h"
#include "finance/bancos/frm_BcoEntra.h"
#include "finance/bancos/frm_BcoLinkLanctos.h"
#include "finance/bancos/frm_ConsLinkLanc.h"
#include "platform/ui/StringGrid.h"
#include "support/EstadosCampos.h"
#include "support/Limitado.h"
#include "support/LogRecusado.h"
#include "support/Mostra.h"
#include "support/Reaberta.h"
#include "support/Snapshots.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{
// The save adds this line after the specific reason when its own checks refuse the typing. A call
// straight to `Gravar` does not show it.
const QString Verifique = "Verifique os Dados Digitados";

class CodLanctos : public ContasFixture
{
protected:
    void SetUp() override
    {
        ContasFixture::SetUp();
        w = new TfrmBcoCodLanctos(raiz(), meios());
        // Shows the window through its list object, since the codes are read at the first show;
        // without it the grid would have no rows to compare.
        w->lista().mostra();
        dialogs.clear();
    }
    void TearDown() override
    {
        delete w.data();
        ContasFixture::TearDown();
    }
    QPointer<TfrmBcoCodLanctos> w;
};

TEST_F(CodLanctos, ListsTheCodesAndRefusesBadOnes)
{
    // Each cell carries two leading spaces, which are part of the expected texts throughout.
    EXPECT_EQ(w->StringGrid->Rows(1), (QStringList{"  TAR1", "  TARIFA BANCARIA"}));
    EXPECT_FALSE(w->btnDeletar->isVisible());
    struct Caso
    {
        QString codigo, texto;
        QStringList mensagens;
    };
    // The refusals come first and each breaks one rule: a code of three characters, a text of two,
    // a code already in use. The last case uses "TRF2" again and succeeds, which also shows that
    // the refused attempt with that code stored nothing.
    const Caso casos[] = {
        {"TR1", "TEXTO", {"Código de Histórico deve conter 4 Caracteres", Verifique}},
        {"TRF2", "AB", {"Descreva o Hístórico", Verifique}},
        {"TRF1", "OUTRO", {"Código de Lançamento já Cadastrado", "Código de Hístórico Já Cadastrado", Verifique}},
        {"TRF2", "DEPOSITO", {"Incluído com Sucesso"}},
    };
    for (const Caso &c : casos)
    {
        w->btnNovoClick();
        w->edt_IdLancto->setText(c.codigo);
        w->edt_DescLancto->setText(c.texto);
        // The answer has to be waiting before the save, because the question comes up inside that
        // call. `messages()` lists the notices only, not the question.
        dialogs.answerYes();
        w->btnSalvarClick();
        EXPECT_EQ(dialogs.messages(), c.mensagens) << c.codigo.toStdString();
        // Refused cases are still in "INC", so the undo brings the window back to rest before the
        // next New.
        w->btnDesfazClick();
        dialogs.clear();
    }
    EXPECT_EQ(linhas("SELECT id_lancto || '|' || desc_lancto FROM bco_lanctos"),
              (QStringList{"TAR1|TARIFA BANCARIA", "TRF1|TRANSFERENCIA", "TRF2|DEPOSITO"}));
    EXPECT_EQ(w->StringGrid->Rows(3), (QStringList{"  TRF2", "  DEPOSITO"}));
    EXPECT_EQ(w->pBotao, "NUL");
}

TEST_F(CodLanctos, EnterOnAnExistingCodeEmptiesItAndAlterChangesOnlyTheText)
{
    w->btnNovoClick();
    // Lower case on purpose: "trf1" still finds the stored "TRF1", and the field is emptied so
    // that another code can be typed.
    w->edt_IdLancto->setText("trf1");
    w->edt_IdLanctoEnter();
    EXPECT_EQ(dialogs.messages(), QStringList{"Código de Lançamento já Cadastrado"});
    EXPECT_EQ(dialogs.lastTitle(), "Cadastramento de Código");
    EXPECT_TRUE(w->edt_IdLancto->text().isEmpty());
    w->btnDesfazClick();
    dialogs.clear();

    // The rows follow the code, so row 2 is TRF1. The code is the key of the row, which is why
    // Alter locks it and opens only the text.
    w->StringGrid->setRow(2);
    w->StringGridClick();
    w->btnEditarClick();
    EXPECT_FALSE(w->edt_IdLancto->isEnabled());
    w->edt_DescLancto->setText("TRANSF ENTRE CONTAS");
    dialogs.answerYes();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Alterado com Sucesso"});
    EXPECT_EQ(scalar("SELECT desc_lancto FROM bco_lanctos WHERE id_lancto = 'TRF1'"), "TRANSF ENTRE CONTAS");
}

TEST_F(CodLanctos, ACodeSavedMeanwhileByAnotherGetsTheDuplicateText)
{
    w->btnNovoClick();
    w->edt_IdLancto->setText("TRF1");
    w->edt_DescLancto->setText("OUTRO");
    // Calling `Gravar` directly passes over the save button's own check for duplicates, as happens
    // when someone else stores the code after that check. The duplicate then comes back from the
    // database as a result starting with "ERR", and the window stays in "INC" with the stored text
    // untouched.
    EXPECT_TRUE(w->Gravar("INC").startsWith("ERR"));
    EXPECT_EQ(dialogs.messages(), QStringList{"Código de Hístórico Já Cadastrado"});
    EXPECT_EQ(w->pBotao, "INC");
    EXPECT_EQ(scalar("SELECT desc_lancto FROM bco_lanctos WHERE id_lancto = 'TRF1'"), "TRANSFERENCIA");
}

// As the main menu opens it for a limited user: the window's own check under its name, a code included and its
// text altered through the buttons; codes are never deleted here.
class CodLanctosPeloMenu : public testsupport::ComLimitado<ContasFixture>
{
protected:
    void SetUp() override
    {
        ComLimitado::SetUp();
        finance::registraBancos();
    }
    // The pattern has three places: code, text, grid. "--E" is the window at rest, with only the
    // grid usable.
    static QString ativos(const TfrmBcoCodLanctos &w)
    {
        return testsupport::ativos({w.edt_IdLancto, w.edt_DescLancto, w.StringGrid});
    }
};

TEST_F(CodLanctosPeloMenu, IncludesAndAltersACode)
{
    entraLimitado({QStringLiteral("01")}, {QStringLiteral("TfrmBcoCodLanctos"), QStringLiteral("frmBcoCodLanctos")});
    dialogs.clear();
    auto *w = abrePeloMenu<TfrmBcoCodLanctos>(QStringLiteral("TfrmBcoCodLanctos"));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // The grid keeps blank rows below the two codes, so its row count does not tell how many codes
    // there are.
    EXPECT_EQ(w->StringGrid->RowCount(), 12);
    EXPECT_EQ(w->StringGrid->Rows(1), (QStringList{"  TAR1", "  TARIFA BANCARIA"}));
    // Opening loads the first row into the fields without a click.
    EXPECT_EQ(w->edt_IdLancto->text(), "TAR1");
    EXPECT_FALSE(w->btnDeletar->isVisible());
    EXPECT_EQ(ativos(*w), QStringLiteral("--E"));
    testsupport::fotografa(w, QStringLiteral("TfrmBcoCodLanctos"));

    w->btnNovoClick();
    EXPECT_EQ(ativos(*w), QStringLiteral("EE-"));
    EXPECT_EQ(w->edt_IdLancto->text() + w->edt_DescLancto->text(), "");
    testsupport::fotografa(w, QStringLiteral("TfrmBcoCodLanctos-novo"));
    w->edt_IdLancto->setText("DEP1");
    w->edt_DescLancto->setText("DEPOSITO");
    dialogs.answerYes();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Incluído com Sucesso"});
    EXPECT_EQ(dialogs.lastTitle(), "Código Históricos");
    // "DEP1" sorts before "TAR1", so the new code lands in row 1, and the reloaded window shows
    // that first row in its fields.
    EXPECT_EQ(w->StringGrid->Rows(1), (QStringList{"  DEP1", "  DEPOSITO"}));
    EXPECT_EQ(w->edt_IdLancto->text(), "DEP1");
    EXPECT_EQ(w->pBotao, "NUL");
    EXPECT_EQ(ativos(*w), QStringLiteral("--E"));

    dialogs.clear();
    // With DEP1 added, TRF1 has moved from row 2 to row 3.
    w->StringGrid->setRow(3);
    w->StringGridClick();
    w->btnEditarClick();
    EXPECT_EQ(w->pBotao, "ALT");
    // Only the text opens. The grid is locked too, so the row being altered cannot change under
    // the typing.
    EXPECT_EQ(ativos(*w), QStringLiteral("-E-"));
    testsupport::fotografa(w, QStringLiteral("TfrmBcoCodLanctos-alterando"));
    w->edt_DescLancto->setText("TRANSF ENTRE CONTAS");
    dialogs.answerYes();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Alterado com Sucesso"});
    EXPECT_EQ(linhas("SELECT id_lancto || '|' || desc_lancto FROM bco_lanctos"),
              (QStringList{"DEP1|DEPOSITO", "TAR1|TARIFA BANCARIA", "TRF1|TRANSF ENTRE CONTAS"}));
    EXPECT_EQ(w->StringGrid->Rows(3), (QStringList{"  TRF1", "  TRANSF ENTRE CONTAS"}));
    EXPECT_FALSE(w->btnDeletar->isVisible());
    EXPECT_EQ(ativos(*w), QStringLiteral("--E"));
    // New empties the fields and the undo fills them from the first row, DEP1, not from TRF1,
    // which was altered last.
    w->btnNovoClick();
    w->btnDesfazClick();
    EXPECT_EQ(w->pBotao, "NUL");
    EXPECT_EQ(ativos(*w), QStringLiteral("--E"));
    EXPECT_EQ(w->edt_IdLancto->text(), "DEP1");
}

// Opened again from the menu the same window is raised; its list, read at its first show only, stays as it was.
TEST_F(CodLanctosPeloMenu, ASecondOpeningRaisesTheOpenWindow)
{
    entraLimitado({QStringLiteral("01")}, {QStringLiteral("TfrmBcoCodLanctos"), QStringLiteral("frmBcoCodLanctos")});
    auto *w = abrePeloMenu<TfrmBcoCodLanctos>(QStringLiteral("TfrmBcoCodLanctos"));
    ASSERT_NE(w, nullptr);
    w->resize(1366, 768);
    testsupport::fotografa(w, QStringLiteral("TfrmBcoCodLanctos-menu"));
    // "ABR1" would sort into row 1 if the list were read again, so TAR1 still standing there
    // proves that it was not.
    exec("INSERT INTO bco_lanctos VALUES ('ABR1', 'ABERTURA')");
    dialogs.clear();
    testsupport::confereReaberta(w, QStringLiteral("TfrmBcoCodLanctos"),
                                 [this](const QString &nome) { return abrePeloMenu(nome); });
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_EQ(w->StringGrid->Rows(1), (QStringList{"  TAR1", "  TARIFA BANCARIA"}));
    EXPECT_EQ(w->edt_IdLancto->text(), "TAR1");
}

TEST_F(CodLanctosPeloMenu, WithoutItsOwnEntryItClosesAfterTheRefusal)
{
    // Only the menu's name is granted. The menu lets the user through, the window's own check
    // refuses, and the opening yields null.
    entraLimitado({QStringLiteral("01")}, {QStringLiteral("TfrmBcoCodLanctos")});
    dialogs.clear();
    EXPECT_EQ(abrePeloMenu(QStringLiteral("TfrmBcoCodLanctos")), nullptr);
    EXPECT_EQ(dialogs.messages(), QStringList{"Usuário / Perfil sem Acesso ao Programa"});
}

class LinkLanctos : public ContasFixture
{
protected:
    void SetUp() override
    {
        ContasFixture::SetUp();
        w = new TfrmBcoLinkLanctos(raiz(), meios());
        testsupport::mostra(*w);
        dialogs.clear();
    }
    void TearDown() override
    {
        delete w.data();
        ContasFixture::TearDown();
    }
    QPointer<TfrmBcoLinkLanctos> w;
};

// A link is identified by the bank and the bank's three-character code; our own four-character
// code and the type D or C describe it.
TEST_F(LinkLanctos, LinkRules)
{
    EXPECT_EQ(w->StringGrid->Rows(1), (QStringList{"  0001", "  BANCO DO BRASIL", "  101", "  TAR PACOTE", "  TAR1",
                                                   "  TARIFA BANCARIA", "  D"}));
    struct Caso
    {
        QString banco, codBanco, nosso, texto, tipo;
        QStringList mensagens;
    };
    // Each refused case breaks a single rule, so exactly one reason is expected before the general
    // line. The duplicate is bank 0001 with code 101, the link the base inserted. The last case
    // points to "ZZZZ", which is in no table, and is accepted.
    const Caso casos[] = {
        {"0001", "10", "TAR1", "TAR X", "D", {"Código de Histórico deve conter 3 Caracteres", Verifique}},
        {"0001", "102", "TA", "TAR X", "D", {"Código Nosso Histórico deve conter 4 Caracteres", Verifique}},
        {"0999", "102", "TAR1", "TAR X", "D", {"Banco Não Cadastrado, Cadastro o Banco, por Gentileza", Verifique}},
        {"0001", "102", "TAR1", "TAR X", "X", {"D p/Débito ou C p/Crédito", Verifique}},
        {"0001", "101", "TAR1", "TAR X", "D", {"Código de Hístórico Já Cadastrado", Verifique}},
        {"0341", "900", "ZZZZ", "DEP DINHEIRO", "C", {"Incluído com Sucesso"}},
    };
    for (const Caso &c : casos)
    {
        w->btnNovoClick();
        w->edtBanco->setText(c.banco);
        w->edtIdLanBco->setText(c.codBanco);
        w->edtIdLan->setText(c.nosso);
        w->edtDescLanBco->setText(c.texto);
        w->edtTipo->setText(c.tipo);
        dialogs.answerYes();
        w->btnSalvarClick();
        EXPECT_EQ(dialogs.messages(), c.mensagens) << c.codBanco.toStdString();
        w->btnDesfazClick();
        dialogs.clear();
    }
    // `id_link` is the bank followed by its code: "0341" and "900" give "0341900".
    EXPECT_EQ(linhas("SELECT concat_ws('|', id_link, banco, id_lancto_bc, id_lancto_fk, desc_bco, tp_lancto) "
                     "FROM bco_link"),
              (QStringList{"0001101|0001|101|TAR1|TAR PACOTE|D", "0341900|0341|900|ZZZZ|DEP DINHEIRO|C"}));
    // our code need not exist: its text stays empty
    EXPECT_EQ(w->StringGrid->Rows(2),
              (QStringList{"  0341", "  ITAU", "  900", "  DEP DINHEIRO", "  ZZZZ", "  ", "  C"}));
}

TEST_F(LinkLanctos, DeletionIsLoggedAndLeavesNoStaleRow)
{
    // The click loads the link into the fields, from which the deletion takes its row; the
    // description "Débito" is worked out from the type D.
    w->StringGrid->setRow(1);
    w->StringGridClick();
    EXPECT_EQ(w->edtDescTipo->text(), "Débito");
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Excluído com Sucesso"});
    EXPECT_EQ(scalar("SELECT count(*) FROM bco_link"), "0");
    // A deletion is logged as one row with operation "E", its key written as bank, hyphen, code.
    // The old link is kept in `de_para`, the only trace of it once the row is gone.
    EXPECT_EQ(scalar("SELECT concat_ws('|', tabela, de_para, campo, operacao, codigo) FROM log_alteracoes"),
              "Bco_Link|Bco: 0001 Cd.Bco: 101 Cd.Nosso: TAR1|Exclusão|E|0001-101");
    // The only link is gone, so row 1 must be blank and not show the deleted one.
    EXPECT_EQ(w->StringGrid->Cells(0, 1), "");
}

// A change-log row the database refuses takes the deletion back, and says so.
using LinkLanctosLog = testsupport::ComLogRecusado<LinkLanctos>;

TEST_F(LinkLanctosLog, ADeletionWhoseLogIsRefusedKeepsTheLink)
{
    recusaLog();
    confere({{"exclusão", [&] { excluiLinha(*w, 1); }, testsupport::NaoExcluido}}, "Erro Gravando Tabela ");
    // The link the base inserted is still there, so deletion and log row stand or fall together.
    EXPECT_EQ(scalar("SELECT count(*) FROM bco_link"), "1");
}

TEST_F(LinkLanctos, AlterNeedsAChosenRow)
{
    // Only row 1 holds a link, so row 3 is blank. The bank's code is cleared as well, so that
    // nothing loaded earlier can pass for a choice.
    w->StringGrid->setRow(3);
    w->StringGridClick();
    w->edtIdLanBco->clear();
    w->btnEditarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Escolha um Código Válido na Grade"});
    EXPECT_EQ(w->pBotao, "NUL");
}

// As the menu opens the bank links: the fields locked at rest, New opening the typed ones, Alter keeping the bank
// and its code locked, an alteration written; a second opening starts at rest.
using LinkLanctosPeloMenu = CodLanctosPeloMenu;

TEST_F(LinkLanctosPeloMenu, FieldsFollowTheStateAndAnAlterationIsWritten)
{
    entraLimitado({QStringLiteral("01")}, {QStringLiteral("TfrmBcoLinkLanctos"), QStringLiteral("frmBcoLinkLanctos")});
    // Hides the fixture's function of the same name, which accepts only the window of codes. The
    // nine places are bank, its name, the bank's code and text, our code and text, type, its
    // description, and the grid.
    const auto ativos = [](const TfrmBcoLinkLanctos &j)
    {
        return testsupport::ativos({j.edtBanco, j.edtNomeBanco, j.edtIdLanBco, j.edtDescLanBco, j.edtIdLan,
                                    j.edtDescLan, j.edtTipo, j.edtDescTipo, j.StringGrid});
    };
    const QString repouso = QStringLiteral("--------E");
    for (int vez = 0; vez < 2; ++vez)
    {
        SCOPED_TRACE(vez);
        auto *w = abrePeloMenu<TfrmBcoLinkLanctos>(QStringLiteral("TfrmBcoLinkLanctos"));
        ASSERT_NE(w, nullptr);
        testsupport::fotografa(w, QStringLiteral("TfrmBcoLinkLanctos"));
        EXPECT_EQ(ativos(*w), repouso);
        EXPECT_EQ(w->edtIdLanBco->text(), "101");
        w->btnNovoClick();
        // The fields that stay locked are the names and descriptions filled in from the codes
        // typed, plus the grid.
        EXPECT_EQ(ativos(*w), QStringLiteral("E-EEE-E--"));
        EXPECT_EQ(w->edtBanco->text() + w->edtNomeBanco->text() + w->edtDescTipo->text(), "");
        w->btnDesfazClick();
        EXPECT_EQ(ativos(*w), repouso);
        // The alteration is made in the first pass only; the second just confirms that a new
        // opening starts at rest again.
        if (vez == 0)
        {
            w->StringGrid->setRow(1);
            w->StringGridClick();
            w->btnEditarClick();
            // Against New, the bank and its code are locked as well, since together they form the
            // link's key.
            EXPECT_EQ(ativos(*w), QStringLiteral("---EE-E--"));
            w->edtDescLanBco->setText("TAR MENSAL");
            dialogs.clear();
            dialogs.answerYes();
            w->btnSalvarClick();
            EXPECT_EQ(dialogs.messages(), QStringList{"Alterado com Sucesso"});
            EXPECT_EQ(scalar("SELECT desc_bco FROM bco_link WHERE id_link = '0001101'"), "TAR MENSAL");
            EXPECT_EQ(ativos(*w), repouso);
        }
        w->close();
        QApplication::processEvents();
    }
}

class ConsultaPorBanco : public ContasFixture
{
protected:
    void SetUp() override
    {
        ContasFixture::SetUp();
        w = new TfrmBcoEntra(raiz(), meios());
        testsupport::mostra(*w);
        dialogs.clear();
    }
    void TearDown() override
    {
        delete w.data();
        ContasFixture::TearDown();
    }
    QPointer<TfrmBcoEntra> w;
};

// The list is sorted by code and starts with nothing chosen, so a selection seen in the later
// tests comes from the look-up.
TEST_F(ConsultaPorBanco, TheListHoldsEveryCodeByItsText)
{
    QStringList itens;
    for (int i = 0; i < w->cmbLanctos->count(); ++i)
        itens << w->cmbLanctos->itemText(i);
    EXPECT_EQ(itens, (QStringList{"TAR1 - TARIFA BANCARIA", "TRF1 - TRANSFERENCIA"}));
    EXPECT_EQ(w->cmbLanctos->currentIndex(), -1);
    // The code is the first field between the bars, trimmed at both ends; the space inside "A B"
    // is kept.
    EXPECT_EQ(extrato::codigoDaEntrada("|  A B  | TEXTO |"), "A B");
}

// The look-up hands back the row it shows first, or the one the user moves to.
TEST_F(ConsultaPorBanco, TheChosenLinkPicksItsCodeInTheList)
{
    // A second link for the same bank gives the look-up two rows to tell apart.
    exec("INSERT INTO bco_link VALUES ('0001102', '0001', '102', 'TRF1', 'TED ENVIADA', 'D')");
    // The first case asks for row 0, above the links, and still gets TAR1 from row 1. The second
    // moves to row 2 and gets TRF1.
    const std::pair<int, QString> casos[] = {{0, "TAR1 - TARIFA BANCARIA"}, {2, "TRF1 - TRANSFERENCIA"}};
    for (const auto &[linha, codigo] : casos)
    {
        QStringList linhasConsulta;
        // Prepared before the click, because the look-up is modal and the handler returns only
        // after it closes. `linha` is captured by name with a value, as C++17 does not let a
        // lambda capture a structured binding directly.
        dialogs.answerModal(
            [&, linha = linha](QDialog *d)
            {
                auto *c = static_cast<TfrmConsLinkLanc *>(d);
                testsupport::mostra(*c);
                linhasConsulta = c->StringGrid->Rows(1) + c->StringGrid->Rows(2);
                c->StringGrid->setRow(linha);
                c->close();
                return 0;
            });
        // Cleared in each pass, so the code found afterwards cannot be left over from the one
        // before.
        w->cmbLanctos->setCurrentIndex(-1);
        // "1" is completed to "0001" before the bank is searched.
        w->edtBanco->setText("1");
        w->btcConsHistClick();
        EXPECT_EQ(linhasConsulta, (QStringList{"  101", "  TAR PACOTE", "  TAR1", "  TARIFA BANCARIA", "  102",
                                               "  TED ENVIADA", "  TRF1", "  TRANSFERENCIA"}));
        EXPECT_EQ(w->edtBanco->text(), "0001");
        EXPECT_EQ(w->edtNomeBanco->text(), "BANCO DO BRASIL");
        EXPECT_EQ(w->cmbLanctos->currentText(), codigo);
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(ConsultaPorBanco, RefusalsEmptyTheBankAndOpenNoLookUp)
{
    // The three steps of the check in order: a bank was typed, it exists, it has links. Bank 0341
    // exists, but the base's only link belongs to 0001.
    const std::pair<QString, QString> casos[] = {
        {"", "Informe o Banco"},
        {"999", "Banco não Cadastrado"},
        {"341", "Não Encontrei nenhum Lançamento com Link p/ esse Banco"},
    };
    for (const auto &[banco, mensagem] : casos)
    {
        w->edtBanco->setText(banco);
        w->btcConsHistClick();
        EXPECT_EQ(dialogs.messages(), QStringList{mensagem});
        EXPECT_EQ(dialogs.lastTitle(), "Banco");
        // `shown()` counts every dialog and not just messages, so a size of one proves that the
        // look-up never opened.
        EXPECT_EQ(dialogs.shown().size(), 1);
        EXPECT_TRUE(w->edtBanco->text().isEmpty());
        EXPECT_EQ(w->cmbLanctos->currentIndex(), -1);
        dialogs.clear();
    }
}
} // namespace
