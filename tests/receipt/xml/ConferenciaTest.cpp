/*
 * Exercises the window where a received invoice is checked before it is saved: quantities and unit
 * costs, taxes, sale prices, bonus goods, installments and comparison with the purchase order. The
 * fixture builds the window without importing anything, writes the header and grid cells itself,
 * and the tests then call the event handlers directly. Windows opened by a handler are answered by
 * callbacks that must be queued before the handler is called. A second fixture adds suppliers and
 * orders to the database for the comparison tests. Cell contents are text with a decimal comma, so
 * the expected strings check formatting as well as values.
 */
#include "core/VarGlobais.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/StringGrid.h"
#include "receipt/notas/ConsNFeFornecBase.h"
#include "receipt/parcelamento/frm_Parcelamento.h"
#include "receipt/visualizador/frm_ConsultaNFCe.h"
#include "receipt/xml/LeituraNota.h"
#include "receipt/xml/frm_NotaVePrecos.h"
#include "receipt/xml/frm_NotaXMLEntra.h"
#include "receipt/xml/frm_PedidosXML.h"
#include "support/Cadastros.h"
#include "support/Logado.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <memory>

using namespace receipt::xml;

namespace
{
// The same number is written out in the supplier and order inserts of the second fixture, so
// changing it only here would break the match with order 77.
const QString kFornecedorConferencia = QStringLiteral("12345678000195");
// Handlers receive Enter as the carriage return character, so it can be appended to a string of
// typed keys.
const QChar Enter(13);

// One item of the conference grid.
struct ItemConferencia
{
    // The defaults agree with each other: 10 units at 10 make 100, and the previous cost is also
    // 10, so an untouched item raises no cost warning. Each test changes only the fields its case
    // depends on.
    QString id = QStringLiteral("2001");
    QString qtd = QStringLiteral("10");
    QString total = QStringLiteral("100");
    QString custo = QStringLiteral("10");
    QString custoAnt = QStringLiteral("10");
    QString venda = QStringLiteral("20");
    QString cfop = QStringLiteral("5102");
    QString cstPis = QStringLiteral("01");
    QString custoOper = QStringLiteral("0");
};

// Holds what the conference tests share: fixed tax rates, a builder for a filled window, a typing
// helper and a reader of the messages shown.
class Conferencia : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        Logado::SetUp();
        // The raw form counts ten-thousandths, so 6500 is 0,65 and 76000 is 7,6. The rates add up
        // to 3,65% in the presumed pair and 9,25% in the real pair, the figures behind the
        // expected costs with taxes. They are set after the base SetUp so that it cannot overwrite
        // them.
        configuracao().pisPresumido = Money::fromRaw(6500);
        configuracao().cofPresumido = Money(3);
        configuracao().pisReal = Money::fromRaw(16500);
        configuracao().cofReal = Money::fromRaw(76000);
    }

    // Returns a window loaded as if an import had filled it. Pass false for mostra to test a
    // calculation without showing the window, or to set more fields before it is shown.
    std::unique_ptr<TfrmNotaXMLEntra> abre(const QList<ItemConferencia> &itens, bool mostra = true)
    {
        auto w = std::make_unique<TfrmNotaXMLEntra>(raiz(), meios());
        // Starts at 1, so the first entry of the list is left out of the combo.
        for (int i = 1; i < sessao().lojasRede.size(); ++i)
            w->cmb_Loja->addItem(sessao().lojasRede[i]);
        w->pLoja = QStringLiteral("01");
        w->wwUF = QStringLiteral("SP");
        w->wwRegime = QStringLiteral("3");
        w->pPublic_cUF = QStringLiteral("SP");
        w->edt_CnpjFab->setText(kFornecedorConferencia);
        w->edt_RazaoFab->setText(QStringLiteral("DISTRIBUIDORA EXEMPLO"));
        w->edt_Nota->setText(QStringLiteral("000000456"));
        w->edt_Serie->setText(QStringLiteral("001"));
        w->edt_TotalNota->setText(QStringLiteral("100,00"));
        // The grid has to be sized for the items before any cell is written.
        w->montaGrade(int(itens.size()));
        for (int r = 1; r <= itens.size(); ++r)
        {
            // Row 0 is the header, so row r shows item r - 1.
            const ItemConferencia &i = itens[r - 1];
            // Only input columns are filled. The costs with taxes are left out because
            // CalculaImpostos has to produce them.
            const std::pair<int, QString> cels[] = {
                {cCodForn, "CX-" + i.id}, {cEanTrib, "789" + i.id}, {cDescNfe, "ITEM NFE " + i.id},
                {cQtdUnd, i.qtd},         {cCustNf, i.custo},       {cCustAnt, i.custoAnt},
                {cTotal, i.total},        {cVendaCad, i.venda},     {cDescCad, "PRODUTO " + i.id},
                {cCstNfe, "00"},          {cCstCad, "00"},          {cIcmsNf, "18"},
                {cIcmsCad, "18"},         {cCstPisCad, i.cstPis},   {cCfopNf, i.cfop},
                {cCredIcms, "1"},         {cCstCad2, "00"},         {cIdProd, i.id},
                {cCustOper, i.custoOper}, {cValidade, "31/12/2027"}};
            for (const auto &[c, v] : cels)
                w->StringGrid->setCells(c, r, v);
        }
        // Shown last, so that whatever runs on show already finds the header and the rows in
        // place.
        if (mostra)
            w->show();
        return w;
    }

    // Sends one key press per character to the grid handler, so a text ending in Enter also
    // confirms the cell. The cell must have been selected before.
    static void digita(TfrmNotaXMLEntra &w, const QString &teclas)
    {
        for (QChar c : teclas)
            w.StringGridKeyPress(nullptr, c);
    }

    // Gives messages and questions in the order they appeared, leaving out modal windows. The
    // title is added after a bar only when it differs from the application's own, so a text
    // without a bar means the default title.
    QStringList mensagens() const
    {
        QStringList out;
        for (const auto &s : dialogs.shown())
            if (s.what == ui::ScriptedDialogs::Shown::Message || s.what == ui::ScriptedDialogs::Shown::Question)
                out << (s.title == u"ERP Velquor" ? s.text : s.text + QStringLiteral(" | ") + s.title);
        return out;
    }
};

