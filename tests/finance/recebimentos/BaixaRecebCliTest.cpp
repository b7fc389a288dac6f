/*
 * Checks the receipt of several titles of one customer, where an amount below the total due may
 * leave its remainder as a new title. The tests drive the window with scripted answers and a fixed
 * clock, then read the titles and the bank statement back from the database. Order matters
 * throughout: the customer is accepted first, the picker's answer is queued before the picker
 * opens, and the questions' answers before the receipt is confirmed. Refusals must leave the
 * titles and the statement as they were. Some tests call the server function directly, and the
 * last opens the window from the menu as a limited user.
 */
#include "Recebimentos.h"
#include "finance/recebimentos/RegistroRecebimentos.h"
#include "finance/recebimentos/frm_BaixaRecebCli.h"
#include "finance/recebimentos/frm_SelecionaReceb.h"
#include "platform/ui/StringGrid.h"
#include "support/Limitado.h"
#include "support/Snapshots.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace
{
// The early hour shows that zeros are kept: 09:05:03 is written 090503, whose halves go to the new
// title's number and series.
const QDateTime AgoraBaixaCli(QDate(2026, 12, 15), QTime(9, 5, 3));

// Two titles of one customer in different stores, 100 and 200, make the 300 due; a third title
// belongs to another customer and must stay out.
class BaixaRecebCli : public testsupport::Recebimentos
{
protected:
    // The ids (id_parc) of the two titles, used to read their rows back.
    QString a, b;
    void SetUp() override
    {
        Recebimentos::SetUp();
        a = titulo(Cli1, "000000010", "001", 1, "261210", "100");
        b = titulo(Cli1, "000000011", "001", 2, "261220", "200", "T", "SEGUNDA");
        titulo(Cli2, "000000012", "001", 1, "261220", "300"); // another customer's
    }

    // The customer accepted, both titles taken, the account filled; the first received with 50,00.
    std::unique_ptr<TfrmBaixaRecebCli> cinquentaEDuzentos()
    {
        auto w = std::make_unique<TfrmBaixaRecebCli>(raiz(), meios());
        // The window's clock is replaced before anything is read from it, since the receipt date
        // and the new title's number both come from it.
        w->agora = [] { return AgoraBaixaCli; };
        testsupport::mostra(*w);
        w->edtCnpj->setText(Cli1);
        // Setting the text does not run the lookup, so the handler is called by hand. Once the
        // customer is accepted the field is locked.
        w->edtCnpjEnter();
        EXPECT_EQ(w->edtRazao->text(), "MERCADO BOM PRECO LTDA");
        EXPECT_FALSE(w->edtCnpj->isEnabled());
        // Queued before btcConsultaClick, which opens the picker and returns only after it is
        // answered.
        dialogs.answerModal(
            [](QDialog *d)
            {
                auto *p = static_cast<TfrmSelecionaRecCli *>(d);
                EXPECT_EQ(p->edtCnpj->text(), Cli1);
                busca(p, "00");
                p->marcaTodos(true);
                return 0;
            });
        w->btcConsultaClick();
        w->edtBanco->setText("0001");
        w->edtAgencia->setText("01234");
        w->edtConta->setText("00000012345");
        w->edtDoc->setText("00000077");
        w->cmbLanctos->setCurrentIndex(0);
        // Column 7 holds the amount received. Writing the cell from code needs SomaTitulos after
        // it to bring the total to 250,00 (50,00 + 200,00).
        w->StringGrid->setCells(7, 1, "50,00");
        w->SomaTitulos();
        return w;
    }
    // Questions alone, in the order asked; plain messages are left to dialogs.messages().
    QStringList perguntas() const
    {
        QStringList l;
        for (const auto &s : dialogs.shown())
            if (s.what == ui::ScriptedDialogs::Shown::Question)
                l << s.text;
        return l;
    }
};

TEST_F(BaixaRecebCli, NumeroDoNovoTituloVemDoRelogio)
{
    // Date and time form twelve digits, 250120090503; the first nine are the number and the last
    // three the series.
    const auto [nota, serie] = TfrmBaixaRecebCli::numeroDoSaldo(QDateTime(QDate(2025, 1, 20), QTime(9, 5, 3)));
    EXPECT_EQ(nota, "250120090");
    EXPECT_EQ(serie, "503");
}

TEST_F(BaixaRecebCli, SaldoVaiParaUmNovoTituloQuandoAceito)
{
    auto w = cinquentaEDuzentos();
    // Column 10 is the title's id, so an empty cell in row 3 means that the list ended after two.
    EXPECT_EQ(w->StringGrid->Cells(10, 3), ""); // only the customer's two titles
    EXPECT_EQ(w->edtTotal->text(), "250,00");
    EXPECT_EQ(w->edtDevido->text(), "300,00");
    // One yes for each question listed below; the second comes up because 250,00 is less than
    // 300,00.
    for (int i = 0; i < 3; ++i)
        dialogs.answerYes();
    w->btcBaixaClick();
    EXPECT_EQ(perguntas(),
              QStringList({"Podemos Baixar o Título ?", "Valor a ser Pago é Menor que o Devido. Confirma ?",
                           "Gera um Título a Receber no Valor de R$ 50 ?"}));
    EXPECT_EQ(dialogs.messages(), QStringList({"Gravação Bem Sucedida"}));
    EXPECT_EQ(w->pLoja, "02"); // the store of the last title packed
    EXPECT_EQ(colunas(a, "datpag, vlpago::numeric(18,2), doc"), "261215|50.00|00000077");
    EXPECT_EQ(colunas(b, "datpag, vlpago::numeric(18,2)"), "261215|200.00");
    // The new title is found by the number taken from the clock: 261215 and 090.
    const QString novo = scalar("SELECT id_parc FROM parcelas WHERE nota = '261215090'");
    // The remainder is 300 - 250 = 50. The title is a receivable of the same customer, due on the
    // day of the receipt and still open, its datpag being a blank.
    EXPECT_EQ(colunas(novo, "tipo, cnpj, serie, parcela, vencto, valor::numeric(18,2), datpag, desp_rec, id_loja, "
                            "origem_receita"),
              "R|" + Cli1 + "|503|001|261215|50.00| |01.01.01|2|T");
    EXPECT_EQ(scalar("SELECT observacao FROM parcelas_obs WHERE id_parct = " + novo),
              "Saldo Baixa 15/12/2026 Doc.00000077");
    // Two titles make a single credit of 250.00, the sum received and not the sum due.
    EXPECT_EQ(extrato(), QStringList({"C|R|250.00|00000077|261215|0020|01.01.01|00000000000000000000000000000|1"}));
}

TEST_F(BaixaRecebCli, SaldoRecusadoRecebeOsTitulosSemNovoTitulo)
{
    auto w = cinquentaEDuzentos();
    dialogs.answerYes();
    dialogs.answerYes();
    // Refusing the remainder does not cancel the receipt; it goes on without the new title.
    dialogs.answerNo(); // no new title
    w->btcBaixaClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Gravação Bem Sucedida"}));
    EXPECT_EQ(colunas(a, "vlpago::numeric(18,2)"), "50.00");
    // Three titles were there from SetUp, so no fourth was created. The direct call after this
    // sends an empty list of titles and is refused.
    EXPECT_EQ(scalar("SELECT count(*) FROM parcelas"), "3");
    // what the server got: no remainder
    EXPECT_EQ(chama("ins_rececli_001", {"0001", "01234", "00000012345", "1", "261215", "0", "15/12/2026", "0020", "0",
                                        "1.234,56", "1.234,56", "261215090", "503", "001", "01", ""}),
              "Nenhum Título Selecionado");
}

TEST_F(BaixaRecebCli, ChaveDoRelogioJaUsadaRecusaTudo)
{
    // Takes in advance the key the clock will give, 261215090 with series 503 and installment 001.
    // The series is set by a separate update because titulo is given none.
    titulo(Cli1, "261215090", "001", 1, "270101", "1");
    exec("UPDATE parcelas SET serie = '503' WHERE nota = '261215090'");
    auto w = cinquentaEDuzentos();
    const QString la = linha(a);
    for (int i = 0; i < 3; ++i)
        dialogs.answerYes();
    w->btcBaixaClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Título já Cadastrado: " + Cli1 + "261215090503001",
                                               "Problemas na Gravação, tente mais tarde, por favor"}));
    // The title was to be received in the same operation as the refused new one, so neither may be
    // kept.
    EXPECT_EQ(linha(a), la);
    EXPECT_TRUE(extrato().isEmpty());
}

