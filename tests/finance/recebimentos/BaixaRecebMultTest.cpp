/*
 * Checks the receipt of titles of different customers as one batch with one bank credit. The
 * window gets its titles from a picker, packs them into a string with bars between the fields, and
 * sends that to the server after the questions are answered. The tests follow this path from the
 * grid to the stored rows, and cover what the picker lists, the validations, amounts typed in the
 * grid and dates typed without separators. In two tests a title changes in the database after the
 * window has read it, and then the whole batch must be refused.
 */
#include "Recebimentos.h"
#include "finance/recebimentos/frm_BaixaRecebMult.h"
#include "finance/recebimentos/frm_SelecionaReceb.h"
#include "platform/ui/StringGrid.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace
{
const QDateTime AgoraBaixaMult(QDate(2026, 12, 15), QTime(10, 30));

// The two titles differ in customer, store, origin and observation, so a field taken from the
// wrong row shows up. The second has cents, which makes the total 300,25.
class BaixaRecebMult : public testsupport::Recebimentos
{
protected:
    QString a, b;
    void SetUp() override
    {
        Recebimentos::SetUp();
        a = titulo(Cli1, "000000010", "001", 1, "261210", "100", "T", "PRIMEIRA");
        b = titulo(Cli2, "000000020", "002", 2, "261220", "200.25", " ");
    }

    // The clock is set before the window is shown, because the receipt date on screen comes from
    // it.
    std::unique_ptr<TfrmBaixaRecebMult> abre()
    {
        auto w = std::make_unique<TfrmBaixaRecebMult>(raiz(), meios());
        w->agora = [] { return AgoraBaixaMult; };
        testsupport::mostra(*w);
        return w;
    }
    // The picker answered: all stores, December, every listed row marked.
    void escolheTodos()
    {
        // This only queues the answer; the picker opens when btcConsultaClick is called, so this
        // has to come before it.
        dialogs.answerModal(
            [](QDialog *d)
            {
                auto *p = static_cast<TfrmSelecionaReceb *>(d);
                busca(p, "00");
                p->marcaTodos(true);
                return 0;
            });
    }
    // Leaves the window ready to confirm: two titles, a registered account, a document number and
    // a release code. The validation cases start from here and spoil one part.
    std::unique_ptr<TfrmBaixaRecebMult> loteDeDois()
    {
        auto w = abre();
        escolheTodos();
        w->btcConsultaClick();
        w->edtBanco->setText("0001");
        w->edtAgencia->setText("01234");
        w->edtConta->setText("00000012345");
        w->edtDoc->setText("00000099");
        w->cmbLanctos->setCurrentIndex(0);
        return w;
    }
    // Reads one column from row 1 down, for the picker's grid as well as the window's. A row with
    // two characters or fewer in column 1 ends the list.
    static QStringList coluna(const ::StringGrid &g, int col)
    {
        QStringList l;
        for (int r = 1; r < g.RowCount() && g.Cells(1, r).trimmed().size() > 2; ++r)
            l << g.Cells(col, r).trimmed();
        return l;
    }
};

TEST_F(BaixaRecebMult, LoteDeDoisUmCreditoDoTotal)
{
    auto w = loteDeDois();
    // In this grid column 10 is the id, 8 the revenue and 11 the observation; in the picker the id
    // is in column 9.
    EXPECT_EQ(coluna(*w->StringGrid, 10), QStringList({a, b}));
    EXPECT_EQ(coluna(*w->StringGrid, 8), QStringList({"01.01.01", "01.01.01"}));
    EXPECT_EQ(coluna(*w->StringGrid, 11), QStringList({"PRIMEIRA", ""}));
    EXPECT_EQ(w->edtTotal->text(), "300,25");
    EXPECT_EQ(w->edtDevido->text(), "300,25");
    EXPECT_EQ(w->edtDataPagto->text(), "15/12/2026");
    // Each title gives ten fields, ending with the value due, and bars stand only between fields:
    // two titles make 20 fields and 19 bars. An empty observation keeps its place as two bars
    // together.
    const QString tripa = w->GeraTripa();
    EXPECT_EQ(tripa, Cli1 + "|000000010|001|001|100.00|01.01.01|" + a + "|PRIMEIRA|01|100.00|" + Cli2 +
                         "|000000020|001|002|200.25|01.01.01|" + b + "||02|200.25");
    EXPECT_EQ(tripa.split(u'|').size(), 20);
    EXPECT_EQ(tripa.count(u'|'), 19);

    // One question is enough here, because the amount received equals the amount due.
    dialogs.answerYes(); // "Podemos Baixar o Título ?"
    w->btcBaixaClick();
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(dialogs.messages(), QStringList({"Gravação Bem Sucedida"}));
    EXPECT_EQ(dialogs.lastTitle(), "Baixa Contas");
    EXPECT_EQ(colunas(a, "bco, ag, cc, doc, datpag, vlpago::numeric(18,2), desp_rec"),
              "0001|01234|00000012345|00000099|261215|100.00|01.01.01");
    EXPECT_EQ(colunas(b, "datpag, vlpago::numeric(18,2)"), "261215|200.25");
    // Titles of two customers go to the bank as a single credit: 100.00 + 200.25 = 300.25.
    EXPECT_EQ(extrato(), QStringList({"C|R|300.25|00000099|261215|0020|01.01.01|00000000000000000000000000000|1"}));
}

TEST_F(BaixaRecebMult, SeletorSoListaReceberAbertoDigitadoOuEmitido)
{
    // Three titles that must not be listed follow, each for one reason: a card's origin, a receipt
    // already made and the payable type. Their due dates fall in the same month as those of the
    // listed ones.
    titulo(Cli1, "000000030", "001", 1, "261211", "30", "C");                     // a card's
    const QString recebido = titulo(Cli1, "000000031", "001", 1, "261211", "31"); // received
    exec("UPDATE parcelas SET datpag = '261212', vlpago = 31 WHERE id_parc = " + recebido);
    titulo(Cli1, "000000032", "001", 1, "261211", "32", " ", QString(), "P"); // a payable
    // The title of the removed customer stays in the table, so the picker still has to list it.
    exec("DELETE FROM fornecclientes WHERE id_cnpj = '" + Cli2 + "'");
    auto w = abre();
    dialogs.answerModal(
        [this](QDialog *d)
        {
            auto *p = static_cast<TfrmSelecionaReceb *>(d);
            busca(p, "00");
            EXPECT_EQ(coluna(*p->StringGrid, 9), QStringList({a, b}));
            EXPECT_TRUE(p->btcSeleciona->isEnabled());
            // Row 2 is the title of the removed customer. The notice appears and column 8, the
            // mark, stays empty.
            p->marca(2); // the customer is gone: not marked by key
            EXPECT_EQ(dialogs.messages(), QStringList({"Cliente/Fornecedor foi Excluído, Recadastre p/Favor"}));
            EXPECT_TRUE(p->StringGrid->Cells(8, 2).isEmpty());
            p->marcaTodos(true); // but by "Marca Todos"
            // Both rows count, 100,00 + 200,25, so the title refused one by one is included.
            EXPECT_EQ(p->edtTotal->text(), "300,25");
            return 0;
        });
    w->btcConsultaClick();
    escolheTodos(); // the same titles again are listed once
    w->btcConsultaClick();
    EXPECT_EQ(coluna(*w->StringGrid, 10), QStringList({a, b}));
}

TEST_F(BaixaRecebMult, ValidaMostraAUltimaChecagemQueFalha)
{
    // A case holds a name for the trace, the change that spoils a good batch and the messages
    // expected in order.
    struct Caso
    {
        const char *nome;
        std::function<void(TfrmBaixaRecebMult &)> muda;
        QStringList textos;
    };
    // In the first case the code and the bank are both missing, yet one message comes out, that of
    // the account. The date case expects two, the notice of the bad date and then the validation's
    // own.
    const QList<Caso> casos = {
        {"sem código e sem banco",
         [](TfrmBaixaRecebMult &w)
         {
             w.cmbLanctos->setCurrentIndex(-1);
             w.edtBanco->clear();
             w.edtConta->setText("00000012345");
         },
         {"Banco/Agência/Conta não Cadastrados"}},
        {"data que não é data",
         [](TfrmBaixaRecebMult &w) { w.edtDataPagto->setText("991399"); },
         {"Data Inválida", "Defina a Data de Recebimento"}},
        {"documento zero",
         [](TfrmBaixaRecebMult &w) { w.edtDoc->setText("00000000"); },
         {"Defina o Número do Documento"}},
        {"título sem valor",
         [](TfrmBaixaRecebMult &w) { w.StringGrid->setCells(7, 1, ""); },
         {"ATENÇÃO: Existe Título sem Valor de Baixa, acerte, por favor"}},
        {"título sem receita",
         [](TfrmBaixaRecebMult &w) { w.StringGrid->setCells(8, 2, ""); },
         {"ATENÇÃO: Existe Título sem Receita Corretamente Definida. Acerte, por favor"}},
        {"conta", [](TfrmBaixaRecebMult &w) { w.edtConta->setText("999"); }, {"Banco/Agência/Conta não Cadastrados"}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // A new window for each case keeps one change from reaching the next; the titles can be
        // listed again because a refused receipt leaves them open.
        auto w = loteDeDois();
        c.muda(*w);
        dialogs.answerYes();
        w->btcBaixaClick();
        EXPECT_EQ(dialogs.messages(), c.textos);
        EXPECT_EQ(dialogs.lastTitle(), "Validações");
        dialogs.clear();
    }
    // no title and every field empty
    auto w = abre();
    // With no titles, no code and no account, the account's message is again the only one shown.
    w->cmbLanctos->setCurrentIndex(-1);
    dialogs.answerYes();
    w->btcBaixaClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Banco/Agência/Conta não Cadastrados"}));
    EXPECT_TRUE(extrato().isEmpty());
}

TEST_F(BaixaRecebMult, DataDigitadaENotaComBarra)
{
    // The bar is also the separator of the packed string; passed on as it is, this observation
    // would make 21 fields instead of 20 and shift those after it.
    exec("UPDATE parcelas_obs SET observacao = 'A|B' WHERE id_parct = " + a);
    auto w = loteDeDois();
    // Six digits typed as day, month and year, 141226, are stored with the year first as 261214.
    w->edtDataPagto->setText("141226");
    EXPECT_EQ(w->GeraTripa().split(u'|').size(), 20);
    dialogs.answerYes();
    w->btcBaixaClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Gravação Bem Sucedida"}));
    EXPECT_EQ(colunas(a, "datpag"), "261214");
}

TEST_F(BaixaRecebMult, TituloRecebidoPorOutraConexaoRecusaOLote)
{
    auto w = loteDeDois();
    w->StringGrid->setRow(1);
    w->StringGrid->setCol(2); // a fixed column: the cursor goes to the amount received
    EXPECT_EQ(w->StringGrid->Col(), 7);
    // The keys end as 90,50: the first dot is taken as the comma, and the further separators, the
    // third decimal and the letter change nothing. Enter closes the entry.
    for (QChar k : QStringLiteral("90.5,.09x\r"))
        w->StringGridKeyPress(k);
    EXPECT_EQ(w->StringGrid->Cells(7, 1), "90,50");
    // The typed amount replaces 100,00 in the sum: 90,50 + 200,25.
    EXPECT_EQ(w->edtTotal->text(), "290,75");
    // The second title is received elsewhere after the window has listed it as open.
    exec("UPDATE parcelas SET datpag = '261214', vlpago = 200.25 WHERE id_parc = " + b);
    const QString la = linha(a);
    dialogs.answerYes();
    dialogs.answerYes(); // "Valor a ser Pago é Menor que o Devido. Confirma ?"
    w->btcBaixaClick();
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(dialogs.messages(), QStringList({"Título já Recebido: " + Cli2 + "000000020001002",
                                               "Problemas na Gravação, tente mais tarde, por favor"}));
    // The refusal is about the second title, but the first must not be received either.
    EXPECT_EQ(linha(a), la);
    EXPECT_TRUE(extrato().isEmpty());
    EXPECT_EQ(scalar("SELECT count(*) FROM parcelas_baixa"), "0");
}

// Another workstation raised a title after the window read it: the receipt, confirmed on the old value, is refused
// and nothing is stored.
TEST_F(BaixaRecebMult, TituloAlteradoDepoisDaLeituraNadaGrava)
{
    auto w = loteDeDois();
    exec("UPDATE parcelas SET valor = 150 WHERE id_parc = " + a);
    const QString la = linha(a);
    // One yes is enough: the window still holds 100,00 as due, so its totals agree and it does not
    // ask about a smaller amount.
    dialogs.answerYes(); // "Podemos Baixar o Título ?"
    w->btcBaixaClick();
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(dialogs.messages(), QStringList({"O Título 10/1 foi alterado em outra estação (valor 100,00 passou a "
                                               "150,00). Nada foi gravado; consulte novamente.",
                                               "Problemas na Gravação, tente mais tarde, por favor"}));
    EXPECT_EQ(linha(a), la);
    EXPECT_TRUE(extrato().isEmpty());
    // No receipt record may stay behind either, besides the title and the statement being
    // untouched.
    EXPECT_EQ(scalar("SELECT count(*) FROM parcelas_baixa"), "0");
}
} // namespace