TEST_F(Conferencia, ReceiptDateIsSixDigitsOrAShownDate)
{
    // Digits are read as day, month and two-digit year, so 150125 becomes 15/01/2025. The full
    // form is accepted again, which lets Enter be pressed twice on the same field. 310225 has the
    // right length but 31 February does not exist, and every refused entry leaves the field empty.
    const struct
    {
        const char *digitado, *mostrado;
        bool invalida;
    } casos[] = {{"150125", "15/01/2025", false}, {"15/01/2025", "15/01/2025", false}, {"1501", "", true},
                 {"310225", "", true},            {"", "", true}};
    auto w = abre({ItemConferencia{}});
    for (const auto &c : casos)
    {
        dialogs.clear();
        w->edt_Recebimento->setText(QString::fromUtf8(c.digitado));
        QChar k = Enter;
        w->edt_RecebimentoKeyPress(w->edt_Recebimento, k);
        EXPECT_EQ(w->edt_Recebimento->text(), QString::fromUtf8(c.mostrado)) << c.digitado;
        EXPECT_EQ(mensagens(), c.invalida ? QStringList{"Data Inválida"} : QStringList{}) << c.digitado;
    }
}

TEST_F(Conferencia, QuantityKeysKeepTwoDecimalsAndOneComma)
{
    // A third decimal, a second comma, letters and the minus sign are ignored, and a point is
    // taken as a comma. The backspace case ends in 3 and not 103, as the old value of 10 does not
    // survive the first key after selection.
    const struct
    {
        const char *teclas, *esperado;
    } casos[] = {{"12,345", "12,34"}, {"12,34,", "12,34"}, {"12,34.", "12,34"}, {"1.5", "1,5"},
                 {"7a-", "7"},        {"\b3", "3"},        {"25\b", "2"}};
    auto w = abre({ItemConferencia{}});
    for (const auto &c : casos)
    {
        w->StringGrid->setCells(cQtdUnd, 1, QStringLiteral("10"));
        // Clears the row remembered from the previous case, so each case selects row 1 from the
        // same starting state.
        w->PublicLinha = 0;
        w->StringGridSelectCell(cQtdUnd, 1);
        digita(*w, QString::fromUtf8(c.teclas));
        EXPECT_EQ(w->StringGrid->Cells(cQtdUnd, 1), QString::fromUtf8(c.esperado)) << c.teclas;
    }
}

