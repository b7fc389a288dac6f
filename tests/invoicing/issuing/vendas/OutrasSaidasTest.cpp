// The Simples sale, transfer and loss windows: what each does apart from the sale window.

#include "VendasTeste.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "invoicing/issuing/Registro.h"
#include "invoicing/issuing/vendas/frm_NFePerda.h"
#include "invoicing/issuing/vendas/frm_NFeTransferencia.h"
#include "invoicing/issuing/vendas/frm_NFeVendasSimples.h"
#include "platform/ui/StringGrid.h"

namespace
{
// The tests open a window, pass its header with Btc1 and then either expect a refusal or add an
// item, send the note and compare the messages, the database and the XML. Tests for a Simples
// store set the regime both in the list given by lojas and in the lojas table before opening a
// window. OutrasSaidas adds nothing to the base fixture and serves the Simples and loss tests,
// while Transferencia prepares two more stores. Reading ditos empties it, so it is called once
// before the action under test and once after.
class OutrasSaidas : public VendasTeste
{
};

// The product proposes "49" for PIS/COFINS, and including the item under it raises a warning with
// a question of its own. That is why two yes answers are queued for one click, the first for the
// warning and the second for the inclusion.
TEST_F(OutrasSaidas, SimplesKeepsTheCreditRateAndAsksAboutPisCofins)
{
    lojas({{QStringLiteral("01"), QStringLiteral("1")}});
    exec(QStringLiteral("UPDATE lojas SET regime = '1' WHERE id_loja = 1"));
    auto *j = abre<TfrmNFeVendasSimples>();
    EXPECT_EQ(j->lbl_MensagemNFe->text(), QStringLiteral("< NFe de Venda Simples >"));
    EXPECT_EQ(j->Grid_Item->ColCount(), 70);
    destinatarioPorEnter(*j);
    j->Btc1->click();
    ASSERT_TRUE(j->edt_IdProd->isEnabled()) << str(ditos());
    j->edt_IdProd->setText(QStringLiteral("1"));
    QTest::keyClick(j->edt_IdProd, Qt::Key_Return);
    EXPECT_EQ(j->cb_CstPisCof->currentText().left(2), QStringLiteral("49"));
    j->edt_Cst->setText(QStringLiteral("101"));
    j->edt_QtdEmb->setText(QStringLiteral("1"));
    j->edt_Qtde->setText(QStringLiteral("2"));
    QTest::keyClick(j->edt_Qtde, Qt::Key_Return);
    j->edt_CustUnit->setText(QStringLiteral("50"));
    QTest::keyClick(j->edt_CustUnit, Qt::Key_Return);
    j->edt_PerIcms->setText(QStringLiteral("1,25"));
    ditos();
    dialogs.answerYes(); // "Prossegue ainda assim ?"
    dialogs.answerYes(); // "Podemos Incluir ?"
    j->Btc5->click();
    const QStringList ditas = ditos();
    // contains is used because only these messages matter here, and the click may say others as
    // well.
    EXPECT_TRUE(ditas.contains(QStringLiteral("Cst Pis / Cofins | CUIDADO: Verifique o CST de Pis Cofins para Simples")));
    EXPECT_TRUE(ditas.contains(QStringLiteral("Confirmação | Prossegue ainda assim ?"))) << str(ditas);
    // The 1,25 typed in the rate field lands in column 14 of the item under CSOSN 101, while
    // column 13 stays 0.
    EXPECT_EQ(j->Grid_Item->Cells(0, 1) + u'|' + j->Grid_Item->Cells(7, 1) + u'|' + j->Grid_Item->Cells(13, 1) + u'|' +
                  j->Grid_Item->Cells(14, 1),
              QStringLiteral("1|101|0|1,25"));

    // A store in the normal regime is refused by this window.
    lojas({{QStringLiteral("01"), QStringLiteral("3")}});
    auto *k = abre<TfrmNFeVendasSimples>();
    destinatarioPorEnter(*k);
    ditos();
    k->Btc1->click();
    // The regime is checked on proceeding, before an item can be entered, so the product field
    // stays locked.
    EXPECT_EQ(ditos(), QStringList({QStringLiteral("Emissão NFe | ATENÇÃO: Essa Emissão é para Empresas do Simples"),
                                    QStringLiteral("Emissão NFe | Utilize a Nota de Venda")}));
    EXPECT_FALSE(k->edt_IdProd->isEnabled());
}

// The installment has to show up in parcelas and still be absent from the XML, where the cobr
// group must not appear.
TEST_F(OutrasSaidas, SimplesSendCarriesNoBillingAndPrintsAgain)
{
    lojas({{QStringLiteral("01"), QStringLiteral("1")}});
    exec(QStringLiteral("UPDATE lojas SET regime = '1' WHERE id_loja = 1"));
    auto *j = abre<TfrmNFeVendasSimples>();
    destinatarioPorEnter(*j);
    j->Btc1->click();
    j->edt_IdProd->setText(QStringLiteral("2"));
    QTest::keyClick(j->edt_IdProd, Qt::Key_Return);
    // CSOSN 500 from the product: the NCM key switches PIS/COFINS to "08" and goes to the inclusion.
    QTest::keyClick(j->edt_Ncm, '1');
    EXPECT_EQ(j->cb_CstPisCof->currentText().left(2), QStringLiteral("08")) << j->edt_Cst->text().toStdString();
    item(*j, QString(), QStringLiteral("3"));
    j->cb_Pg->setCurrentIndex(1);
    parcelas(*j, {{30, QStringLiteral("30")}});
    // The send's print is moved aside when the answer is shown: the window prints again after it.
    autoriza(*j, [this] { QFile::rename(pdf(), home() + QStringLiteral("/primeira.pdf")); });
    ditos();
    envia(*j);
    EXPECT_EQ(ditos(), QStringList{QStringLiteral("Confirmação | Podemos Gerar e Transmitir a NFe ?")});
    // Grouping by crt also proves that there is one note: a second note with the same crt would
    // give "1|2", and one with another crt a second row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT crt || '|' || count(*) FROM nota GROUP BY crt")), QStringLiteral("1|1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM parcelas")), QStringLiteral("1"));
    EXPECT_FALSE(j->DOVaNFe1.NotasFiscais()[0].XMLOriginal().contains(QStringLiteral("<cobr>")));
    // The callback renamed the first print away, so a file at pdf() can only come from a print
    // made after the answer.
    EXPECT_TRUE(QFile::exists(pdf()));
    EXPECT_TRUE(QFile::exists(home() + QStringLiteral("/primeira.pdf")));
}

// The authority recomputes the totals from the items: a Simples store's note with a CSOSN 900 item carries the item's
// ICMS while the store's totals show none, and is refused before it is signed, with nothing sent and the reserved
// number keeping the reason. The window, opened again from the menu, still sends a note whose sums agree.
TEST_F(OutrasSaidas, TotalsThatDisagreeWithTheItemsStopTheNoteBeforeSigning)
{
    lojas({{QStringLiteral("01"), QStringLiteral("1")}});
    exec(QStringLiteral("UPDATE lojas SET regime = '1' WHERE id_loja = 1"));
    nfe::issuing::registraJanelas();
    // Plays the part of the main menu: a visible, application-modal dialog that CriaForm receives
    // as the parent of the windows.
    QDialog menu;
    menu.setWindowModality(Qt::ApplicationModal);
    menu.show();
    // Builds the same note on each call apart from the CSOSN, so the two sends differ in that
    // alone: 2 units at 50,00 make 100,00, covered by one installment of 100, with 18 typed as the
    // ICMS rate. The messages raised while filling are dropped at the end, which leaves the caller
    // with those of the send.
    const auto notaDoMenu = [&](const QString &csosn)
    {
        TFuncGerais::CriaForm(QStringLiteral("TfrmNFeVendasSimples"), false, &menu, meios());
        // The window is looked up by its class name among the open ones, so just one window of
        // this type should be open when this runs.
        auto *j = qobject_cast<TfrmNFeVendasSimples *>(forms::findOpenWindow(QStringLiteral("TfrmNFeVendasSimples")));
        janelas << j;
        destinatarioPorEnter(*j);
        j->Btc1->click();
        j->edt_IdProd->setText(QStringLiteral("1"));
        QTest::keyClick(j->edt_IdProd, Qt::Key_Return);
        j->edt_Cst->setText(csosn);
        j->edt_QtdEmb->setText(QStringLiteral("1"));
        j->edt_Qtde->setText(QStringLiteral("2"));
        QTest::keyClick(j->edt_Qtde, Qt::Key_Return);
        j->edt_CustUnit->setText(QStringLiteral("50"));
        QTest::keyClick(j->edt_CustUnit, Qt::Key_Return);
        j->edt_PerIcms->setText(QStringLiteral("18"));
        QTest::keyClick(j->edt_PerIcms, Qt::Key_Return);
        dialogs.answerYes(); // "Prossegue ainda assim ?"
        dialogs.answerYes(); // "Podemos Incluir ?"
        j->Btc5->click();
        j->cb_Pg->setCurrentIndex(1);
        parcelas(*j, {{30, QStringLiteral("100")}});
        ditos();
        return j;
    };

    auto *j = notaDoMenu(QStringLiteral("900"));
    // Establishes the disagreement the test depends on: the item has 18 of ICMS while the window's
    // total shows 0,00. If the two agreed, the refusal below would have nothing to rest on.
    ASSERT_EQ(j->Grid_Item->Cells(16, 1) + u'|' + j->edt_ValIcms->text() + u'|' + j->edt_TotalNota->text(),
              QStringLiteral("18|0,00|100,00"));
    // No answer is arranged with autoriza, because this note must not reach the authority; the
    // empty pedidos() below confirms it.
    envia(*j);
    // the first total the layout lists that disagrees: the base, summed only for the normal regime
    const QString motivo =
        QStringLiteral("Total da BC do ICMS (vBC) não confere com os itens: nota 0,00, itens 100,00");
    EXPECT_EQ(ditos(), QStringList({QStringLiteral("Confirmação | Podemos Gerar e Transmitir a NFe ?"),
                                    QStringLiteral("Erro na NFe | Erro de Assinatura / Validação XML da NFe"),
                                    QStringLiteral("Erro de Validação da NFe | ") + motivo}));
    EXPECT_TRUE(sefaz->pedidos().isEmpty());
    // The number after 123 is already reserved when the check fails. It keeps status 000 and the
    // reason, and it is not used again: the next note takes 125.
    EXPECT_EQ(scalar(QStringLiteral("SELECT num_nfe || '|' || status || '|' || mensagem FROM nfe_lojas "
                                    "WHERE num_nfe = 124")),
              QStringLiteral("124|000|") + motivo);
    EXPECT_TRUE(j->isVisible());
    // The failed send must hand the window back in a state from which the user can send again.
    EXPECT_TRUE(j->Btc_EnviaReceita->isEnabled());
    // The first window has to go before the next one is opened, because notaDoMenu finds its
    // window by name and could otherwise get this one.
    delete j;

    auto *k = notaDoMenu(QStringLiteral("102"));
    autoriza(*k);
    envia(*k);
    EXPECT_EQ(ditos(), QStringList{QStringLiteral("Confirmação | Podemos Gerar e Transmitir a NFe ?")});
    // The count covers both sends, so a single request also shows that the refused note added
    // none.
    EXPECT_EQ(sefaz->pedidos().size(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT num_nfe || '|' || status FROM nfe_lojas WHERE num_nfe = 125")),
              QStringLiteral("125|100"));
    menu.hide();
}

// Store 02 shares the first eight digits of the CNPJ with store 01, and store 03 does not; that
// root decides whether two stores form a group. Of the two stores created here only 02 gets a
// customer row, since it is the permitted destination and the window takes the recipient from that
// row.
class Transferencia : public VendasTeste
{
protected:
    void SetUp() override
    {
        VendasTeste::SetUp();
        const QString cnpj = testsefaz::certificados().cnpj;
        // Store 02 of the same group, registered as a customer; store 03 of another group.
        loja(2, cnpj.left(8) + QStringLiteral("000262"));
        loja(3, QStringLiteral("11444777000161"));
        lojas({{QStringLiteral("01"), QStringLiteral("3")},
               {QStringLiteral("02"), QStringLiteral("3")},
               {QStringLiteral("03"), QStringLiteral("3")}});
        destinatario({{QStringLiteral("id_cnpj"), u'\'' + cnpj.left(8) + QStringLiteral("000262'")},
                      {QStringLiteral("razaosocial"), QStringLiteral("'FILIAL 2'")}});
    }
    // destino is the store number from 1 to 3 and the combo index is one less, so 2 selects index
    // 1; the origin is fixed at the first store. Messages are dropped before Btc1, so the caller
    // reads only the outcome of proceeding.
    TfrmNFeTransferencia *transferencia(int destino)
    {
        auto *j = abre<TfrmNFeTransferencia>();
        j->cb_Loja->setCurrentIndex(0);
        j->cb_LojaDest->setCurrentIndex(destino - 1);
        ditos();
        j->Btc1->click();
        return j;
    }
};

TEST_F(Transferencia, RefusedDestinations)
{
    struct Caso
    {
        const char *nome;
        int destino;
        QStringList textos;
    };
    // Each row breaks one rule: 01 to 01 is the same store, and 01 to 03 crosses groups. The case
    // of a destination without a customer row waits until after the loop because it deletes the
    // rows.
    const Caso casos[] = {
        {"mesma loja", 1, {QStringLiteral("Emissão NFe | Loja Origem não pode ser Igual a Loja Destino")}},
        {"outro grupo", 3, {QStringLiteral("Emissão de NFe Transferência | Cuidado: Não são Lojas do Mesmo Grupo")}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        auto *j = transferencia(c.destino);
        EXPECT_EQ(ditos(), c.textos);
        EXPECT_FALSE(j->edt_IdProd->isEnabled());
        j->close();
    }
    // A destination of the group that is no customer: both messages.
    exec(QStringLiteral("DELETE FROM fornecclientes"));
    auto *j = transferencia(2);
    // The failed customer lookup speaks first and the transfer window adds its own advice second,
    // so the order of the list matters.
    EXPECT_EQ(ditos(),
              QStringList({QStringLiteral("Acesso ao Banco Fornecedores | Acerte o Cadastro de Fornecedores"),
                           QStringLiteral("Emissão de NFe Transferência | Cadastre sua Loja em Fornecedores/Clientes para "
                                          "Emissão desse tipo de Nota")}));
    EXPECT_FALSE(j->edt_IdProd->isEnabled());
    // No origin chosen, by a user of every store.
    entra(Usuario{QStringLiteral("quilpo"), QStringLiteral("ADMINISTRADOR"), QStringLiteral("8416"),
                  {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")}});
    lojas({{QStringLiteral("01"), QStringLiteral("3")},
           {QStringLiteral("02"), QStringLiteral("3")},
           {QStringLiteral("03"), QStringLiteral("3")}});
    // The window is opened directly here, because transferencia would choose an origin and hide
    // the case. With rights to three stores, the user gets none preselected.
    auto *k = abre<TfrmNFeTransferencia>();
    ditos();
    k->Btc1->click();
    EXPECT_EQ(ditos(), QStringList{QStringLiteral("Seleção de Loja p/Emissão | Selecione uma Loja por Gentileza")});
}

// The note must end with no rows in parcelas even though an installment was typed on the way,
// because the mode chosen last is the one that counts.
TEST_F(Transferencia, WithoutReceivablesStoresNoInstallments)
{
    auto *j = transferencia(2);
    ASSERT_EQ(ditos(), QStringList());
    EXPECT_EQ(j->edt_CnpjFab->text(), testsefaz::certificados().cnpj.left(8) + QStringLiteral("000262"));
    EXPECT_EQ(j->edt_RazaoFab->text(), QStringLiteral("FILIAL 2"));
    // CFOP and cost proposed by the product read.
    j->edt_IdProd->setText(QStringLiteral("2"));
    QTest::keyClick(j->edt_IdProd, Qt::Key_Return);
    // Both products propose the cost 6,5 but different CFOPs, 5409 and then 5152. The item added
    // below goes on with product 1, the last one read.
    EXPECT_EQ(j->edt_Cfop->text() + u'|' + j->edt_CustUnit->text(), QStringLiteral("5409|6,5"));
    j->edt_IdProd->setText(QStringLiteral("1"));
    QTest::keyClick(j->edt_IdProd, Qt::Key_Return);
    EXPECT_EQ(j->edt_Cfop->text() + u'|' + j->edt_CustUnit->text(), QStringLiteral("5152|6,5"));
    item(*j, QString(), QStringLiteral("2"));
    // Installments typed under another mode, then the default mode again.
    j->cb_Pg->setCurrentIndex(1);
    parcelas(*j, {{30, QStringLiteral("20")}});
    // Makes sure that an installment is really held before the mode changes; otherwise the count
    // of 0 at the end would prove nothing.
    ASSERT_EQ(j->estado.Parc2.size(), 1u);
    j->cb_Pg->setCurrentIndex(2);
    ditos();
    // In this mode Btc4 answers with a message instead of opening the installments dialog, so no
    // modal answer is queued.
    j->Btc4->click();
    EXPECT_EQ(ditos(), QStringList{QStringLiteral("Informações sobre Recebimento | Você Selecionou Modalidade sem Recebimento")});
    autoriza(*j);
    envia(*j);
    EXPECT_EQ(scalar(QStringLiteral("SELECT tipo_nf || '|' || natop FROM nota")),
              QStringLiteral("T|Transferencia Entre Lojas"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM parcelas")), QStringLiteral("0"));
}

// The store is its own recipient, so it needs a customer row before Btc1 is pressed. The window
// then fixes both the recipient and the CFOP, and the note carries tPag 90, which means no payment
// in the NF-e layout.
TEST_F(OutrasSaidas, LossOfASimplesStoreCarriesNoPayment)
{
    lojas({{QStringLiteral("01"), QStringLiteral("1")}});
    exec(QStringLiteral("UPDATE lojas SET regime = '1' WHERE id_loja = 1"));
    const QString cnpj = testsefaz::certificados().cnpj;
    destinatario({{QStringLiteral("id_cnpj"), u'\'' + cnpj + u'\''}, {QStringLiteral("razaosocial"), QStringLiteral("'EMPRESA TESTE LTDA'")}});
    auto *j = abre<TfrmNFePerda>();
    EXPECT_EQ(j->edt_Cfop->text(), QStringLiteral("5927"));
    // A recipient typed first is replaced by the store.
    destinatarioPorEnter(*j);
    j->Btc1->click();
    EXPECT_EQ(j->edt_CnpjFab->text(), cnpj);
    ASSERT_TRUE(j->edt_IdProd->isEnabled()) << str(ditos());
    EXPECT_FALSE(j->edt_Cfop->isEnabled());
    item(*j, QStringLiteral("1"), QStringLiteral("3"));
    // The CFOP field is locked, so reading product 1 must not replace 5927 with a code proposed
    // for the product.
    EXPECT_EQ(j->Grid_Item->Cells(8, 1), QStringLiteral("5927"));
    autoriza(*j);
    ditos();
    envia(*j);
    EXPECT_EQ(ditos(), QStringList{QStringLiteral("Confirmação | Podemos Gerar e Transmitir a NFe ?")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT tipo_nf || '|' || natop FROM nota")),
              QStringLiteral("p|5927 - Perda, Roubo ou Deterioração"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM parcelas")), QStringLiteral("0"));
    EXPECT_TRUE(j->DOVaNFe1.NotasFiscais()[0].XMLOriginal().contains(QStringLiteral("<tPag>90</tPag>")));
}
} // namespace