// Another workstation raised a title after the window read it: the receipt, its remainder title with it, is refused
// and nothing is stored.
TEST_F(BaixaRecebCli, TituloAlteradoDepoisDaLeituraNadaGrava)
{
    auto w = cinquentaEDuzentos();
    // The window has already read 200,00 for this title and goes on showing it; the server finds
    // 260,00.
    exec("UPDATE parcelas SET valor = 260 WHERE id_parc = " + b);
    const QString la = linha(a);
    for (int i = 0; i < 3; ++i)
        dialogs.answerYes();
    w->btcBaixaClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"O Título 11/1 foi alterado em outra estação (valor 200,00 passou a "
                                               "260,00). Nada foi gravado; consulte novamente.",
                                               "Problemas na Gravação, tente mais tarde, por favor"}));
    // It was the other title that changed, yet this one is not received either: the batch is
    // stored whole or not at all.
    EXPECT_EQ(linha(a), la);
    EXPECT_EQ(scalar("SELECT count(*) FROM parcelas"), "3");
    EXPECT_TRUE(extrato().isEmpty());
}

TEST_F(BaixaRecebCli, TotaisDaTelaLidosEstritamente)
{
    // One title takes ten fields: customer, note, series, installment, amount received, revenue,
    // id, observation, store and value due. Amounts in here use a decimal point, unlike the screen
    // totals tested below.
    const QString tripa = Cli1 + "|000000010|001|001|1234.56|01.01.01|" + a + "| |01|1234.56";
    // The stored value has to equal the one in the string, or the last case would be refused as an
    // altered title.
    exec("UPDATE parcelas SET valor = 1234.56 WHERE id_parc = " + a);
    const QStringList base = {"0001", "01234", "00000012345", "1", "261215", "0", "15/12/2026", "0020", "0"};
    struct Caso
    {
        QString pago, devido, resposta;
    };
    // Totals need the dot for thousands, the comma and two decimals: 1234.56, 1234,56 and 1.234,5
    // each break one of these. The fourth is well written but differs from the titles' sum. The
    // accepted case comes last because it receives the title.
    const QList<Caso> casos = {{"1234.56", "1.234,56", "Valor inválido em total recebido: \"1234.56\""},
                               {"1.234,56", "1234,56", "Valor inválido em total devido: \"1234,56\""},
                               {"1.234,5", "1.234,56", "Valor inválido em total recebido: \"1.234,5\""},
                               {"1.234,56", "1.000,00",
                                "A Soma dos Valores dos Títulos (1.234,56) difere do Total Devido (1.000,00)"},
                               {"1.234,56", "1.234,56", "OK"}};
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.pago.toStdString());
        EXPECT_EQ(
            chama("ins_rececli_001", base + QStringList{c.pago, c.devido, "261215090", "503", "001", "01", tripa}),
            c.resposta);
    }
}