TEST_F(Conferencia, EnterCutsTheUnitCostAndWarnsOnTwentyPercent)
{
    // The cost is the total over the quantity, cut at four decimals and not rounded: 200 / 3 gives
    // 66,6666. The warning starts strictly beyond 20% of the previous cost, so with 10 the values
    // 12 and 8 pass while 12,0001 and 7,9999 warn. A previous cost of 0 gives no warning.
    const struct
    {
        const char *anterior, *total, *qtd, *custo;
        bool setas;
        const char *aviso;
    } casos[] = {
        {"0", "100", "3", "33,3333", false, nullptr},
        {"0", "200", "3", "66,6666", false, nullptr},
        {"10", "12", "1", "12,0000", false, nullptr},
        {"10", "12,0001", "1", "12,0001", false, "ATENÇÃO: Variação de Custo superior a 20%"},
        {"10", "7,9999", "1", "7,9999", false, "ATENÇÃO: Variação de Custo inferior a 20%"},
        {"10", "8", "1", "8,0000", false, nullptr},
        {"10", "12,0001", "1", "12,0001", true, "ATENÇÃO: Vaviação de Custo superior a 20%"},
        {"10", "7,9999", "1", "7,9999", true, "ATENÇÃO: Vaviação de Custo inferior a 20%"},
    };
    // Two items are needed so that Enter on row 1 has a row to move to.
    auto w = abre({ItemConferencia{}, ItemConferencia{}});
    for (const auto &c : casos)
    {
        dialogs.clear();
        w->StringGrid->setCells(cTotal, 1, QString::fromUtf8(c.total));
        w->StringGrid->setCells(cCustAnt, 1, QString::fromUtf8(c.anterior));
        w->PublicLinha = 0;
        w->StringGridSelectCell(cQtdUnd, 1);
        digita(*w, QString::fromUtf8(c.qtd));
        int seta = Qt::Key_Down;
        // Leaving the cell with an arrow must compute and warn just as Enter does. The two paths
        // have their own message texts, which is why the table gives them separately.
        if (c.setas)
            w->StringGridKeyDown(nullptr, seta, {});
        else
            digita(*w, QString(Enter));
        EXPECT_EQ(w->StringGrid->Cells(cCustNf, 1), QString::fromUtf8(c.custo)) << c.total;
        EXPECT_EQ(mensagens(), c.aviso ? QStringList{QString::fromUtf8(c.aviso)} : QStringList{}) << c.total;
        // The arrow handler leaves the remembered row at 1, whereas Enter itself advances it to 2.
        EXPECT_EQ(w->PublicLinha, c.setas ? 1 : 2) << "Enter moves to the next row";
    }
}

// Typing replaces the quantity key by key, so the window has to remember the old value to bring it
// back when the new one is refused.
TEST_F(Conferencia, ZeroQuantityIsRefusedAndThePreviousComesBack)
{
    auto w = abre({ItemConferencia{}});
    w->StringGridSelectCell(cQtdUnd, 1);
    digita(*w, QStringLiteral("0,00") + Enter);
    EXPECT_EQ(mensagens(), QStringList{"Quantidade Inválida, informe uma quantidade maior que zero"});
    EXPECT_EQ(w->StringGrid->Cells(cQtdUnd, 1), QStringLiteral("10"));
    // Still the plain 10 written by the fixture and not 10,0000, which shows that the unit cost
    // was not recomputed after the refusal.
    EXPECT_EQ(w->StringGrid->Cells(cCustNf, 1), QStringLiteral("10"));
}

// PIS and COFINS rates follow the conference store's regime.
TEST_F(Conferencia, CostWithTaxesByRegimeAndPisCofinsCst)
{
    // The debit is taken on the sale price of 20, not on the cost. Regime 3 gives 20 x 9,25% =
    // 1,85, so 10 becomes 11,85; regime 2 gives 20 x 3,65% = 0,73, so 10,73. An empty regime
    // counts as 3, regime 1 adds nothing, and neither do CST 04 and 50.
    const struct
    {
        const char *regime, *cstPis, *custoImp;
    } casos[] = {{"3", "01", "11,85"}, {"", "01", "11,85"}, {"2", "01", "10,73"}, {"1", "01", "10"},
                 {"3", "04", "10"},    {"3", "50", "10"}};
    for (const auto &c : casos)
    {
        ItemConferencia i;
        i.cstPis = QString::fromUtf8(c.cstPis);
        auto w = abre({i}, false);
        w->StringGrid->setCells(cIcmsCad, 1, QStringLiteral("0"));  // the PIS/COFINS debit alone
        // Replaces the regime 3 set by the fixture and has to come before the calculation, which
        // reads it.
        w->wwRegime = QString::fromUtf8(c.regime);
        w->CalculaImpostos();
        EXPECT_EQ(w->StringGrid->Cells(cCusImp, 1), QString::fromUtf8(c.custoImp)) << c.regime << c.cstPis;
        EXPECT_EQ(w->StringGrid->Cells(cCusFis, 1), QStringLiteral("10"));
    }
}

// The same cost has two text forms during the conference. Code that reads this column has to
// accept both, with and without the thousands point.
TEST_F(Conferencia, UnitCostIsPlainAfterTheCostComputation)
{
    ItemConferencia i;
    i.qtd = QStringLiteral("2");
    i.total = QStringLiteral("2469");
    // No previous cost, so the large value raises no variation warning.
    i.custoAnt = QStringLiteral("0");
    auto w = abre({i});
    w->StringGridSelectCell(cQtdUnd, 1);
    // Enter without typing still computes, using the quantity already in the cell: 2469 / 2 =
    // 1234,5.
    digita(*w, QString(Enter));
    EXPECT_EQ(w->StringGrid->Cells(cCustNf, 1), QStringLiteral("1.234,5000"));
    w->CalculaImpostos();
    // The tax calculation rewrites the cell without the thousands point and without trailing
    // zeros.
    EXPECT_EQ(w->StringGrid->Cells(cCustNf, 1), QStringLiteral("1234,5"));
}

