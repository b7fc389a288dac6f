// The installments, carrier and observation dialogs as the issuing windows open them.

#include "ItensTeste.h"
#include "core/FuncoesGerais.h"
#include "invoicing/issuing/frm_InfObs.h"
#include "invoicing/issuing/frm_InfTransp.h"
#include "invoicing/issuing/frm_ParcelamentoR.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "registries/fornecedores/frm_ConsFornec.h"

#include <QDate>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <functional>

namespace
{
// Fixture for the dialogs opened from the issuing window. A test hands its steps to `answerModal`
// and then triggers the window's button handler; the steps run on the open dialog, and its result
// goes back to the window. What reached the window is checked after the handler returns, and what
// happened inside the dialog is checked within the steps.
class Dialogos : public ItensTeste
{
protected:
    // The installments dialog of a note of `total`, driven by `passos` while it is open.
    void parcelas(int pagamento, const QString &total, const std::function<void(TfrmParcelamentoR &)> &passos)
    {
        // Payment form and total are set before the click because the dialog takes its starting
        // state from them: with 0 the number of installments is locked, and with 1 the tests can
        // type it.
        janela->Public_BaseNF_Pg = pagamento;
        janela->edt_TotalNota->setText(total);
        dialogs.answerModal(
            [passos](QDialog *d)
            {
                // The cast is unchecked, so the handler called below must open exactly this type
                // of dialog.
                auto &p = *static_cast<TfrmParcelamentoR *>(d);
                p.show();
                passos(p);
                // Hands back whatever result the dialog's own buttons set, so the window reacts as
                // it would to a real user.
                return p.result();
            });
        janela->Btc4Click();
    }
    // A date in the six-digit form the user types, counted from the program's clock. The tests
    // expect `dia(30)` to become 30/01/2027, so that clock has to stand at 31/12/2026.
    static QString dia(int dias) { return relogio::hoje().addDays(dias).toString(QStringLiteral("ddMMyy")); }
    // The same day as the window stores it, year first: 30/01/2027 is 270130.
    static QString inversa(int dias) { return TFuncGerais::Dat_Car(relogio::hoje().addDays(dias)); }
    // Types a due date with Enter and a value, and includes them.
    static void inclui(TfrmParcelamentoR &p, const QString &data, const QString &valor)
    {
        p.edt_Vencimento->setText(data);
        // `setText` sends no key event, so Enter is pressed explicitly to have the date read and
        // formatted.
        QTest::keyClick(p.edt_Vencimento, Qt::Key_Return);
        p.edt_Valor->setText(valor);
        p.Btn_Inclui->click();
    }
    // Turns each stored installment into "number date value", such as "01 270130 1150,00", so that
    // a whole list can be compared at once.
    QStringList parcelasLidas() const
    {
        QStringList t;
        for (const auto &l : janela->estado.Parc2)
            t << l[0] + u' ' + l[1] + u' ' + l[2];
        return t;
    }
};

// Payment form 0: one installment, with the value already filled in from the note's total and the
// count locked.
TEST_F(Dialogos, ParcelaAVista)
{
    parcelas(0, QStringLiteral("1.150,00"),
             [&](TfrmParcelamentoR &p)
             {
                 EXPECT_EQ(p.edt_Valor->text(), QStringLiteral("1.150,00"));
                 EXPECT_FALSE(p.edt_Parcelas->isEnabled());
                 p.edt_Vencimento->setText(dia(30));
                 QTest::keyClick(p.edt_Vencimento, Qt::Key_Return);
                 EXPECT_EQ(p.edt_Vencimento->text(), QStringLiteral("30/01/2027"));
                 p.Btn_Inclui->click();
                 // Set before the save button is clicked, because the confirmation is asked during
                 // that click.
                 dialogs.answerYes();
                 p.Btn_Grava->click();
             });
    // The value is stored without its thousands separator: 1.150,00 becomes 1150,00.
    EXPECT_EQ(parcelasLidas(), QStringList{QStringLiteral("01 270130 1150,00")});
    // Opening a dialog is recorded too, as its title and class name. This is why other tests clear
    // the list inside their steps before comparing it whole.
    EXPECT_EQ(textos(), QStringList({QStringLiteral("Parcelamento de Títulos a Receber | TfrmParcelamentoR"),
                                     QStringLiteral("Confirmação | Podemos Gravar ?")}));
}

// Twelve installments of 10 make up the total of 120,00 exactly, so saving raises no shortfall.
TEST_F(Dialogos, DozeParcelas)
{
    parcelas(1, QStringLiteral("120,00"),
             [&](TfrmParcelamentoR &p)
             {
                 p.edt_Parcelas->setText(QStringLiteral("12"));
                 for (int i = 1; i <= 12; ++i)
                     inclui(p, dia(i == 2 ? 1 : i), QStringLiteral("10"));
                 // One row more than the twelve installments.
                 EXPECT_EQ(p.StringGrid->RowCount(), 13);
                 EXPECT_EQ(p.edt_Digitado->text(), QStringLiteral("120,00"));
                 dialogs.answerYes();
                 p.Btn_Grava->click();
             });
    const QStringList lidas = parcelasLidas();
    // Stops here on a wrong size, since the lines below index up to 11.
    ASSERT_EQ(lidas.size(), 12);
    EXPECT_EQ(lidas[1], QStringLiteral("02 ") + inversa(1) + QStringLiteral(" 10")) << "equal due dates accepted";
    EXPECT_EQ(lidas[11], QStringLiteral("12 ") + inversa(12) + QStringLiteral(" 10"));
}

// Runs through the refusals in one open dialog: first dates, then values and order, and finally
// saving with too little entered. Just one installment gets in, 60 of the 100,00.
TEST_F(Dialogos, ParcelasRecusadas)
{
    const QString entrada = QStringLiteral("Entrada de Dados | ");
    parcelas(1, QStringLiteral("100,00"),
             [&](TfrmParcelamentoR &p)
             {
                 p.edt_Parcelas->setText(QStringLiteral("2"));
                 dialogs.clear();
                 // Yesterday is refused and the field is emptied. The next two entries fail for
                 // other reasons: "3112" has no year, and "310299" is 31 February.
                 p.edt_Vencimento->setText(dia(-1));
                 QTest::keyClick(p.edt_Vencimento, Qt::Key_Return);
                 EXPECT_EQ(p.edt_Vencimento->text(), QString());
                 p.edt_Vencimento->setText(QStringLiteral("3112"));
                 QTest::keyClick(p.edt_Vencimento, Qt::Key_Return);
                 p.edt_Vencimento->setText(QStringLiteral("310299"));
                 QTest::keyClick(p.edt_Vencimento, Qt::Key_Return);
                 EXPECT_EQ(textos(), QStringList({entrada + QStringLiteral("Data Inválida, Vencimento menor que Data Atual"),
                                                  entrada + QStringLiteral("Data Inválida"),
                                                  entrada + QStringLiteral("Data Inválida")}));
                 dialogs.clear();
                 // 150 is above the note's total of 100,00. No valid date has been entered yet,
                 // but only the value is reported, so the value is checked first.
                 p.edt_Valor->setText(QStringLiteral("150"));
                 p.Btn_Inclui->click();
                 p.edt_Valor->setText(QStringLiteral("60"));
                 // Now the value fits and the impossible date is what stops the inclusion.
                 p.edt_Vencimento->setText(QStringLiteral("31/02/2099"));
                 p.Btn_Inclui->click();
                 // Typed without Enter: read as Enter reads it.
                 p.edt_Vencimento->setText(relogio::hoje().addDays(10).toString(QStringLiteral("ddMMyyyy")));
                 p.Btn_Inclui->click();
                 // The installment already included falls due in 10 days, so one due in 5 is
                 // refused, although the same date would be valid as the first.
                 inclui(p, dia(5), QStringLiteral("30"));
                 EXPECT_EQ(textos(),
                           QStringList({QStringLiteral("Total da Parcela Incoerente | Valor da Parcela Superior ao Total"),
                                        QStringLiteral("Data de Vencimento | Digite Corretamente a Data de Vencimento"),
                                        QStringLiteral("Vencimento Parcela | Vencimento Atual não pode Ser Menor que Anterior")}));
                 dialogs.clear();
                 dialogs.answerYes();
                 p.Btn_Grava->click();
                 // Saving reports both shortfalls: one installment out of two, and 60 out of
                 // 100,00.
                 EXPECT_EQ(textos(),
                           QStringList({QStringLiteral("Confirmação | Podemos Gravar ?"),
                                        QStringLiteral("Cadastramento de Vencimentos | Você digitou números de Parcelas "
                                                       "menor que o Informado"),
                                        QStringLiteral("Cadastramento de Vencimentos | Você digitou Valores Inferiores ao "
                                                       "da Nota")}));
                 // What is still missing: 100,00 less the 60 included.
                 EXPECT_EQ(p.edt_DescBoleto->text(), QStringLiteral("40,00"));
                 EXPECT_TRUE(p.isVisible()) << "a shortfall keeps the dialog open";
                 // Leaves without saving; the installment that had been included must not reach
                 // the window.
                 p.ColorButton2->click();
             });
    EXPECT_TRUE(janela->estado.Parc2.empty()) << "abandoned";
}

// Counterpart of the refusal above: one installment of the three announced, but covering the full
// 100,00. The smaller count is only mentioned, and the installment is still saved; it is a missing
// value that keeps the dialog open.
TEST_F(Dialogos, MenosParcelasQueOInformadoFecha)
{
    parcelas(1, QStringLiteral("100,00"),
             [&](TfrmParcelamentoR &p)
             {
                 p.edt_Parcelas->setText(QStringLiteral("3"));
                 inclui(p, dia(1), QStringLiteral("100"));
                 dialogs.clear();
                 dialogs.answerYes();
                 p.Btn_Grava->click();
                 EXPECT_EQ(textos().last(), QStringLiteral("Cadastramento de Vencimentos | Você digitou números de "
                                                           "Parcelas menor que o Informado"));
             });
    EXPECT_EQ(parcelasLidas().size(), 1);
}

// Adds to Dialogos the steps for the carrier dialog: opening it, typing a number, filling in the
// volumes, and reading back what the window received.
class Transportador : public Dialogos
{
protected:
    // Follows the same pattern as `parcelas`: the steps are registered first, and the click
    // handler then opens the dialog that runs them.
    void abre(const std::function<void(TfrmInfTransp &)> &passos)
    {
        dialogs.answerModal(
            [passos](QDialog *d)
            {
                auto &t = *static_cast<TfrmInfTransp *>(d);
                t.show();
                passos(t);
                return t.result();
            });
        janela->Btc_TranspClick();
    }
    static void cnpj(TfrmInfTransp &t, const QString &numero)
    {
        t.edt_CnpjFab->setText(numero);
        // Enter starts the look-up of the carrier; setting the text alone would not.
        QTest::keyClick(t.edt_CnpjFab, Qt::Key_Return);
    }
    // Only the net weight varies between tests; the other three fields always get values that pass
    // the checks.
    static void volumes(TfrmInfTransp &t, const QString &liquido)
    {
        t.edt_Especie->setText(QStringLiteral("CAIXAS"));
        t.edt_QtdVol->setText(QStringLiteral("3"));
        t.edt_Liquido->setText(liquido);
        t.edt_Bruto->setText(QStringLiteral("11"));
    }
    // Joins the window's ten carrier fields in a fixed order. When nothing has been passed on, the
    // result is "|||||0||||": every field is blank except the sixth, the registration, which shows
    // 0.
    QString transp() const
    {
        QStringList t;
        for (QLineEdit *e : {janela->edt_CnpjTransp, janela->edt_RazaoTransp, janela->edt_EndeTransp,
                             janela->edt_UfTransp, janela->edt_MunTransp, janela->edt_InscrTransp, janela->edt_QtdVol,
                             janela->edt_especie, janela->edt_Liq, janela->edt_Bruto})
            t << e->text();
        return t.join(u'|');
    }
};

TEST_F(Transportador, GuardaOTransportador)
{
    destinatario({{QStringLiteral("complemento"), QStringLiteral("'SALA 2'")}});
    abre(
        [&](TfrmInfTransp &t)
        {
            // Typed with punctuation, but the window receives digits only.
            cnpj(t, QStringLiteral("98.765.432/0001-98"));
            // A zero net weight is refused and the dialog stays open, which allows the same dialog
            // to be corrected and saved below.
            volumes(t, QStringLiteral("0"));
            t.BtcBtn_Grava->click();
            EXPECT_EQ(textos().last(), QStringLiteral("Validação Dados Transportadora | Informe corretamente, Peso Líquido"));
            t.edt_Liquido->setText(QStringLiteral("10,5"));
            t.BtcBtn_Grava->click();
        });
    // Street, number and complement are joined into one address field. Without a complement the
    // space after the number remains, as another test below expects.
    EXPECT_EQ(transp(), QStringLiteral("98765432000198|CLIENTE EXEMPLO LTDA|AV PAULISTA, 1000 SALA 2|SP|SAO PAULO|"
                                       "110042490114|3|CAIXAS|10,5|11"));
}

// A carrier registered by CPF (its 11 digits) is found from the number zero-padded to 14.
TEST_F(Transportador, TransportadorPorCpf)
{
    destinatario({{QStringLiteral("id_cnpj"), QStringLiteral("'52998224725'")},
                  {QStringLiteral("tipo_id"), QStringLiteral("'1'")},
                  {QStringLiteral("razaosocial"), QStringLiteral("'JOAO TRANSPORTES'")}});
    abre(
        [&](TfrmInfTransp &t)
        {
            dialogs.clear();
            cnpj(t, QStringLiteral("00052998224725"));
            EXPECT_EQ(textos(), QStringList());
            // The field is rewritten with the number as registered: 00052998224725 becomes
            // 52998224725.
            EXPECT_EQ(t.edt_CnpjFab->text() + u'|' + t.edt_RazaoFab->text(),
                      QStringLiteral("52998224725|JOAO TRANSPORTES"));
            t.Btc1->click();
        });
}

// The carrier's row that cannot be read: the lost connection said, nothing logged, the connection kept.
TEST_F(Transportador, TransportadorIlegivel)
{
    destinatario({});
    abre(
        [&](TfrmInfTransp &t)
        {
            exec(QStringLiteral("DELETE FROM erros"));
            dialogs.clear();
            QString recusa;
            // Starts as true, so that the false expected below can only come from the call.
            bool leu = true;
            semTabela(QStringLiteral("fornecclientes"),
                      [&] { leu = t.leTransportadora(QStringLiteral("98765432000198"), recusa); });
            EXPECT_FALSE(leu);
            // The refusal text stays empty: an unreadable table is announced by the connection
            // message and not returned as a refusal of the carrier.
            EXPECT_EQ(recusa, QString());
            EXPECT_EQ(textos(), QStringList{QStringLiteral("Conexão com Banco | Sem Conexão com Banco de Dados")});
            EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM erros")), QStringLiteral("0"));
            EXPECT_TRUE(dm.FDConnection1.connected());
            t.Btc1->click();
        });
}

// A row whose taxpayer type is no number cannot be read: the dialog's own reading failure, then the refusal of the
// number typed; nothing of the row is kept and nothing is logged.
TEST_F(Transportador, LeituraQueFalhaDizOErroDeLeitura)
{
    destinatario({{QStringLiteral("tip_icms"), QStringLiteral("'X'")}});
    abre(
        [&](TfrmInfTransp &t)
        {
            exec(QStringLiteral("DELETE FROM erros"));
            dialogs.clear();
            cnpj(t, QStringLiteral("98765432000198"));
            EXPECT_EQ(textos(),
                      (QStringList{"Erro Lendo Tabela | Erro de Leitura 2 Fornec Cheque a Internet/Firewall, por Favor",
                                   "Cnpj Fornecedor | Informe Corretamente o Fornecedor"}));
            EXPECT_EQ(t.edt_RazaoFab->text(), QString());
            EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM erros")), QStringLiteral("0"));
            EXPECT_TRUE(dm.FDConnection1.connected());
            t.Btc1->click();
        });
    // Leaving after the failed read passes nothing on to the window.
    EXPECT_EQ(transp(), QStringLiteral("|||||0||||"));
}

// The carrier differs from one that can be saved only in its taxpayer type, 1 instead of the
// default, and this makes saving stop at the registration.
TEST_F(Transportador, SemInscricaoNaoGuardaEAbandonaVazio)
{
    destinatario({{QStringLiteral("tip_icms"), QStringLiteral("'1'")}});
    abre(
        [&](TfrmInfTransp &t)
        {
            cnpj(t, QStringLiteral("98765432000198"));
            volumes(t, QStringLiteral("10"));
            dialogs.clear();
            t.BtcBtn_Grava->click();
            EXPECT_EQ(textos(), QStringList{QStringLiteral("Validação Dados Transportadora | Informe corretamente, "
                                                           "Inscrição da Transportadora")});
            dialogs.clear();
            // Abandoning warns that the data will be ignored, and the volumes already typed are
            // not passed on either.
            t.Btc1->click();
            EXPECT_EQ(textos(), QStringList{QStringLiteral("Informa Dados Transportadora | Dados da Transportador serão "
                                                           "ignorados")});
        });
    EXPECT_EQ(transp(), QStringLiteral("|||||0||||"));
}

TEST_F(Transportador, EspecieQueANotaNaoLevaERecusada)
{
    destinatario({});
    abre(
        [&](TfrmInfTransp &t)
        {
            cnpj(t, QStringLiteral("98765432000198"));
            volumes(t, QStringLiteral("10"));
            // Replaces the valid text set by `volumes`. The symbol takes two UTF-16 units in a
            // QString, yet the message has to show it as one character with its full code,
            // U+1F4E6.
            t.edt_Especie->setText(QStringLiteral("CAIXAS 📦"));
            dialogs.clear();
            t.BtcBtn_Grava->click();
            EXPECT_EQ(textos(), QStringList{QStringLiteral("Validação Dados Transportadora | O campo Espécie tem "
                                                           "\"📦\" (U+1F4E6), que a NF-e não leva. Retire-o ou troque-o "
                                                           "por outro.")});
            // The refusal leaves the dialog open, so the text can be corrected.
            EXPECT_FALSE(t.isHidden());
            t.Btc1->click();
        });
}

// Goes through three stages in one dialog: a carrier that is found, a number without a row that
// must blank everything from the first, and a carrier picked from the look-up window that is
// completed on saving.
TEST_F(Transportador, NovoCnpjSemCadastroNaoHerdaOAnterior)
{
    destinatario({});
    abre(
        [&](TfrmInfTransp &t)
        {
            cnpj(t, QStringLiteral("98765432000198"));
            EXPECT_EQ(t.edt_RazaoFab->text(), QStringLiteral("CLIENTE EXEMPLO LTDA"));
            dialogs.clear();
            cnpj(t, QStringLiteral("11222333000181"));
            EXPECT_EQ(textos(), QStringList{QStringLiteral("Cnpj Fornecedor | Informe Corretamente o Fornecedor")});
            // Checked field by field, so that a failure names the one that kept the old carrier's
            // data.
            for (QLineEdit *e : {t.edt_RazaoFab, t.edt_Endereco, t.edt_Uf, t.edt_Municipio, t.edt_Inscricao})
                EXPECT_EQ(e->text(), QString()) << e->objectName().toStdString();
            volumes(t, QStringLiteral("1"));
            dialogs.clear();
            // Saving looks the number up again, hence the repeated refusal, and then stops at the
            // empty address.
            t.BtcBtn_Grava->click();
            EXPECT_EQ(textos(), QStringList({QStringLiteral("Cnpj Fornecedor | Informe Corretamente o Fornecedor"),
                                             QStringLiteral("Validação Dados Transportadora | Informe corretamente, "
                                                            "Endereço da Transportadora")}));
            // Picked in the look-up opened by F2: number and name only.
            dialogs.answerModal(
                [](QDialog *d)
                {
                    auto *c = static_cast<TfrmConsFornec *>(d);
                    c->edtCnpjCpf->setText(QStringLiteral("98765432000198"));
                    c->edtRazaoSocial->setText(QStringLiteral("CLIENTE EXEMPLO LTDA"));
                    // 1 is `QDialog::Accepted`, so the dialog takes it as a choice made.
                    return 1;
                });
            // The key release is what is simulated here, not a full click as with Enter.
            QTest::keyRelease(t.edt_CnpjFab, Qt::Key_F2);
            // The pick leaves the address blank. The save below has to fetch the rest of the row,
            // as the full address in the final comparison shows.
            EXPECT_EQ(t.edt_CnpjFab->text() + u'|' + t.edt_Endereco->text(), QStringLiteral("98765432000198|"));
            t.BtcBtn_Grava->click();
        });
    EXPECT_EQ(transp(), QStringLiteral("98765432000198|CLIENTE EXEMPLO LTDA|AV PAULISTA, 1000 |SP|SAO PAULO|"
                                       "110042490114|3|CAIXAS|1|11"));
}

TEST_F(Dialogos, Observacao)
{
    // the caption's 300: the note carries them as additional information
    const QString texto300 = QString(299, u'A') + u'\n';
    // The dialog must open with the observation the window already holds.
    janela->pObservacao = QStringLiteral("anterior");
    dialogs.answerModal(
        [&](QDialog *d)
        {
            auto &o = *static_cast<TfrmInfObs *>(d);
            o.show();
            EXPECT_EQ(o.MemoDesc->toPlainText(), QStringLiteral("anterior"));
            // set longer, it stays whole and is refused; typing stops at 300
            o.MemoDesc->setPlainText(texto300 + QStringLiteral("BCD"));
            EXPECT_EQ(o.MemoDesc->toPlainText(), texto300 + QStringLiteral("BCD"));
            o.BtcBtn_Grava->click();
            EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("Máximo de 300 Caracteres. Temos 303"));
            o.MemoDesc->setPlainText(texto300);
            // Moves to the end so that the typed letter would extend the text if the limit failed.
            o.MemoDesc->moveCursor(QTextCursor::End);
            QTest::keyClicks(o.MemoDesc, QStringLiteral("Z"));
            EXPECT_EQ(o.MemoDesc->toPlainText(), texto300) << "the memo takes 300 characters";
            o.BtcBtn_Grava->click();
            return o.result();
        });
    janela->btcObsClick();
    // All 300 characters arrive, including the final line break, which counts as one of them.
    EXPECT_EQ(janela->pObservacao, texto300);

