/*
 * Checks the tax helpers of TFuncGerais: state and code tables, searches in combo boxes, the
 * change of a CFOP into its entry form, and the ICMS and PIS/COFINS amounts of CalcImpostos. The
 * first group is table lookups with exact texts. The CalcImpostos tests share a pattern: an Item
 * starts with values that give round results, a test changes a few fields, calc passes them on,
 * and expectTaxes compares the four amounts.
 */
#include "core/FuncoesGerais.h"
#include "core/ValoresTeste.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace
{
using F = TFuncGerais;

using testcore::m;

TEST(FiscalHelpers, StateTables)
{
    EXPECT_EQ(F::RetornaUF(QStringLiteral("SP")), QStringLiteral("|SP|São Paulo|35|12|12|"));
    EXPECT_EQ(F::RetornaUF(QStringLiteral("AC")), QStringLiteral("|AC|Acre|12|12|4|"));
    EXPECT_EQ(F::RetornaUF(QStringLiteral("XX")), QStringLiteral("Erro"));
    EXPECT_EQ(F::RetornaUF(QStringLiteral("sp")), QStringLiteral("Erro"));

    struct Case
    {
        const char *in, *out;
    };
    // A known code becomes its abbreviation, and an abbreviation comes back as it is. The code is
    // matched as text, so "035" fails although its number is 35. Empty text and "00" are returned
    // unchanged instead of "Erro".
    const Case siglas[] = {{"35", "SP"}, {"SP", "SP"}, {"11", "RO"}, {"53", "DF"}, {"99", "Erro"},
                           {"", ""},     {"00", "00"}, {"035", "Erro"}, {"S", "Erro"}};
    for (const auto &c : siglas)
        EXPECT_EQ(F::RetornaSigla(QString::fromLatin1(c.in)), QString::fromUtf8(c.out)) << c.in;

    EXPECT_EQ(F::ValidaEstado(QStringLiteral("GO")), QStringLiteral("GO.Goais"));
    EXPECT_EQ(F::ValidaEstado(QStringLiteral("SP")), QStringLiteral("SP.São Paulo"));
    EXPECT_EQ(F::ValidaEstado(QStringLiteral("TO")), QStringLiteral("TO.Tocantins"));
    EXPECT_EQ(F::ValidaEstado(QStringLiteral("XX")), QStringLiteral("Erro"));
    EXPECT_EQ(F::ValidaEstado(QString()), QStringLiteral("Erro"));
}

TEST(FiscalHelpers, PisCofinsCodesAndCombos)
{
    // The index is a position in this list, not the code: there is no "05", so from index 4 on the
    // two part ways and index 4 gives "06". Positions outside 0 to 8 give an empty text.
    const char *codes[] = {"01", "02", "03", "04", "06", "07", "08", "09", "99"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(F::Cst_Pis(i), QLatin1String(codes[i]));
    EXPECT_EQ(F::Cst_Pis(9), QString());
    EXPECT_EQ(F::Cst_Pis(-1), QString());

    QComboBox cst;
    cst.addItems({QStringLiteral("01 - Tributável"), QStringLiteral("06 - Alíquota zero")});
    EXPECT_EQ(F::retonaIndiceCstPisCof(&cst, QStringLiteral("06")), 1);
    EXPECT_EQ(F::retonaIndiceCstPisCof(&cst, QStringLiteral("05")), -1);
    // A lone "0" must not match, although both entries begin with it: the two-digit code has to
    // agree as a whole.
    EXPECT_EQ(F::retonaIndiceCstPisCof(&cst, QStringLiteral("0")), -1);

    QComboBox perfil;
    perfil.addItems({QStringLiteral("|1|Isento|0.00|40|0.00|0.00|"), QStringLiteral("|2|Trib 18|18.00|00|0.00|2.00|"),
                     QStringLiteral("|3|Reduzido|18.00|20|33.33|0.00|"), QStringLiteral("|4|Trib 18|18.00|00|0.00|0.00|")});
    struct Case
    {
        const char *icms, *cst, *red, *fecp;
        int index;
    };
    // Rates are compared as numbers, so "18,00" finds 18.00 and an empty text counts as 0.00, but
    // the CST is compared as text and "0" does not find "00". Entries 1 and 3 differ only in the
    // last rate, which is why 18 / 00 / 0 / 0 must skip the first and answer 3.
    const Case cases[] = {
        {"18", "00", "0", "0", 3},      {"18,00", "20", "33,33", "0", 2}, {"18", "00", "0", "2", 1},
        {"0", "40", "", "", 0},         {"12", "00", "0", "0", -1},       {"18", "0", "0", "0", -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(F::retonaIndiceComboPerfil(&perfil, QString::fromLatin1(c.icms), QString::fromLatin1(c.cst),
                                             QString::fromLatin1(c.red), QString::fromLatin1(c.fecp)),
                  c.index)
            << c.icms << " " << c.cst;

    QComboBox lojas;
    lojas.addItems({QStringLiteral("01-Matriz"), QStringLiteral("03-Filial")});
    // The shop number is matched by value, so "3" finds "03-Filial". An empty text finds nothing
    // rather than the first entry.
    EXPECT_EQ(F::BuscaLoja(&lojas, QStringLiteral("3")), 1);
    EXPECT_EQ(F::BuscaLoja(&lojas, QStringLiteral("01")), 0);
    EXPECT_EQ(F::BuscaLoja(&lojas, QStringLiteral("5")), -1);
    EXPECT_EQ(F::BuscaLoja(&lojas, QString()), -1);
}

TEST(FiscalHelpers, EntryCfop)
{
    struct Case
    {
        const char *cfop, *cst, *entry;
    };
    // A leading 5 turns into 1 and a leading 6 into 2, but the rest of the code may change too:
    // 5405 gives 1403 and 5929 falls back to 1102. The CST decides between codes as well: 5102
    // gives 1102 with 00 and 1403 with 60, while 6101 stays 2101 even with 60. Of the codes with
    // 7, 7102 is kept and 7949 becomes 2949.
    const Case cases[] = {
        {"5102", "00", "1102"}, {"6102", "00", "2102"},  {"5405", "00", "1403"}, {"5102", "60", "1403"},
        {"6910", "00", "2910"}, {"5910", "00", "1910"},  {"1405", "00", "1403"}, {"2405", "00", "2403"},
        {"1102", "60", "1102"}, {"7102", "00", "7102"},  {"5101", "00", "1101"}, {"6101", "60", "2101"},
        {"5556", "00", "1556"}, {"6557", "00", "2557"},  {"5656", "00", "1651"}, {"6656", "00", "2651"},
        {"5253", "00", "1253"}, {"6258", "00", "2258"},  {"6404", "00", "2403"}, {"7404", "00", "7404"},
        {"5409", "00", "1409"}, {"6909", "00", "2909"},  {"5949", "00", "1949"}, {"6949", "00", "2949"},
        {"7949", "00", "2949"}, {"5152", "00", "1152"},  {"6209", "00", "2209"}, {"5104", "00", "1102"},
        {"6104", "60", "2102"}, {"5401", "00", "1403"},  {"6401", "00", "2403"}, {"5155", "00", "1155"},
        {"6150", "00", "2150"}, {"6102", "10", "2403"},  {"5102", "500", "1403"}, {"7102", "60", "7102"},
        {"5120", "00", "1102"}, {"6115", "00", "2102"},  {"5929", "00", "1102"}, {"6933", "00", "2102"},
        {"5259", "00", "1102"}, {"6159", "70", "2403"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(F::Refaz_CFOP(QString::fromLatin1(c.cfop), QString::fromLatin1(c.cst)), QString::fromLatin1(c.entry))
            << c.cfop << " " << c.cst;
}

// Inputs of one CalcImpostos call. The defaults make the amounts easy to follow: ICMS of 18 on 10
// units is 1.80 per unit, and a sale price of 10 at 18% owes 1.80 as well. Amounts without an
// initialiser rely on Money starting at zero.
struct Item
{
    const char *estado = "SP";
    const char *regime = "3";
    const char *credIcms = "S";
    const char *cstCad = "00";
    const char *cstPisCad = "50";
    Money redBcCad, icmsCad = Money(18), fecpCad, pPis, pCofins, vPis, vCofins;
    const char *cstC = "00";
    const char *cfopC = "5102";
    Money baseIcmsC = Money(100), qtdC = Money(10), venda = Money(10), vlIcms = Money(18);
};

struct Taxes
{
    Money crI, dbI, crPis, dbPis;
};

Taxes calc(const Item &i)
{
    // The outputs start at 9, a value no test expects, so an amount that CalcImpostos leaves
    // unwritten shows up as a failure instead of passing for zero.
    Taxes t{m("9"), m("9"), m("9"), m("9")};
    auto s = [](const char *text) { return QString::fromLatin1(text); };
    // The fixed 999 and 7 go into parameters from which no expected amount is worked out; a
    // calculation that picked one of them up would miss the expected values.
    F::CalcImpostos(s(i.estado), s("SP"), s(i.regime), s(i.credIcms), s(i.cstCad), s(i.cstPisCad), Money(999),
                    i.redBcCad, i.icmsCad, i.fecpCad, i.pPis, i.pCofins, i.vPis, i.vCofins, s(i.cstC), s(i.cfopC),
                    i.baseIcmsC, Money(7), Money(7), Money(7), i.qtdC, i.venda, i.vlIcms, t.crI, t.dbI, t.crPis,
                    t.dbPis);
    return t;
}

void expectTaxes(const Taxes &t, const char *crI, const char *dbI, const char *crPis, const char *dbPis)
{
    // Both sides pass through Money and toString, so an expected "1.80" takes the same form as the
    // result and the number of zeros typed here does not matter.
    EXPECT_EQ(t.crI.toString(), m(crI).toString());
    EXPECT_EQ(t.dbI.toString(), m(dbI).toString());
    EXPECT_EQ(t.crPis.toString(), m(crPis).toString());
    EXPECT_EQ(t.dbPis.toString(), m(dbPis).toString());
}

TEST(CalcImpostos, SimplifiedRegimeGivesZeros)
{
    Item i;
    i.regime = "1";
    i.cstPisCad = "01";
    i.vPis = Money(5);
    expectTaxes(calc(i), "0", "0", "0", "0");
}

TEST(CalcImpostos, IntrastateCreditIsCappedByTheProductRate)
{
    Item i;
    // The note gives 18 / 10 = 1.80 plus half a cent, and the product rate caps it at 10 x 18% =
    // 1.80. At 12% the cap is 1.20, and the debit falls with it.
    expectTaxes(calc(i), "1.80", "1.80", "0", "0");
    i.icmsCad = Money(12);
    expectTaxes(calc(i), "1.20", "1.20", "0", "0");
    // The half cent goes in before the cut to three decimals; the cap of 2.50 does not apply.
    i.icmsCad = Money(25);
    expectTaxes(calc(i), "1.805", "2.50", "0", "0");
}

TEST(CalcImpostos, PisCofinsCreditsAndDebits)
{
    Item i;
    i.cstPisCad = "01";
    i.vPis = m("1.65");
    i.vCofins = m("7.60");
    i.pPis = m("1.65");
    i.pCofins = m("7.6");
    // Credits 0.165 -> 0.17 and 0.76; debits on 10 - 1.80 = 8.20: 0.1353 + 0.6232.
    expectTaxes(calc(i), "1.80", "1.80", "0.93", "0.7585");
    i.cstPisCad = "04";
    expectTaxes(calc(i), "1.80", "1.80", "0", "0");
    i.cstPisCad = "01";
    // This CFOP takes away both credits, yet the debits stay, since they depend on the sale and
    // not on the purchase.
    i.cfopC = "5910";
    expectTaxes(calc(i), "0", "1.80", "0", "0.7585");
    i.cfopC = "5102";
    // A quantity of zero leaves no unit amount to work out: the credits become 0 and no division
    // by it may happen.
    i.qtdC = Money();
    expectTaxes(calc(i), "0", "1.80", "0", "0.7585");
}

TEST(CalcImpostos, CasesWithoutIcmsCredit)
{
    Item i;
    i.credIcms = "N";
    expectTaxes(calc(i), "0", "1.80", "0", "0");
    i = Item();
    i.cstC = "60";
    expectTaxes(calc(i), "0", "1.80", "0", "0");
    i = Item();
    // The CST of the product itself removes credit and debit, whereas the CST of the note, tested
    // just before, removes only the credit.
    i.cstCad = "60";
    expectTaxes(calc(i), "0", "0", "0", "0");
    i = Item();
    i.cfopC = "5949";
    expectTaxes(calc(i), "0", "1.80", "0", "0");
    // A note without ICMS gives no credit, not half a cent.
    i = Item();
    i.vlIcms = Money();
    expectTaxes(calc(i), "0", "1.80", "0", "0");
}

TEST(CalcImpostos, BaseReduction)
{
    Item i;
    i.redBcCad = m("33.33");
    // Effective rate 18 x 66.67% = 12.0006.
    expectTaxes(calc(i), "1.20", "1.2001", "0", "0");
    i.cstCad = "60";  // with a reduction the debit stands whatever the product's CST
    expectTaxes(calc(i), "1.20", "1.2001", "0", "0");
}

TEST(CalcImpostos, InterstateCreditIsCappedByTheLowerRate)
{
    Item i;
    i.cfopC = "6102";
    // The note gives 12 / 10 = 1.20, below the 1.80 of the product rate, and the half cent is
    // added after the lower value is chosen: 1.205. At a product rate of 7 the lower value is
    // 0.70, hence 0.705.
    i.vlIcms = Money(12);
    expectTaxes(calc(i), "1.205", "1.80", "0", "0");
    i.icmsCad = Money(7);
    expectTaxes(calc(i), "0.705", "0.70", "0", "0");
    i = Item();
    i.cfopC = "6102";
    i.vlIcms = Money(12);
    i.estado = "EX";
    expectTaxes(calc(i), "0", "1.80", "0", "0");
    i.estado = "SP";
    i.cstC = "10";
    expectTaxes(calc(i), "0", "1.80", "0", "0");
    i.cstC = "00";
    i.vlIcms = Money();
    expectTaxes(calc(i), "0", "1.80", "0", "0");
}
}
