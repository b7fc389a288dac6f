/*
 * Tests the window that authorises payments: choose a store and a period, search with Btc1Click,
 * mark titles in the grid and confirm with Btc2Click. The tests seed titles through the base
 * fixture, open the window with abre and compare the grid, the total, the dialogs and the stored
 * columns. Dates are typed as day, month, year but stored as year, month, day, so 011226 is the
 * first of December 2026 and 261210 the tenth. The last fixture covers a search whose table cannot
 * be read.
 */
#include "Pagamentos.h"
#include "finance/pagamentos/frm_AutorizaPagto.h"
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

class AutorizaPagto : public testsupport::Pagamentos
{
protected:
    // Opens the window with store and period filled in but does not search. The clock is fixed at
    // 15 December 2026, which is where the AU261215 of an authorised title comes from.
    std::unique_ptr<TfrmAutorizaPagto> abre(const QString &loja, const QString &ini = "011226",
                                            const QString &fim = "311226")
    {
        auto w = std::make_unique<TfrmAutorizaPagto>(raiz(), meios());
        w->agora = [] { return QDateTime(QDate(2026, 12, 15), QTime(10, 30)); };
        testsupport::mostra(*w);
        // A text that matches no store, as the zz used below, stands for no store chosen.
        w->cmbLojas->setCurrentIndex(item(w->cmbLojas, loja));
        w->cmbLojasChange();
        w->edtDataIni->setText(ini);
        w->edtDataFim->setText(fim);
        return w;
    }
    // Row 0 is the header and the first row with an empty store cell ends the list. Cells takes
    // the column first; trimming removes the two blanks that pad most cells.
    static QStringList coluna(const TfrmAutorizaPagto &w, int col)
    {
        QStringList l;
        for (int r = 1; r < w.StringGrid->RowCount() && !w.StringGrid->Cells(0, r).isEmpty(); ++r)
            l << w.StringGrid->Cells(col, r).trimmed();
        return l;
    }
};

TEST_F(AutorizaPagto, AutorizaDoisDeTresEOTerceiroContinuaNaLista)
{
    // These three are due within the period and not yet authorised, so the search must find them
    // and leave out the two that follow.
    const QString a = titulo(Forn1, "000000010", "001", 1, "261210", "100.50");
    const QString b = titulo(Forn2, "000000020", "001", 2, "261220", "200");
    const QString c = titulo(Forn1, "000000030", "002", 1, "261230", "300");
    titulo(Forn1, "000000040", "001", 1, "270105", "50");           // due after the period
    titulo(Forn2, "000000050", "001", 2, "261215", "60", "AU261201"); // already authorised

    auto w = abre("00");
    EXPECT_FALSE(w->Btc2->isEnabled());
    ASSERT_TRUE(w->Btc1Click());
    EXPECT_EQ(coluna(*w, 9).size(), 3);
    EXPECT_TRUE(w->Btc2->isEnabled());
    EXPECT_FALSE(w->Btc1->isEnabled());
    EXPECT_FALSE(w->edtDataIni->isEnabled());
    // The eight title columns are fixed: the cursor lands on the mark.
    w->StringGrid->setRow(2);
    w->StringGrid->setCol(3);
    EXPECT_EQ(w->StringGrid->Col(), 8);
    EXPECT_EQ(w->StringGrid->Row(), 2);
    // The rows are found by the title id in column 9, so the test does not depend on the order of
    // the list. The added 1 skips the header.
    const int ra = coluna(*w, 9).indexOf(a) + 1, rb = coluna(*w, 9).indexOf(b) + 1;
    EXPECT_EQ(w->StringGrid->Rows(ra),
              QStringList({"01-LOJA 01", "  " + Forn1, "  ENERGIA PAULISTA SA", "  000000010", "  001", "  001",
                           "  10/12/2026", "  100,50", "", a}));
    w->marca(ra);
    // marca switches the mark on and off, so three calls leave the second title marked. The total
    // confirms it: 100,50 plus 200,00 is 300,50.
    w->marca(rb);
    w->marca(rb);
    w->marca(rb);
    EXPECT_EQ(w->edtTotal->text(), "300,50");
    // Eight fields per title: the joined key, supplier, number, series, instalment, store, value
    // with a decimal point, and id. The grid shows the value with a comma instead.
    EXPECT_EQ(w->tripaItens(), Forn1 + "000000010001001|" + Forn1 + "|000000010|001|001|01|100.50|" + a + "|" +
                                   Forn2 + "000000020001001|" + Forn2 + "|000000020|001|001|02|200.00|" + b);

    dialogs.answerYes();
    w->Btc2Click();
    EXPECT_EQ(dialogs.messages(), QStringList({"Pagamentos Autorizados"}));
    EXPECT_EQ(dialogs.lastTitle(), "Autoriza Pagamentos");
    // Authorising writes AU plus the day into doc and turns origem_receita from P into A; datpag
    // stays blank, as nothing has been paid yet. The unmarked title keeps both old values.
    EXPECT_EQ(colunas(a, "doc, origem_receita, datpag"), "AU261215|A| ");
    EXPECT_EQ(colunas(b, "doc, origem_receita"), "AU261215|A");
    EXPECT_EQ(colunas(c, "doc, origem_receita"), " |P");

    dialogs.clear();
    // A new window reads the list again, and the two titles now carrying AU no longer appear.
    auto w2 = abre("00");
    ASSERT_TRUE(w2->Btc1Click());
    EXPECT_EQ(coluna(*w2, 9), QStringList({c}));
}