// The price window: markups and margin of each item; the prices typed come back to the conference.
TEST_F(Conferencia, PriceWindowShowsMarkupsAndCountsChangedPrices)
{
    // Three items for three situations: one with a 5% operating cost, one with no sale price, and
    // one whose operating cost of -100% brings the full cost down to zero.
    ItemConferencia a, b, c;
    a.venda = QStringLiteral("15");
    a.custoOper = QStringLiteral("5");
    b.id = QStringLiteral("2002");
    b.venda = QStringLiteral("0");
    c.id = QStringLiteral("2003");
    c.venda = QStringLiteral("12");
    c.custoOper = QStringLiteral("-100");
    auto w = abre({a, b, c});
    w->wwRegime = QStringLiteral("1");  // no taxes: the cost with taxes is the unit cost
    QStringList linhas, negativo;
    dialogs.answerModal(
        [&](QDialog *d)
        {
            auto *p = qobject_cast<TfrmNotaVePrecos *>(d);
            if (!p)
                return int(QDialog::Rejected);
            for (int r = 1; r < p->StringGrid->RowCount(); ++r)
                linhas << p->StringGrid->Rows(r).join(u'|');
            // A local version of the typing helper, since the fixture's one takes the conference
            // window and these keys go to the price window.
            const auto digita = [p](const QString &teclas)
            {
                for (QChar k : teclas)
                    p->StringGridKeyPress(nullptr, k);
            };
            p->StringGridSelectCell(TfrmNotaVePrecos::cVenda, 1);
            // At 8 the price is below both costs: (8 - 10,5) / 10,5 = -23,81% with the operating
            // cost and -20% without it, and the margin is -2 / 8 = -25%. This gives the first
            // negative markup message.
            digita(QStringLiteral("8") + Enter);  // moves on to row 2
            negativo << p->StringGrid->Rows(1).join(u'|');
            digita(QStringLiteral("11") + Enter);
            digita(QStringLiteral("12") + Enter);  // the registered price again
            p->StringGridSelectCell(TfrmNotaVePrecos::cVenda, 1);
            // The same item is priced a second time. At 9,5 it is still under the cost of 10,
            // which gives the second warning, and this last price is the one that comes back.
            digita(QStringLiteral("9,5") + Enter);
            return int(QDialog::Accepted);
        });
    w->btnMargemClick();
    // For the first item the cost with 5% is 10,5, so the markups are 4,5 / 10,5 = 42,86% and 5 /
    // 10 = 50%, and the margin is 5 / 15 = 33,33%. Where the divisor would be zero, as with the
    // price of the second item or the full cost of the third, the cell shows 0,00%.
    EXPECT_EQ(linhas, (QStringList{
                          " 2001|  PRODUTO 2001| 10| 10| 10|    42,86%|    50,00%| 15| 31/12/2027|    33,33%|5",
                          " 2002|  PRODUTO 2002| 10| 10| 10|    0,00%|    0,00%| 0| 31/12/2027|    0,00%|0",
                          " 2003|  PRODUTO 2003| 10| 10| 10|    0,00%|    20,00%| 12| 31/12/2027|    16,67%|-100"}));
    EXPECT_EQ(negativo, QStringList{" 2001|  PRODUTO 2001| 10| 10| 10|-23,81%|-20,00%|8| 31/12/2027|-25,00%|5"});
    EXPECT_EQ(mensagens(), (QStringList{"ATENÇÃO: Markup Negativo", "ATENÇÃO: Markup Negativo",
                                        "Atenção, você alterou 2 Preço(s)"}));
    // Counts products whose price differs from the registered one, not confirmations: four prices
    // were confirmed, 2001 twice, and 2003 at its old value.
    EXPECT_EQ(w->nPrecosAlterados, 2);
    // The lookup accepts the id with or without the leading space the price grid puts before it.
    // The answer 0 means that the price was not changed.
    EXPECT_EQ(w->VerificaAltPreco(QStringLiteral(" 2001")), QStringLiteral("9,5"));
    EXPECT_EQ(w->VerificaAltPreco(QStringLiteral("2002")), QStringLiteral("11"));
    EXPECT_EQ(w->VerificaAltPreco(QStringLiteral("2003")), QStringLiteral("0"));  // typed equal to the registered

    // a second opening starts from the registered prices; closing without typing changes nothing
    dialogs.clear();
    QString preco;
    dialogs.answerModal(
        [&](QDialog *d)
        {
            preco = static_cast<TfrmNotaVePrecos *>(d)->StringGrid->Cells(TfrmNotaVePrecos::cVenda, 1);
            return int(QDialog::Accepted);
        });
    w->btnMargemClick();
    EXPECT_EQ(preco, QStringLiteral(" 15"));
    EXPECT_EQ(mensagens(), QStringList{});
    // The 9,5 from the first opening is gone: each opening replaces the earlier changes, even when
    // nothing is typed.
    EXPECT_EQ(w->VerificaAltPreco(QStringLiteral("2001")), QStringLiteral("0"));
}

