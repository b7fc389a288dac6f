/*
 * Exercises the settlement of open card receivables: titles are picked in TfrmSelecionaCartoes,
 * gathered in TfrmBaixaRecebCartoes and saved as paid titles plus bank movements net of the
 * operator's fee. SetUp stores the receivables, busca drives the picker, and lote joins both into
 * a batch ready for btcBaixaClick. Several tests change the database, the connection or the fields
 * between lote and the save, then check the notices and the stored rows. Answers are queued in
 * dialogs before the click that needs them. One test checks the fee rounding alone.
 */
#include "Cartoes.h"
#include "finance/cartoes/Taxa.h"
#include "finance/cartoes/frm_BaixaRecebCartoes.h"
#include "finance/cartoes/frm_SelecionaCartoes.h"
#include "platform/ui/StringGrid.h"
#include "support/FalhasBanco.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace
{
const QDateTime AgoraBaixaCartoes(QDate(2024, 4, 20), QTime(10, 30));

// Three open titles worth 441,10 together (330,50 + 100,10 + 10,50) and three that the picker must
// leave out. The totals and row orders below rest on these values.
class BaixaCartoes : public testsupport::Cartoes
{
protected:
    QString t1, t2, t3;
    void SetUp() override
    {
        Cartoes::SetUp();
        t1 = titulo(visa, 1, "240416", "330.50");
        t2 = titulo(alelo, 2, "240410", "100.10");
        t3 = titulo(visa, 1, "240418", "10.50");
        titulo(dinheiro, 1, "240416", "500");                            // cash: not offered
        titulo("0", 1, "240416", "7");                                   // no operator
        // titulo runs first and its id completes the UPDATE. Because of this row, a count of
        // vlpago <> 0 is already 1 before a test settles a title.
        exec("UPDATE parcelas SET vlpago = 1 WHERE id_parc = " + titulo(visa, 1, "240417", "9")); // settled
        // From the fixture's 2,5 % to 1 %, which puts two fees on an exact half cent: 3,305 for
        // 330,50 and 0,105 for 10,50.
        exec("UPDATE cartoes SET taxa = 1 WHERE id_cartao = " + visa);
    }
    // A picker shown and searched: the store whose entry begins with `loja`, April 2024.
    static void busca(TfrmSelecionaCartoes *p, const QString &loja)
    {
        testsupport::mostra(*p);
        p->cmbLojas->setCurrentIndex(item(p->cmbLojas, loja));
        p->cmbLojasChange();
        p->edtDataIni->setText("010424");
        p->edtDataFim->setText("300424");
        p->Btc1Click();
    }
    // A settlement window already holding the three titles, a document number and the first
    // history code, owned by the caller.
    std::unique_ptr<TfrmBaixaRecebCartoes> lote()
    {
        auto w = std::make_unique<TfrmBaixaRecebCartoes>(raiz(), meios());
        w->agora = [] { return AgoraBaixaCartoes; };
        testsupport::mostra(*w);
        // Queued before btcConsultaClick, which opens the picker as a modal window; the lambda
        // then acts as the user inside it.
        dialogs.answerModal(
            [this](QDialog *d)
            {
                auto *p = static_cast<TfrmSelecionaCartoes *>(d);
                busca(p, "00");
                p->marcaTodos(true);
                return 0;
            });
        w->btcConsultaClick();
        w->edtDoc->setText("00000077");
        w->cmbLanctos->setCurrentIndex(0);
        return w;
    }
    // Reads a column from row 1, below the header, to the first row whose column 1 has two
    // characters or fewer once trimmed, so blank rows at the end are not counted as titles.
    static QStringList coluna(const ::StringGrid &g, int col)
    {
        QStringList l;
        for (int r = 1; r < g.RowCount() && g.Cells(1, r).trimmed().size() > 2; ++r)
            l << g.Cells(col, r).trimmed();
        return l;
    }
};

TEST_F(BaixaCartoes, SeletorOfereceSoCartoesAbertosEMarcaSomando)
{
    TfrmSelecionaCartoes p(raiz(), meios());
    busca(&p, "00");
    EXPECT_EQ(coluna(*p.StringGrid, 11), QStringList({t2, t1, t3})); // by operator, then due date
    EXPECT_EQ(p.StringGrid->Cells(1, 2), "  VISA CREDITO");
    EXPECT_EQ(p.StringGrid->Cells(6, 2), "  16/04/2024");
    EXPECT_EQ(p.StringGrid->Cells(7, 2), "  330,50");
    EXPECT_EQ(p.StringGrid->Cells(9, 2), "01.02.01");
    EXPECT_EQ(p.StringGrid->Cells(16, 1), "1");
    // Rows 2 and 3 are t1 and t3: 330,50 + 10,50 = 341,00. A second marca on row 2 takes t1 off
    // again and leaves 10,50.
    p.StringGrid->setRow(2);
    p.marca(2);
    p.marca(3);
    EXPECT_EQ(p.edtTotal->text(), "341,00");
    p.marca(2);
    EXPECT_EQ(p.edtTotal->text(), "10,50");
    // Marks what is still unmarked instead of flipping each row: t3 stays in and the total reaches
    // 441,10.
    p.marcaTodos(true);
    EXPECT_EQ(p.edtTotal->text(), "441,10");
    EXPECT_FALSE(p.Btc1->isEnabled());

    // store 02 alone; a user of store 01 only may not choose "all stores"
    TfrmSelecionaCartoes p2(raiz(), meios());
    busca(&p2, "02");
    EXPECT_EQ(coluna(*p2.StringGrid, 11), QStringList({t2}));
    entra("ana", "ANA", "8416", {"01"});
    TfrmSelecionaCartoes p3(raiz(), meios());
    dialogs.clear();
    busca(&p3, "00");
    EXPECT_EQ(dialogs.messages(),
              QStringList({"Usuário sem Permissão para Acessar a Loja 00", "Selecie a Loja"}));
}

TEST_F(BaixaCartoes, BaixaGravaTitulosEMovimentosLiquidosDaTaxa)
{
    auto w = lote();
    EXPECT_EQ(coluna(*w->StringGrid, 10), QStringList({t2, t1, t3}));
    EXPECT_EQ(w->edtTotal->text(), "441,10");
    EXPECT_EQ(w->edtDataPagto->text(), "20/04/2024");
    // a title picked again is listed once
    dialogs.answerModal(
        [](QDialog *d)
        {
            auto *p = static_cast<TfrmSelecionaCartoes *>(d);
            busca(p, "00");
            p->marcaTodos(true);
            return 0;
        });
    w->btcConsultaClick();
    EXPECT_EQ(coluna(*w->StringGrid, 10).size(), 3);
    const QString chave1 = visa.rightJustified(14, u'0') + "|012403150|001|416";
    // The batch travels as one text, 14 fields per title in grid order: 3 x 14 = 42. Indexes 14 to
    // 27 are therefore t1, the second row. ASSERT stops the test before a shorter list is indexed.
    const QStringList tripa = w->GeraTripa().split(u'|');
    ASSERT_EQ(tripa.size(), 42);
    // titulo builds the key: store 1 and the sale date give 012403150, due date 240416 gives
    // installment 416. The fee, 3,305, rounds up to 3.31.
    EXPECT_EQ(tripa.mid(14, 14), QStringList({"Tx.1 VISA CREDITO 15/03/2024", "0001", "01234", "00000012345",
                                              "330.50", "01.02.01", t1, visa.rightJustified(14, u'0'), "012403150",
                                              "001", "416", "3.31", "01", "330.50"}));
    EXPECT_EQ(tripa[11], "1"); // ALELO at 1 % of 100,10

    dialogs.answerYes(); // "Podemos Baixar o Título ?"
    EXPECT_TRUE(w->btcBaixaClick());
    // messages() leaves out the questions, which shown() includes, so the confirmation is not
    // expected here.
    EXPECT_EQ(dialogs.messages(), QStringList({"Gravação Bem Sucedida"}));
    // vlpago keeps the gross value. Rows come by id_parc, the order of creation in SetUp, not the
    // grid's.
    EXPECT_EQ(linhas("parcelas", "bco, ag, cc, doc, datpag, vlpago::numeric(18,2)", "id_parc",
                     "id_parc IN (" + t1 + "," + t2 + "," + t3 + ")"),
              QStringList({"0001|01234|00000012345|00000077|240420|330.50",
                           "0001|01234|00000012345|00000077|240420|100.10",
                           "0001|01234|00000012345|00000077|240420|10.50"}));
    // Movements carry the value less the fee, in batch order: 100,10 - 1,00 = 99,10; 330,50 - 3,31
    // = 327,19; 10,50 - 0,11 = 10,39.
    EXPECT_EQ(linhas("bco_extrato", "tp, tipo, valor::numeric(18,2), doc, datamov, codlan, desprec, pc, idloja, obs",
                     "id_extrato"),
              QStringList({"C|R|99.10|00000077|240420|0020|01.02.01|410|2|Tx.1 ALELO 15/03/2024",
                           "C|R|327.19|00000077|240420|0020|01.02.01|416|1|Tx.1 VISA CREDITO 15/03/2024",
                           "C|R|10.39|00000077|240420|0020|01.02.01|418|1|Tx.1 VISA CREDITO 15/03/2024"}));
}

TEST_F(BaixaCartoes, TituloBaixadoNoMeioTempoNaoGravaNada)
{
    auto w = lote();
    exec("UPDATE parcelas SET vlpago = 10.50, datpag = '240419' WHERE id_parc = " + t3);
    dialogs.answerYes();
    EXPECT_FALSE(w->btcBaixaClick());
    EXPECT_EQ(dialogs.messages(),
              QStringList({"Título já Baixado: " + visa.rightJustified(14, u'0') + "012403150001418",
                           "Problemas na Gravação, tente mais tarde, por favor"}));
    // The two are the title settled in SetUp and t3, paid above. As t3 is last in the batch, a
    // higher count would mean that t2 or t1 was kept despite the refusal.
    EXPECT_EQ(scalar("SELECT count(*) FROM parcelas WHERE vlpago <> 0"), "2");
    EXPECT_EQ(scalar("SELECT count(*) FROM bco_extrato"), "0");
}

// The call failing in the database: the notice, then the database's own text, then the settlement's failure;
// the error logged, nothing settled, the window closed.
TEST_F(BaixaCartoes, ChamadaComErroNoBancoDizOAvisoEOTextoDoBanco)
{
    auto w = lote();
    // The renamed function makes the call fail on a working connection; the emptied log leaves
    // this failure's row alone for scalar to read.
    exec("ALTER FUNCTION ins_recebcar_001(text, text, text, text, text) RENAME TO ins_recebcar_fora; "
         "DELETE FROM erros");
    dialogs.clear();
    dialogs.answerYes();
    EXPECT_FALSE(w->btcBaixaClick());
    QStringList textos;
    for (const auto &s : dialogs.shown())
        textos << s.title + " | " + s.text;
    ASSERT_EQ(textos.size(), 4);
    EXPECT_EQ(textos[1], "Acesso ao Banco de Dados | Erro de Conexão c/Servidor");
    EXPECT_TRUE(textos[2].startsWith("Gravação Baixa Títulos | ") && textos[2].contains("ins_recebcar_001"))
        << textos[2].toStdString();
    EXPECT_EQ(textos[3], "Baixa Contas | Problemas na Gravação, tente mais tarde, por favor");
    EXPECT_EQ(scalar("SELECT chamada FROM erros"), "Erro Select, BaixaRecebCartoes");
    EXPECT_EQ(scalar("SELECT count(*) FROM parcelas WHERE vlpago <> 0"), "1");
    EXPECT_FALSE(w->isVisible());
}

// The central connection out of reach at the save: the module's notice, then the settlement's; nothing logged or
// settled.
TEST_F(BaixaCartoes, SemServidorNaBaixaNadaGrava)
{
    auto w = lote();
    // A copy, so it still holds the working parameters after semServidor changes the connection's.
    const db::ConnectionParams certo = dm.FDConnection1.params();
    testsupport::semServidor(dm.FDConnection1);
    exec("DELETE FROM erros");
    dialogs.clear();
    dialogs.answerYes();
    EXPECT_FALSE(w->btcBaixaClick());
    dm.FDConnection1.setParams(certo);
    QStringList textos;
    for (const auto &s : dialogs.shown())
        textos << s.title + " | " + s.text;
    EXPECT_EQ(textos, QStringList({"Confirmação | Podemos Baixar o Título ?",
                                   "Velquor | Parâmetros de conexão com o Banco de Dados incorretos.",
                                   "Baixa Contas | Problemas na Gravação, tente mais tarde, por favor"}));
    EXPECT_EQ(scalar("SELECT count(*) FROM erros"), "0");
    EXPECT_EQ(scalar("SELECT count(*) FROM parcelas WHERE vlpago <> 0"), "1");
}

TEST_F(BaixaCartoes, ValidaMostraAUltimaChecagemEPerguntaPelaDiferenca)
{
    auto w = lote();
    // Three fields fail together, yet a single notice is expected: that of the document, the last
    // one checked.
    w->cmbLanctos->setCurrentIndex(-1);
    w->edtDataPagto->clear();
    w->edtDoc->clear();
    dialogs.answerYes();
    EXPECT_FALSE(w->btcBaixaClick());
    EXPECT_EQ(dialogs.messages(), QStringList({"Defina o Número do Documento"}));
    EXPECT_EQ(dialogs.lastTitle(), "Validações");
    dialogs.clear();

    auto w2 = lote();
    // Row 1 is t2, due 100,10. Typing 200 there gives 441,10 - 100,10 + 200,00 = 541,00, more than
    // is owed.
    w2->StringGrid->setRow(1);
    for (QChar k : QStringLiteral("200\r"))
        w2->StringGridKeyPress(k);
    EXPECT_EQ(w2->edtTotal->text(), "541,00");
    // Answers are used in order: yes to the confirmation, then no to the difference, which ends
    // the save.
    dialogs.answerYes();
    dialogs.answerNo(); // "Valor a ser Pago é Maior que o Devido. Confirma ?"
    EXPECT_FALSE(w2->btcBaixaClick());
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(dialogs.shown().last().text, "Valor a ser Pago é Maior que o Devido. Confirma ?");
    EXPECT_EQ(scalar("SELECT count(*) FROM bco_extrato"), "0");
}

TEST(TaxaCartao, MeioParaCimaNoCentavo)
{
    struct Caso
    {
        const char *valor, *taxa, *fee;
    };
    // Worked cases: 1 % of 10.50 is 0.105 and becomes 0.11; 2.5 % of 0.20 is 0.005 and becomes
    // 0.01; of 0.19 it is 0.00475 and becomes 0. valorGeral drops trailing zeros, hence 2.5 for
    // 2.50.
    const Caso casos[] = {{"10.50", "1", "0.11"},   {"100.10", "2.5", "2.5"}, {"100", "2.5", "2.5"},
                          {"10.50", "0", "0"},      {"0.20", "2.5", "0.01"},  {"0.19", "2.5", "0"},
                          {"123456789.99", "3.99", "4925925.92"}};
    for (const Caso &c : casos)
        EXPECT_EQ(finance::cartoes::valorGeral(finance::cartoes::taxaCartao(*Money::fromString(c.valor),
                                                                             *Money::fromString(c.taxa))),
                  c.fee)
            << c.valor << " " << c.taxa;
}

// Another terminal's closing added to a receivable after the window read it: the settlement, confirmed on the old
// value, is refused and nothing is stored.
TEST_F(BaixaCartoes, TituloAlteradoDepoisDaLeituraNadaGrava)
{
    auto w = lote();
    // t1 is second in the batch, so its refusal must also keep t2, ahead of it, from being stored.
    exec("UPDATE parcelas SET valor = 380.50 WHERE id_parc = " + t1);
    dialogs.answerYes(); // "Podemos Baixar o Título ?"
    EXPECT_FALSE(w->btcBaixaClick());
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(dialogs.messages(), QStringList({"O Título 12403150/416 foi alterado em outra estação (valor 330,50 "
                                               "passou a 380,50). Nada foi gravado; consulte novamente.",
                                               "Problemas na Gravação, tente mais tarde, por favor"}));
    EXPECT_EQ(scalar("SELECT count(*) FROM parcelas WHERE vlpago <> 0"), "1"); // the one settled before
    EXPECT_EQ(scalar("SELECT count(*) FROM bco_extrato"), "0");
}
} // namespace
