#include "MenuTestBase.h"
#include "app/Startup.h"
#include "finance/pagamentos/frm_ConsPagtoEfet.h"
#include "finance/pagamentos/frm_EstornoPagto.h"
#include "platform/ui/StringGrid.h"
#include "registries/nomes/frm_Nomes.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QListWidget>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <string_view>

namespace
{
// Windows driven as the user drives them: every window of the program registered, the main menu shown
// application-modal as the login shows it, a limited user ("maria", store 01) allowed the windows a test opens.
class JanelasDoUsuario : public TodasJanelas
{
protected:
    Usuario usuarioLogado() const override
    {
        return {QStringLiteral("maria"), QStringLiteral("MARIA"), QStringLiteral("8416"), {QStringLiteral("01")}, 11};
    }
    void SetUp() override
    {
        TodasJanelas::SetUp();
        menu->setWindowModality(Qt::ApplicationModal); // QDialog::exec's modality, without its loop
        menu->show();
    }

    // A left click on the control, through the window system.
    static void clica(QWidget *controle)
    {
        QWidget *janela = controle->window();
        QTest::mouseClick(janela->windowHandle(), Qt::LeftButton, {},
                          controle->mapTo(janela, controle->rect().center()));
    }
};

// A reversal done, the window closes as any other: the title bar's close box (Alt+F4 asks the same of it under a
// window manager), or Esc, which the windows of the system ignore; the window stays at the user's bidding.
TEST_F(JanelasDoUsuario, ReversalWindowClosesAfterAReversal)
{
    perfil({QStringLiteral("TfrmEstornoPagto")});
    exec("INSERT INTO fornecclientes (id_cnpj, inscricao, razaosocial, cd_despesa) VALUES "
         "('11222333000181', ' ', 'ENERGIA PAULISTA SA', '02.01.01');"
         "INSERT INTO despesas (id_despesa, desc_desp) VALUES ('02.01.01', 'ENERGIA ELETRICA');"
         "INSERT INTO bancos (id_banco, cd_banco, desc_banco, cod_agencia, desc_agencia, cod_conta) VALUES "
         "('0001012340000001234', '0001', 'BANCO DO BRASIL', '01234', 'CENTRO', '00000012345');"
         "INSERT INTO bco_lanctos (id_lancto, desc_lancto) VALUES ('0010', 'PAGAMENTO A FORNECEDOR')");
    const QString id = scalar(
        "INSERT INTO parcelas (tipo, cnpj, nota, serie, parcela, vencto, valor, bco, ag, cc, doc, datpag, vlpago, "
        "desp_rec, dat_alt, hora_alt, usuario, id_loja, origem_receita, id_cartao, condicao) VALUES ('P', "
        "'11222333000181', '000000010', '001', '001', '261220', 100, ' ', ' ', ' ', 'AU261201', ' ', 0, ' ', "
        "'261201', '09:00:00', 'ANA', 1, 'A', 0, 1) RETURNING id_parc");
    ASSERT_EQ(scalar("SELECT ins_pagto_001('11222333000181', '000000010', '001', '001', '0001', '01234', "
                     "'00000012345', '00000077', '261216', '100.00', '02.01.01', '', '0010', '0', '01', "
                     "'100.00')"),
              "OK");

    for (const bool porEsc : {true, false})
    {
        SCOPED_TRACE(porEsc ? "Esc" : "close box");
        dialogs.clear();
        abreDoGrupo(*menu, dialogs, "07", QStringLiteral("Estorna Contas a Pagar"));
        QPointer<TfrmEstornoPagto> w =
            qobject_cast<TfrmEstornoPagto *>(forms::findOpenWindow(QStringLiteral("TfrmEstornoPagto")));
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));

        if (!porEsc)
        {
            // the paid title picked in the look-up, reversed under the history code chosen
            dialogs.answerModal(
                [id](QDialog *d)
                {
                    auto *c = static_cast<TfrmConsPagtoEfet *>(d);
                    testsupport::mostra(*c);
                    c->cmbLojas->setCurrentIndex(testsupport::Logado::item(c->cmbLojas, QStringLiteral("01")));
                    c->cmbLojasChange();
                    c->edtDataIni->setText(QStringLiteral("011226"));
                    c->edtDataFim->setText(QStringLiteral("311226"));
                    c->Btc1Click();
                    for (int r = 1; r < c->StringGrid->RowCount(); ++r)
                        if (c->StringGrid->Cells(9, r) == id)
                            c->StringGridDblClick(r);
                    return 0;
                });
            clica(w->titulo.btcConsTitulos);
            ASSERT_EQ(w->edtIdParc->text(), id) << dialogs.messages().join(u';').toStdString();
            w->titulo.cmbLanctos->setCurrentIndex(0);
            dialogs.answerYes(); // "Deseja Realmente Estornar o Pagamento ?"
            clica(w->btcEstorna);
            EXPECT_EQ(dialogs.messages(), QStringList({QStringLiteral("Gravação Bem Sucedida")}));
            EXPECT_EQ(scalar("SELECT datpag FROM parcelas WHERE id_parc = " + id), " ");
        }
        else
        {
            // Esc changes nothing: the window is the user's to close
            QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
            ASSERT_FALSE(w.isNull());
            EXPECT_TRUE(w->isVisible());
        }