    dialogs.clear();
    dialogs.answerModal(
        [&](QDialog *d)
        {
            auto &o = *static_cast<TfrmInfObs *>(d);
            o.show();
            o.Btc1->click();
            return o.result();
        });
    janela->btcObsClick();
    // Abandoning empties the observation; it does not bring back the text saved before.
    EXPECT_EQ(janela->pObservacao, QString());
    EXPECT_EQ(textos().last(), QStringLiteral("ERP Velquor | Observação será Descartada"));
}

// The observation goes into the note converted: a character it cannot carry is refused, a text that changes is
// shown as it goes and kept only when confirmed.
TEST_F(Dialogos, ObservacaoComoVai)
{
    // Turns the conversion setting on in the database before the dialog is opened.
    exec(QStringLiteral("UPDATE conf_nfe SET retiraacento = 1"));
    janela->pObservacao.clear();
    // Gathers the messages of both attempts, since `dialogs` is cleared between them.
    QStringList vistos;
    dialogs.answerModal(
        [&](QDialog *d)
        {
            auto &o = *static_cast<TfrmInfObs *>(d);
            o.show();
            dialogs.clear();
            // This character has no accepted replacement, so the text is refused at once, without
            // a question.
            o.MemoDesc->setPlainText(QStringLiteral("Entregar o BOLO 🎂"));
            o.BtcBtn_Grava->click();
            vistos << textos();
            dialogs.clear();
            // The euro sign can be converted, to EUR, so the dialog shows the resulting text and
            // asks.
            o.MemoDesc->setPlainText(QStringLiteral("Pagar €5 na entrega"));
            dialogs.answerNo();
            o.BtcBtn_Grava->click();
            vistos << textos();
            EXPECT_FALSE(o.isHidden()) << "a no keeps the window";
            dialogs.clear();
            dialogs.answerYes();
            o.BtcBtn_Grava->click();
            return o.result();
        });
    // Clicks the button itself, where the test above called the handler directly, so the link
    // between the two is exercised as well.
    janela->btcObs->click();
    EXPECT_EQ(vistos,
              QStringList({QStringLiteral("ERP Velquor | A Observação tem \"🎂\" (U+1F382), que a NF-e não leva. Retire-o "
                                          "ou troque-o por outro."),
                           QStringLiteral("Confirmação | A Observação vai para a SEFAZ assim:\n\nPagar EUR5 na "
                                          "entrega\n\nConfirma a Observação ?")}));
    // The window keeps the text as typed, with the euro sign; the converted form was only shown in
    // the question.
    EXPECT_EQ(janela->pObservacao, QStringLiteral("Pagar €5 na entrega"));
}
} // namespace