TEST_F(AutorizaPagto, MarcaTodosDaOTotalDaListaEUmaLojaSoAsSuas)
{
    titulo(Forn1, "000000010", "001", 1, "261210", "100");
    titulo(Forn2, "000000020", "001", 2, "261220", "200");
    auto w = abre("02");
    ASSERT_TRUE(w->Btc1Click());
    EXPECT_EQ(coluna(*w, 0), QStringList({"02-LOJA 02"}));
    w->marca(1);
    // Row 1 is already marked here. The total stays at 200,00 and does not become 400,00, so
    // marking all does not add a marked title twice.
    w->marcaTodos(true);
    EXPECT_EQ(w->edtTotal->text(), "200,00");
    EXPECT_EQ(coluna(*w, 8), QStringList({"OK"}));
    w->marcaTodos(false);
    EXPECT_EQ(w->edtTotal->text(), "0,00");
    EXPECT_TRUE(w->tripaItens().isEmpty());
}

TEST_F(AutorizaPagto, ChecagensDaBuscaNaOrdem)
{
    struct Caso
    {
        QString loja, ini, fim, texto, titulo;
    };
    // The first three cases have no store, yet the first two report the dates: the date checks run
    // before the store check. The last has valid input and fails for lack of titles.
    const QList<Caso> casos = {
        {"", "", "311226", "As duas Datas Deverão ser Informadas", "Seleção p/ Data"},
        {"", "311226", "011226", "Data Final deve ser Maior ou Igual a Inicial", "Seleção p/ Data"},
        {"", "011226", "311226", "Selecie a Loja", "Seleção de Loja"},
        {"01", "011226", "311226", "Não Encontrei nenhum Título na Busca", "Seleção de Títulos p/ Pagto"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.texto.toStdString());
        auto w = abre(c.loja.isEmpty() ? "zz" : c.loja, c.ini, c.fim);
        EXPECT_FALSE(w->Btc1Click());
        EXPECT_EQ(dialogs.messages(), QStringList({c.texto}));
        EXPECT_EQ(dialogs.lastTitle(), c.titulo);
        EXPECT_TRUE(w->Btc1->isEnabled());
        dialogs.clear();
    }
}

TEST_F(AutorizaPagto, LojaSemPermissaoNaoFicaEscolhida)
{
    // This user has store 01 alone and logs in before the window is built. Choosing store 02 is
    // refused at once, without waiting for the search, and the selection is emptied.
    entra("quilpo", "ADMINISTRADOR", "8416", {"01"});
    auto w = abre("02");
    EXPECT_EQ(dialogs.messages(), QStringList({"Usuário sem Permissão para Acessar a Loja 02"}));
    EXPECT_EQ(w->cmbLojas->currentIndex(), -1);
    EXPECT_TRUE(w->pLoja.isEmpty());
}

TEST_F(AutorizaPagto, RecusaDoServidorMantemAsMarcas)
{
    // another workstation was first: it authorised the title, or raised it after the list was read
    const struct
    {
        const char *mudanca;
        QString texto;
    } casos[] = {
        {"doc = 'AU261214'", "Título já Autorizado: " + Forn1 + "000000010001001"},
        {"valor = 150", "O Título 10/1 foi alterado em outra estação (valor 100,00 passou a 150,00). Nada foi gravado; "
                        "consulte novamente."},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.mudanca);
        // Each round starts with one fresh title, so row 1 of the grid is the title just created.
        exec("DELETE FROM parcelas");
        const QString a = titulo(Forn1, "000000010", "001", 1, "261210", "100");
        auto w = abre("01");
        ASSERT_TRUE(w->Btc1Click());
        w->marca(1);
        // Changes the row after the window has read it, so what the grid holds is out of date when
        // Btc2Click runs.
        exec(QStringLiteral("UPDATE parcelas SET %1 WHERE id_parc = ").arg(QLatin1String(c.mudanca)) + a);
        dialogs.clear();
        dialogs.answerYes();
        w->Btc2Click();
        EXPECT_EQ(dialogs.messages(), QStringList({c.texto}));
        // The mark survives the refusal, and the P below shows that this window wrote nothing in
        // either case.
        EXPECT_EQ(w->StringGrid->Cells(8, 1), "OK");
        EXPECT_EQ(scalar("SELECT origem_receita FROM parcelas WHERE id_parc = " + a), "P");
    }
}

// Built on the payments fixture itself and not on AutorizaPagto, so abre is not available and the
// test repeats its steps.
class SelecaoFalha : public testsupport::ComFalhas<testsupport::Pagamentos>
{
};

// A search whose read fails tells the database's text and the retry notice, logs nothing and lists nothing.
TEST_F(SelecaoFalha, LeituraQueFalhaNaoListaNada)
{
    titulo(Forn1, "000000010", "001", 1, "261210", "100");
    // The entry names the case, the table, the action and the expected dialogs, each as title and
    // text. After the two error texts the search still ends with the usual notice that no title
    // was found.
    confereLinhas({{"the stores' table gone",
                    "lojas",
                    [&]
                    {
                        TfrmAutorizaPagto w(raiz(), meios());
                        testsupport::mostra(w);
                        w.cmbLojas->setCurrentIndex(item(w.cmbLojas, "01"));
                        w.cmbLojasChange();
                        w.edtDataIni->setText("011226");
                        w.edtDataFim->setText("311226");
                        EXPECT_FALSE(w.Btc1Click());
                        EXPECT_TRUE(w.Btc1->isEnabled());
                        EXPECT_TRUE(w.StringGrid->Cells(0, 1).isEmpty());
                    },
                    {"Erro Lendo Tabela | relation \"lojas\" does not exist",
                     "Erro Lendo Tabela | Erro de Leitura 2 Titulos Cheque a Internet/Firewall, por Favor",
                     "Seleção de Títulos p/ Pagto | Não Encontrei nenhum Título na Busca"},
                    ""}});
}
} // namespace