        // the close box of the title bar, as the window manager asks it
        w->windowHandle()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull() || !w->isVisible());
        EXPECT_EQ(forms::findOpenWindow(QStringLiteral("TfrmEstornoPagto")), nullptr);
        EXPECT_TRUE(dialogs.allAnswersUsed());
        EXPECT_TRUE(menu->isVisible());
        delete w.data();
    }
}

// The menu search as the user runs it: a word typed in the field and Enter, the list of captions alone, the tile's
// caption found by a word of it in another case, and Enter on it opens what the tile opens.
TEST_F(JanelasDoUsuario, MenuSearchFindsATileByAWordAndOpensItWithEnter)
{
    perfil({QStringLiteral("TfrmGeraSpedFiscal")});
    QStringList itens;
    dialogs.answerModal(
        [&](QDialog *d)
        {
            d->show();
            auto *l = static_cast<TfrmBuscaMenu *>(d)->lstBuscaMenu;
            for (int i = 0; i < l->count(); ++i)
                itens << l->item(i)->text();
            const auto sped = l->findItems(QStringLiteral("Sped ICMS"), Qt::MatchExactly);
            if (sped.size() == 1)
            {
                l->setCurrentItem(sped.first());
                QTest::keyClick(d->windowHandle(), Qt::Key_Return);
            }
            return int(QDialog::Rejected);
        });
    clica(menu->edtBuscaMenu);
    for (const char c : std::string_view("sped"))
        QTest::keyClick(menu->windowHandle(), c);
    QTest::keyClick(menu->windowHandle(), Qt::Key_Return);

    EXPECT_TRUE(itens.contains(QStringLiteral("Sped ICMS"))) << itens.join(u';').toStdString();
    EXPECT_TRUE(itens.contains(QStringLiteral("Contas Sped Pis/Cofins")));
    for (const QString &item : std::as_const(itens))
        EXPECT_FALSE(item.contains(QStringLiteral(" - T"))) << item.toStdString(); // no class names
    QPointer<QWidget> sped = forms::findOpenWindow(QStringLiteral("TfrmGeraSpedFiscal"));
    ASSERT_NE(sped, nullptr);
    EXPECT_TRUE(sped->isVisible());
    EXPECT_EQ(sped->parentWidget(), menu.get());
    EXPECT_TRUE(dialogs.allAnswersUsed());
    descarta(sped);
}

// A name set by code (as a look-up or a row read puts it) longer than its column stays whole in the field; the save
// refuses it, naming the field and the column's length, and stores nothing; cut to the column, it is stored whole.
TEST_F(JanelasDoUsuario, BrandLongerThanItsColumnIsRefusedAtTheSaveAndNothingStored)
{
    perfil({QStringLiteral("TfrmMarcas"), QStringLiteral("frmMarcas")});
    abreDoGrupo(*menu, dialogs, "09", QStringLiteral("Cadastro Nome de Marcas"));
    QPointer<TfrmNomes> w = qobject_cast<TfrmNomes *>(forms::findOpenWindow(QStringLiteral("TfrmMarcas")));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w)) << dialogs.messages().join(u';').toStdString();
    EXPECT_EQ(w->parentWidget(), menu.get());
    dialogs.clear();
    clica(w->btnNovo);
    const QString longo = QStringLiteral("INDUSTRIA E COMERCIO DE PRODUTOS ALIMENTICIOS ALFA");
    ASSERT_EQ(longo.size(), 50);
    w->edtChave->setText(longo);
    EXPECT_EQ(w->edtChave->text(), longo);
    clica(w->btnSalvar);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text,
              "O campo Nome da marca aceita no máximo 45 caracteres (informados 50).");
    EXPECT_EQ(dialogs.shown()[0].title, w->windowTitle().trimmed());
    EXPECT_EQ(scalar("SELECT count(*) FROM marcas"), "0");
    EXPECT_EQ(w->edtChave->text(), longo);

    dialogs.clear();
    w->edtChave->setText(longo.left(45));
    clica(w->btnSalvar);
    EXPECT_EQ(scalar("SELECT nomemarca FROM marcas"), longo.left(45));
    descarta(w);
}
} // namespace