TEST_F(BaixaRecebCli, ClienteDefinidoAntesDosTitulos)
{
    auto w = std::make_unique<TfrmBaixaRecebCli>(raiz(), meios());
    testsupport::mostra(*w);
    EXPECT_FALSE(w->btcConsulta->isEnabled());
    // The button is disabled, but calling the handler directly reaches its own check for a
    // customer.
    w->btcConsultaClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Defina o Cliente"}));
    dialogs.clear();
    w->edtCnpj->setText("99");
    w->edtCnpjEnter();
    EXPECT_EQ(dialogs.messages(), QStringList({"Cnpj não Cadastrado"}));
    EXPECT_EQ(dialogs.lastTitle(), "Cnpj");
    // A customer that is not found leaves the field open for another try, unlike an accepted one.
    EXPECT_TRUE(w->edtCnpj->isEnabled());
}

// As the main menu opens it for a limited user: the picker shows the customer the receipt was given, each time.
class BaixaRecebCliPeloMenu : public testsupport::ComLimitado<BaixaRecebCli>
{
protected:
    void SetUp() override
    {
        ComLimitado::SetUp();
        // Registers the windows of this module, so that the menu can open them by class name.
        finance::registraRecebimentos();
    }
};

TEST_F(BaixaRecebCliPeloMenu, ThePickerShowsTheCustomerOfTheReceipt)
{
    entraLimitado({QStringLiteral("01")}, {QStringLiteral("TfrmBaixaRecebCli"), QStringLiteral("frmBaixaRecebCli")});
    dialogs.clear();
    auto *w = abrePeloMenu<TfrmBaixaRecebCli>(QStringLiteral("TfrmBaixaRecebCli"));
    ASSERT_NE(w, nullptr);
    w->edtCnpj->setText(Cli1);
    w->edtCnpjEnter();
    // The window stays open and the picker is opened twice, so a customer passed on the first time
    // alone would fail the second turn.
    for (int vez = 0; vez < 2; ++vez)
    {
        SCOPED_TRACE(vez);
        // Filled inside the modal answer and checked after it. Taking them by reference works
        // because the answer runs within btcConsultaClick.
        QStringList visto;
        QString listado;
        dialogs.answerModal(
            [&](QDialog *d)
            {
                auto *p = dynamic_cast<TfrmSelecionaRecCli *>(d);
                EXPECT_NE(p, nullptr);
                if (!p)
                    return 0;
                p->resize(1366, 768);
                p->show();
                visto = {p->edtCnpj->text(), p->edtRazao->text()};
                // Store 01 leaves only the first title, since the customer's other one belongs to
                // store 2.
                busca(p, "01");
                testsupport::fotografa(p, QStringLiteral("TfrmSelecionaRecCli"));
                listado = p->StringGrid->Cells(9, 1);
                return 0;
            });
        w->btcConsultaClick();
        EXPECT_EQ(visto, QStringList({Cli1, "MERCADO BOM PRECO LTDA"}));
        EXPECT_EQ(listado.trimmed(), a); // the customer's title of store 01
    }
}
} // namespace
