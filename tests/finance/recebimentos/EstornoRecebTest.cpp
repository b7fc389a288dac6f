/*
 * Checks the reversal of a received title: the title becomes open again and the bank statement
 * gains a debit against the earlier credit. SetUp receives a title through the server function;
 * the window then takes it from a list of receipts and sends the reversal once confirmed. Title
 * rows are compared whole, before and after. The refusals are tried through the window and by
 * direct calls, and must leave the row and the statement as they were.
 */
#include "Recebimentos.h"
#include "finance/recebimentos/frm_ConsRecebEfet.h"
#include "finance/recebimentos/frm_EstornoReceb.h"
#include "platform/ui/StringGrid.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

namespace
{
// Three days after the receipt of 15/12, so that the credit's date and the debit's cannot be
// confused.
const QDateTime AgoraEstorno(QDate(2026, 12, 18), QTime(11, 0));

class EstornoReceb : public testsupport::Recebimentos
{
protected:
    // aberto is the title's whole row as it was before the receipt, the state the reversal must
    // bring back.
    QString id, aberto;
    void SetUp() override
    {
        Recebimentos::SetUp();
        id = titulo(Cli1, "000000010", "001", 2, "261210", "100", "T", "NOTA");
        // Must be read before the call below, which receives the title and changes the row.
        aberto = linha(id);
        EXPECT_EQ(
            chama("ins_recebdiv_001", {"0001", "01234", "00000012345", "00000099", "261215", "100.00", " ", "0020", "0",
                                       Cli1 + "|000000010|001|001|100.00|01.01.02|" + id + "|NOTA|02|100.00"}),
            "OK");
        titulo(Cli1, "000000011", "001", 1, "261211", "50", "C"); // a card's, never listed
        // The card's title is marked as received too, so its origin is what keeps it off the list
        // and not an open state.
        exec("UPDATE parcelas SET datpag = '261212', vlpago = 50 WHERE origem_receita = 'C'");
    }
    std::unique_ptr<TfrmEstornoReceb> abre()
    {
        auto w = std::make_unique<TfrmEstornoReceb>(raiz(), meios());
        w->agora = [] { return AgoraEstorno; };
        testsupport::mostra(*w);
        return w;
    }
    // Queues the answer for the list of receipts. With true the first row is taken by a double
    // click; with false the list is closed with nothing chosen.
    void escolhe(bool duploClique)
    {
        dialogs.answerModal(
            [this, duploClique](QDialog *d)
            {
                auto *c = static_cast<TfrmConsRecebEfet *>(d);
                busca(c, "00");
                EXPECT_EQ(c->StringGrid->Cells(9, 1), id);
                EXPECT_EQ(c->StringGrid->Cells(9, 2), "");
                EXPECT_EQ(c->StringGrid->Cells(8, 1), "OK");
                if (duploClique)
                    c->StringGridDblClick(1);
                return 0;
            });
    }
};

TEST_F(EstornoReceb, EstornoDevolveOTituloComoEraEUmDebito)
{
    auto w = abre();
    escolhe(true);
    w->btcConsTitulosClick();
    EXPECT_EQ(w->edtIdParc->text(), id);
    EXPECT_EQ(w->titulo.edtLoja->text(), "02");
    EXPECT_EQ(w->titulo.edtDespesa->text(), "01.01.02");
    EXPECT_EQ(w->titulo.edtNomeBanco->text(), "BANCO DO BRASIL");
    // set whole, past the 40 typed: the bank line's column keeps it
    EXPECT_EQ(w->titulo.edtObs->text(), QString("Estorno Tít. id " + id + " Recebido 15/12/2026 Doc.00000099"));
    w->titulo.cmbLanctos->setCurrentIndex(0);
    dialogs.answerYes();
    w->btcEstornaClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Gravação Bem Sucedida"}));
    EXPECT_EQ(dialogs.lastTitle(), "Estorna Contas");
    // The whole row is compared, so a field left over from the receipt, such as the bank or the
    // document, would fail here.
    EXPECT_EQ(linha(id), aberto);
    // The credit is not erased; a debit of the same amount, dated 18/12 and carrying the title's
    // key, is added.
    EXPECT_EQ(extrato(), QStringList({"C|R|100.00|00000099|261215|0020|01.01.02|00000000000000000000000000000|2",
                                      "D|P|100.00|00000099|261218|0020|01.01.02|" + Cli1 + "000000010001001|2"}));
    // the window is empty: again is refused; the server refuses a second reversal too
    dialogs.clear();
    dialogs.answerYes();
    w->btcEstornaClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Informe o Valor Pago"}));
    EXPECT_EQ(chama("ins_estorno_002", {id, "1", "261218", "x", "0020", "0", "100.00"}),
              "Título não está Recebido: " + Cli1 + "000000010001001");
    EXPECT_EQ(extrato().size(), 2);
}

// The call failing in the database: the notice and the database's own text, both under "Acesso ao Banco de
// Dados", then the reversal's failure; the title stays received and the window keeps it.
TEST_F(EstornoReceb, ChamadaComErroNoBancoDizOAvisoEOTextoDoBanco)
{
    const QString recebido = linha(id);
    auto w = abre();
    escolhe(true);
    w->btcConsTitulosClick();
    w->titulo.cmbLanctos->setCurrentIndex(0);
    // Renaming the function makes the window's call fail in the database itself. The error table
    // is emptied so that the single row read later is this failure's.
    exec("ALTER FUNCTION ins_estorno_002(text, text, text, text, text, text, text) RENAME TO ins_estorno_fora; "
         "DELETE FROM erros");
    dialogs.clear();
    dialogs.answerYes();
    w->btcEstornaClick();
    QStringList textos;
    for (const auto &s : dialogs.shown())
        textos << s.title + " | " + s.text;
    // Four texts, the first being the question answered above. The ASSERT stops the test before
    // the list is indexed if there are fewer.
    ASSERT_EQ(textos.size(), 4);
    EXPECT_EQ(textos[1], "Acesso ao Banco de Dados | Erro de Conexão c/ Servidor/Internet");
    EXPECT_TRUE(textos[2].startsWith("Acesso ao Banco de Dados | ") && textos[2].contains("ins_estorno_002"))
        << textos[2].toStdString();
    EXPECT_EQ(textos[3], "Baixa Contas | Problemas na Gravação, tente mais tarde, por favor");
    EXPECT_EQ(scalar("SELECT chamada FROM erros"), "Erro Select, EstornoReceb");
    EXPECT_EQ(linha(id), recebido);
    EXPECT_EQ(w->edtIdParc->text(), id);
}

TEST_F(EstornoReceb, ConsultaFechadaSemEscolhaNaoTrazNada)
{
    auto w = abre();
    escolhe(false);
    w->btcConsTitulosClick();
    EXPECT_TRUE(w->edtIdParc->text().isEmpty());
    EXPECT_TRUE(w->titulo.edtValor->text().isEmpty());
    // No title was brought in, so confirming stops at the validation of the amount.
    dialogs.answerYes();
    w->btcEstornaClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Informe o Valor Pago"}));
    EXPECT_EQ(dialogs.lastTitle(), "Validações");
}

TEST_F(EstornoReceb, SoTituloRecebidoDigitadoSeEstorna)
{
    const QString cartao = scalar("SELECT id_parc FROM parcelas WHERE origem_receita = 'C'");
    EXPECT_EQ(chama("ins_estorno_002", {cartao, "1", "261218", "x", "0020", "0", "50.00"}),
              "Não é um Título a Receber Digitado: " + Cli1 + "000000011001001");
    // The one line is the credit from SetUp; the refused call added no debit.
    EXPECT_EQ(extrato().size(), 1);
}

TEST_F(EstornoReceb, CodigoOuDataRecusadosNaoGravamNada)
{
    const QString recebido = linha(id);
    const struct
    {
        // Each case spoils one argument: a release code that is not registered, or a date with
        // four digits where six are used.
        const char *codigo, *data, *resposta;
    } casos[] = {{"9999", "261218", "Código de Lançamento Não Cadastrado: 9999"},
                 {"0020", "2612", "Data inválida em data do estorno: \"2612\""}};
    for (const auto &c : casos)
    {
        EXPECT_EQ(chama("ins_estorno_002", {id, "1", c.data, "x", c.codigo, "0", "100.00"}), QString::fromUtf8(c.resposta));
        // Checked inside the loop, so the second case also starts from a title still received.
        EXPECT_EQ(linha(id), recebido);
        EXPECT_EQ(extrato().size(), 1);
    }
}
} // namespace