// Free units of the same product on the same note lower the unit cost of the paid line. CFOP 5910
// is what marks the free line here.
TEST_F(Conferencia, BonusLinesLowerThePaidLineOnce)
{
    ItemConferencia pago, gratis;
    pago.qtd = QStringLiteral("10");
    pago.custo = QStringLiteral("9");
    gratis.qtd = QStringLiteral("2");
    gratis.cfop = QStringLiteral("5910");
    ItemConferencia outro;
    outro.id = QStringLiteral("2002");
    const struct
    {
        const char *nome;
        QList<ItemConferencia> itens;
        // Grid row of the paid line, which changes with the order of the items.
        int linhaPaga;
    } casos[] = {{"free line after", {pago, gratis, outro}, 1}, {"free line first", {gratis, outro, pago}, 3}};
    for (const auto &c : casos)
    {
        auto w = abre(c.itens, false);
        w->AbateBonificacaoNota();
        // The 10 paid units at 9 cost 90, and spread over 10 + 2 units that is 7,5. The 10 in the
        // free line's own cost cell does not enter the sum.
        EXPECT_EQ(w->StringGrid->Cells(cCustNf, c.linhaPaga), QStringLiteral("7,5")) << c.nome;
        // A second pass must change nothing. Applied again to the lowered cost it would give 75 /
        // 12 = 6,25.
        w->AbateBonificacaoNota();  // the save declined and pressed again
        EXPECT_EQ(w->StringGrid->Cells(cCustNf, c.linhaPaga), QStringLiteral("7,5")) << c.nome;
        EXPECT_EQ(w->BuscaBonifItem(QStringLiteral("2009"), 1), -1);
    }
}

// Here the whole note is a bonus, and its units are spread over the cost of an earlier note held
// in Reg_Bonificacao.
TEST_F(Conferencia, BonusNoteSpreadsTheEarlierNoteCost)
{
    ItemConferencia bonus;
    bonus.qtd = QStringLiteral("4");
    bonus.cfop = QStringLiteral("6910");
    auto w = abre({bonus}, false);
    // Each entry holds the product id, the quantity and unit cost of the earlier note, and the new
    // cost, which starts at zero.
    w->Reg_Bonificacao = {{QStringLiteral("2001"), Money(20), Money(5), Money()},
                          {QStringLiteral("2002"), Money(3), Money(1), Money()}};
    EXPECT_EQ(w->BuscaBonif(QStringLiteral("2002")), 1);
    EXPECT_EQ(w->BuscaBonif(QStringLiteral("2009")), -1);
    EXPECT_TRUE(w->NovosCustosBonificacao());
    // The earlier 20 units at 5 cost 100; with 4 free units that is 100 / 24 = 4,1667, rounded at
    // the fourth decimal.
    EXPECT_EQ(w->Reg_Bonificacao[0].NovoCus, Money::fromRaw(41667));
    // Product 2002 is not in the bonus note, so its new cost stays zero. Zero therefore means not
    // computed and not free of cost.
    EXPECT_EQ(w->Reg_Bonificacao[1].NovoCus, Money());

    // A note without any bonus line returns false.
    auto semBonus = abre({ItemConferencia{}}, false);
    EXPECT_FALSE(semBonus->NovosCustosBonificacao());
}

TEST_F(Conferencia, InstallmentsOfTheNoteFillTheDialog)
{
    auto w = abre({ItemConferencia{}});
    w->edt_Recebimento->setText(QStringLiteral("15/12/2026"));
    // Dates are in the form the note brings, yymmdd, and the values add up to the 100,00 of the
    // header, so no difference is reported.
    w->pMatriz_Parc = {{"01", "270111", "30"}, {"02", "270211", "30"}, {"03", "270311", "40"}};
    QStringList vistas;
    QString parcelas;
    int pagamento = -1;
    dialogs.answerModal(
        [&](QDialog *d)
        {
            auto *p = qobject_cast<TfrmParcelamento *>(d);
            for (int r = 1; r <= 3; ++r)
                vistas << p->StringGrid->Rows(r).join(u'|');
            parcelas = p->edt_Parcelas->text();
            pagamento = p->cmb_Pg->currentIndex();
            return int(QDialog::Accepted);
        });
    // Opens the installment window, so the answer above runs inside this call.
    w->Btc1Click();
    EXPECT_EQ(vistas, (QStringList{"01|11/01/2027|30", "02|11/02/2027|30", "03|11/03/2027|40"}));
    EXPECT_EQ(parcelas, QStringLiteral("03"));
    EXPECT_EQ(pagamento, 1);
    EXPECT_EQ(w->cmb_Pg->currentIndex(), 1);
    // The list is replaced by what the window returns, so its dates change from 270111 to
    // 11/01/2027. Code that reads the list may meet either form, depending on whether this window
    // was already used.
    EXPECT_EQ(w->pMatriz_Parc, (QList<QStringList>{{"01", "11/01/2027", "30"}, {"02", "11/02/2027", "30"},
                                                   {"03", "11/03/2027", "40"}}));
    EXPECT_EQ(mensagens(), QStringList{});
    EXPECT_TRUE(w->StringGrid->isEnabled());

    // the dialog returned without installments: a paid note is refused and the grid stays locked
    dialogs.clear();
    // Blanking the date column leaves no usable installment in any row, although numbers and
    // values are still there.
    dialogs.answerModal(
        [&](QDialog *d)
        {
            auto *p = qobject_cast<TfrmParcelamento *>(d);
            for (int r = 1; r < p->StringGrid->RowCount(); ++r)
                p->StringGrid->setCells(1, r, QString());
            return int(QDialog::Accepted);
        });
    w->Btc1Click();
    EXPECT_TRUE(w->pMatriz_Parc.isEmpty());
    EXPECT_EQ(mensagens(), (QStringList{"É necessário informar os Dados Financeiros da Nota",
                                        "Informe corretamente os Dados | Complemento NFe Entrada"}));
    // The grid is the gate to the rest of the conference and stays disabled until the financial
    // data are accepted.
    EXPECT_FALSE(w->StringGrid->isEnabled());
}

TEST_F(Conferencia, ChecksBeforeProceeding)
{
    auto w = abre({ItemConferencia{}});
    // 90 against a note of 100, with the receipt date still empty, so one call reports both the
    // difference and the missing date.
    w->pMatriz_Parc = {{"01", "11/01/2027", "90"}};
    EXPECT_FALSE(w->Validacoes());
    EXPECT_EQ(mensagens(), (QStringList{"Valor das Parcelas Inferior ao Total da Nota",
                                        "Será Considerado Desconto no Boleto",
                                        "É necessário informar o Recebimento da Nota"}));
    dialogs.clear();
    w->edt_Recebimento->setText(QStringLiteral("15/12/2026"));
    // With the date filled in and 100 matching the total, the same check passes without a message.
    w->pMatriz_Parc = {{"01", "11/01/2027", "100"}};
    EXPECT_TRUE(w->Validacoes());
    w->pMatriz_Parc.clear();
    w->cmb_Pg->setCurrentIndex(2);  // a bonus note needs no installment
    EXPECT_TRUE(w->Validacoes());
    EXPECT_EQ(mensagens(), QStringList{});
}

TEST_F(Conferencia, BonusNotePicksTheEarlierNoteOfTheSupplier)
{
    // an earlier note of the supplier at store 01: 20 units of 2001 at 5, 3 of 2002 at 1,5
    const QString id = kFornecedorConferencia + QStringLiteral("000000077001");
    exec(testsupport::produtos({2001, 2002}));
    exec(QStringLiteral("INSERT INTO nota (id_nf, tpnf, loja, cnpj, nota, serie, dtdg, chave_nfe) VALUES ('%1', '0', "
                        "'01', '%2', '000000077', '001', '260301', '35260312345678000195550010000000771000000018');"
                        "INSERT INTO nota_items (id_nfi, id_prod, qtd_entrada, custunit) VALUES ('%3', 2001, 20, 5), "
                        "('%4', 2002, 3, 1.5)")
             .arg(id, kFornecedorConferencia, id + QStringLiteral("001"), id + QStringLiteral("002")));
    auto w = abre({ItemConferencia{}}, false);
    // Index 2 is the bonus payment, which makes the same button open the choice of an earlier note
    // instead of the installments.
    w->cmb_Pg->setCurrentIndex(2);
    QString loja;
    dialogs.answerModal(
        [&](QDialog *d)
        {
            auto *p = qobject_cast<TConsNFeFornecBase *>(d);
            loja = p->Public_Loja + u'|' + p->Public_Cnpj + u'|' + p->edt_Razao->text();
            testsupport::mostra(*p);
            // Row 1 is the first note under the header. The double click asks whether its items
            // are to be used, and that question takes the queued yes.
            p->Grid_Item->setRow(1);
            p->Grid_ItemDblClick();
            return 0;
        });
    dialogs.answerYes();
    w->Btc1Click();
    EXPECT_EQ(mensagens(), (QStringList{"Nota Bonificação", "Selecione a Nota de Origem p/Abater o Custo",
                                        "Deseja Selecionar Itens dessa Nota ? | Confirmação"}));
    EXPECT_EQ(loja, QStringLiteral("01|") + kFornecedorConferencia + QStringLiteral("|DISTRIBUIDORA EXEMPLO"));
    EXPECT_EQ(w->Public_NFe, QStringLiteral("000000077"));
    // Both items of the earlier note are brought over, although the current note has only product
    // 2001.
    ASSERT_EQ(w->Reg_Bonificacao.size(), 2);
    EXPECT_EQ(w->Reg_Bonificacao[1].Id, QStringLiteral("2002"));
    EXPECT_EQ(w->Reg_Bonificacao[1].Qtd, Money(3));
    EXPECT_EQ(w->Reg_Bonificacao[1].Custuni, Money::fromRaw(15000));
    EXPECT_TRUE(w->StringGrid->isEnabled());

    // no supplier: no picker
    dialogs.clear();
    // Ten digits do not make a complete supplier number, so the choice stops at a message and
    // needs no modal answer.
    w->edt_CnpjFab->setText(QStringLiteral("1234567890"));
    w->Btc1Click();
    EXPECT_EQ(mensagens(), (QStringList{"Nota Bonificação", "Selecione a Nota de Origem p/Abater o Custo",
                                        "Informe o Fornecedor | Consulta NF do Fornecedor"}));
}

// Adds registered suppliers and purchase orders to the conference. Order 77 belongs to the note's
// supplier and order 78 to another one.
class Divergencias : public Conferencia
{
protected:
    void SetUp() override
    {
        Conferencia::SetUp();
        exec(testsupport::produtos({2001, 2002}));
        // In order 77 product 2001 is for store 1 and product 2002 for store 2. As the conference
        // runs at store 01, 2002 has to count as not ordered.
        exec("INSERT INTO fornecclientes (id_cnpj, razaosocial) VALUES ('12345678000195', 'DISTRIBUIDORA EXEMPLO'), "
             "('33000167000101', 'OUTRO FORNECEDOR');"
             "INSERT INTO pedidos_itens (id_pedido_fk, cnpj_for, id_loja, id_prod, comp_unid, vl_unit) VALUES "
             "(77, '12345678000195', 1, 2001, 12, 9.5), (77, '12345678000195', 2, 2002, 1, 1), "
             "(78, '33000167000101', 1, 2001, 5, 5)");
    }

    std::unique_ptr<TfrmNotaXMLEntra> ligada(const QString &pedido)
    {
        ItemConferencia outro;
        outro.id = QStringLiteral("2002");
        auto w = abre({ItemConferencia{}, outro}, false);
        // The order fields must be set before the window is shown, which is why it is built hidden
        // and shown here.
        w->Public_Pedidos = true;
        w->Public_NumPedido = pedido;
        w->show();
        w->Timer1->stop();  // the offer is run by hand below
        return w;
    }
};

// Product 2001 shows the order's 12 units at 9,5 beside the note's 10 at 10. Product 2002 is
// ordered only for the other store, so its order cells hold Não and an asterisk.
TEST_F(Divergencias, GridBesideTheOrderMarksItemsNotOrdered)
{
    auto w = ligada(QStringLiteral("77"));
    EXPECT_TRUE(w->btnDivergencia->isVisibleTo(w.get()));
    QStringList linhas, cab;
    dialogs.answerYes();
    dialogs.answerModal(
        [&](QDialog *d)
        {
            auto *p = qobject_cast<TfrmPedidosXML *>(d);
            for (int r = 0; r < 3; ++r)
                linhas << p->StringGrid->Rows(r).join(u'|');
            cab << p->edt_fornec_pedido->text() << p->edt_Nota->text() << QString::number(p->StringGrid->RowCount());
            return int(QDialog::Accepted);
        });
    // Stands in for the timer firing: it asks the question and, on yes, opens the comparison.
    w->Timer1Timer();
    EXPECT_EQ(mensagens(), QStringList{"Deseja Visualisar divergências Entre Pedidos e Nota ? | Confirmação"});
    EXPECT_EQ(linhas, (QStringList{
                          "Id Prod| Descrição| Ean|Qt.Ped.Unid.|Qt.NFe.Unid.|Custo Ped.|Custo NFe|Cst|Cst Nf|% Icms|"
                          "%Icms NF|Cód.Fornec.",
                          "2001|ITEM NFE 2001|7892001|12|10|9,5|10|00|00|18|18|CX-2001",
                          "2002|ITEM NFE 2002|7892002|      Não|10|        *|10|00|00|18|18|CX-2002"}));
    EXPECT_EQ(cab, (QStringList{"12345678000195 DISTRIBUIDORA EXEMPLO", "000000456", "15"}));
    // The last field is compared with itself, so the test requires it to exist but accepts any
    // value. The single entry confirms that the other store's line was not loaded.
    EXPECT_EQ(w->pMatriz_Ped, (QList<QStringList>{{"2001", "12", "9,5", w->pMatriz_Ped.value(0).value(3)}}));
}

TEST_F(Divergencias, RefusalsShowOnlyTheirMessage)
{
    // Order 78 is from another supplier and 79 does not exist, and both give the same refusal. An
    // empty order number has its own message, and 7x, which is not a number, ends in the general
    // database message.
    const struct
    {
        const char *pedido, *mensagem;
    } casos[] = {{"78", "CUIDADO: Essa nota não pertence a Loja | Cnpj não é da Loja"},
                 {"79", "CUIDADO: Essa nota não pertence a Loja | Cnpj não é da Loja"},
                 {"", "Não Achei Pedido Vinculado a essa Nota | Confere Contra Pedido"},
                 {"7x", "Erro de Conexão c/ Banco, Cheque a Internet"}};
    for (const auto &c : casos)
    {
        auto w = ligada(QString::fromUtf8(c.pedido));
        dialogs.clear();
        w->btnDivergenciaClick();  // no modal scripted: showing the grid would throw
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.mensagem)}) << c.pedido;
    }
}

// The order of a producer registered by CPF keeps its registry key; the conference holds the number zero-padded to
// 14: the note belongs to the order and the divergences are shown.
TEST_F(Divergencias, AnOrderOfAProducerRegisteredByCpf)
{
    exec("INSERT INTO fornecclientes (id_cnpj, razaosocial) VALUES ('52998224725', 'PRODUTOR RURAL');"
         "INSERT INTO pedidos_itens (id_pedido_fk, cnpj_for, id_loja, id_prod, comp_unid, vl_unit) VALUES "
         "(80, '52998224725', 1, 2001, 10, 10)");
    auto w = ligada(QStringLiteral("80"));
    // The 11 digits of the CPF gain three zeros to reach 14. This replaces the fixture's supplier
    // after the window is built, before the comparison reads it.
    w->edt_CnpjFab->setText(QStringLiteral("00052998224725"));
    dialogs.clear();
    QString fornecedor;
    dialogs.answerModal(
        [&](QDialog *d)
        {
            fornecedor = qobject_cast<TfrmPedidosXML *>(d)->edt_fornec_pedido->text();
            return int(QDialog::Accepted);
        });
    w->btnDivergenciaClick();
    EXPECT_EQ(mensagens(), QStringList());
    // The caption shows the 11-digit key of the registry and not the padded number from the
    // conference.
    EXPECT_EQ(fornecedor, QStringLiteral("52998224725 PRODUTOR RURAL"));
}

TEST_F(Divergencias, NoOfferWithoutALinkedOrder)
{
    auto w = abre({ItemConferencia{}});
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_FALSE(w->btnDivergencia->isVisibleTo(w.get()));
    auto l = ligada(QStringLiteral("77"));
    // The helper stopped the timer, so it is started again here only to read its state and
    // interval of 500 ms.
    l->Timer1->start();
    EXPECT_TRUE(l->Timer1->isActive());
    EXPECT_EQ(l->Timer1->interval(), 500);
    // Stopped before any event is processed, so the offer cannot come up without a queued answer.
    l->Timer1->stop();
}

TEST_F(Conferencia, XmlViewAndDanfeTemplates)
{
    QTemporaryDir home;
    // A null result means that the variable was not set at all, which differs from set but empty.
    // The end of the test needs this difference to restore it correctly.
    const QByteArray antes = qgetenv("VELQUOR_HOME");
    qputenv("VELQUOR_HOME", home.path().toUtf8());
    auto w = abre({ItemConferencia{}});
    // The file is never created: the test only checks that its path is handed to the viewer.
    w->Public_ArquivoXML2 = home.path() + QStringLiteral("/nota.xml");
    QString arquivo;
    dialogs.answerModal(
        [&](QDialog *d)
        {
            arquivo = qobject_cast<TfrmConsultaNFCe *>(d)->Public_ArquivoXML3;
            return int(QDialog::Accepted);
        });
    w->btnVisXNLClick();
    EXPECT_EQ(arquivo, w->Public_ArquivoXML2);

    const QString pasta = home.path() + QStringLiteral("/Relatorios/");
    // The templates pile up from one round to the next, so each round gets one step further: none
    // present, then the first, then the first two. This fixes the order in which they are looked
    // for, and the message names the first one missing.
    for (const char *presente : {"", "DANFeRetrato.fr3", "EVENTOS.fr3"})
    {
        if (*presente)
        {
            QDir().mkpath(pasta);
            QFile f(pasta + QString::fromUtf8(presente));
            // Opening for writing is enough to create an empty file, which closes when it leaves
            // this block.
            f.open(QIODevice::WriteOnly);
        }
        dialogs.clear();
        w->btnDanfeClick();
        const QString falta = !*presente ? QStringLiteral("DANFeRetrato.fr3")
                              : QByteArray(presente) == "DANFeRetrato.fr3" ? QStringLiteral("EVENTOS.fr3")
                                                                           : QStringLiteral("INUTILIZACAO.fr3");
        EXPECT_EQ(mensagens(), (QStringList{QStringLiteral("Não Achei o Modelo ") + pasta + falta +
                                                QStringLiteral(", avise ao Suporte | Configuração Impressão do DANFE"),
                                            "Erro ao Configurar o Danfe"}));
    }
    // The variable belongs to the whole process, so it is put back for the tests that run
    // afterwards.
    if (antes.isNull())
        qunsetenv("VELQUOR_HOME");
    else
        qputenv("VELQUOR_HOME", antes);
}
} // namespace
