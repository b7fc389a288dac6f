/*
 * Answers questions about states and tax codes from fixed tables, finds entries in combo boxes,
 * and works out the ICMS and PIS/COFINS credit and debit of one unit of a product. State data
 * travels as text packed between bars, which Le_Campo takes apart by position; CalcImpostos gets
 * the interstate rate that way. Its amounts are Money values with four decimals, and the small
 * helpers before it fix how each is rounded or cut, so changing one shifts the results.
 */
#include "core/FuncoesGeraisDoc.h"
#include "platform/fiscal/Documentos.h"

#include <QComboBox>
#include <QStringList>

namespace
{
struct State
{
    const char *uf;
    const char *name;  // UTF-8
    const char *ibge;
    const char *fifth;
};

// Value 4 of every record is the interstate rate, 12.
constexpr State States[] = {
    {"AC", "Acre", "12", "4"},
    {"AL", "Alagoas", "27", "4"},
    {"AP", "Amapá", "16", "4"},
    {"AM", "Amazonas", "13", "4"},
    {"BA", "Bahia", "29", "4"},
    {"CE", "Ceará", "23", "4"},
    {"DF", "Distrito Federal", "53", "4"},
    {"ES", "Espírito Santo", "32", "4"},
    {"GO", "Goais", "52", "4"},
    {"MA", "Maranhão", "21", "4"},
    {"MT", "Mato Grosso", "51", "4"},
    {"MS", "Mato Grosso do Sul", "50", "4"},
    {"MG", "Minas Gerais", "31", "12"},
    {"PA", "Pará", "15", "4"},
    {"PB", "Paraíba", "25", "4"},
    {"PR", "Paraná", "41", "12"},
    {"PE", "Pernambuco", "26", "4"},
    {"PI", "Piauí", "22", "4"},
    {"RJ", "Rio de Janeiro", "33", "12"},
    {"RN", "Rio Grande do Norte", "24", "4"},
    {"RS", "Rio Grande do Sul", "43", "12"},
    {"RO", "Rondônia", "11", "4"},
    {"RR", "Roraima", "14", "4"},
    {"SC", "Santa Catarina", "42", "12"},
    {"SP", "São Paulo", "35", "12"},
    {"SE", "Sergipe", "28", "4"},
    {"TO", "Tocantins", "17", "4"},
};

// São Paulo becomes "|SP|São Paulo|35|12|12|" and Ceará "|CE|Ceará|23|12|4|". CalcImpostos reads
// the fourth value, so the order must be kept.
QString record(const State &s)
{
    return u'|' + QLatin1String(s.uf) + u'|' + QString::fromUtf8(s.name) + u'|' + QLatin1String(s.ibge) +
           QStringLiteral("|12|") + QLatin1String(s.fifth) + u'|';
}

// CalcImpostos compares the answer of RetornaUF with this text to notice an unknown state before
// taking values from it.
const QString Erro = QStringLiteral("Erro");

// a x b / divisor with one rounding to the ten-thousandth, ties to even.
Money mulDiv(Money a, Money b, int64_t divisor)
{
    // One factor of Scale is divided out because both raw values carry it. 100 x 18 / 100 is
    // 1000000 x 180000 / 1000000, raw 180000, or 18. The product can exceed 64 bits, hence the
    // wider type, and the divisor must be positive.
    const __int128 d = __int128(Money::Scale) * divisor;
    __int128 n = __int128(a.raw()) * b.raw();
    // The sign is set aside so that negative amounts round exactly like positive ones.
    const bool negative = n < 0;
    if (negative)
        n = -n;
    __int128 q = n / d;
    const __int128 twice = 2 * (n % d);
    // On an exact half, only an odd quotient moves up: 4.5 becomes 4 and 5.5 becomes 6.
    if (twice > d || (twice == d && (q & 1) != 0))
        ++q;
    return Money::fromRaw(int64_t(negative ? -q : q));
}

// Cuts towards zero to the given number of decimals.
Money cut(Money v, int decimals)
{
    // For two decimals the step is 100: 1.2399 is raw 12399, which becomes 12300, or 1.23. Four
    // decimals or more leave the value unchanged.
    int64_t step = 1;
    for (int k = decimals; k < 4; ++k)
        step *= 10;
    return Money::fromRaw(v.raw() / step * step);
}

const Money HalfCent = Money::fromRaw(50);  // 0.005

// Adds half a cent and cuts to three decimals. A zero stays zero, so an item without ICMS on the note gets no
// half-cent credit.
Money halfCentCut3(Money v)
{
    // This raises the value and does not round to the nearest: 1.2345 becomes 1.2395 and is cut to
    // 1.239.
    return v.isZero() ? v : cut(v + HalfCent, 3);
}

Money perUnit(Money value, Money quantity)
{
    // A quantity of zero or less gives zero, which also keeps the division from failing.
    return quantity > Money() ? value / quantity : Money();
}

bool isOneOf(const QString &value, std::initializer_list<const char16_t *> list)
{
    for (const char16_t *item : list)
        if (value == QStringView(item))
            return true;
    return false;
}

// The note's ICMS is not creditable under these situations (substitution, exempt).
bool noCreditCst(const QString &cst)
{
    return isOneOf(cst, {u"40", u"60", u"30", u"10"});
}
}

QString TFuncGeraisDoc::RetornaUF(const QString &lUF)
{
    for (const State &s : States)
        if (lUF == QLatin1String(s.uf))
            return record(s);
    return Erro;
}

QString TFuncGeraisDoc::RetornaSigla(const QString &lUF)
{
    // A two-character text without a digit from 1 to 9 is taken as an abbreviation and returned
    // unchanged, without a look at the table; so is an empty text. Otherwise the code is searched,
    // so "35" gives "SP".
    const bool noSignificantDigit =
        std::all_of(lUF.begin(), lUF.end(), [](QChar c) { return !(c >= u'1' && c <= u'9'); });
    if (noSignificantDigit && (lUF.size() == 2 || lUF.isEmpty()))
        return lUF;
    for (const State &s : States)
        if (lUF == QLatin1String(s.ibge))
            return QLatin1String(s.uf);
    return Erro;
}

QString TFuncGeraisDoc::ValidaEstado(const QString &lUF)
{
    for (const State &s : States)
    {
        const QString entry = QLatin1String(s.uf) + u'.' + QString::fromUtf8(s.name);
        // The dot takes part in the comparison, so only a complete two-letter abbreviation
        // matches: "SP" finds "SP.São Paulo", while "S" finds nothing.
        if (entry.left(3) == lUF + u'.')
            return entry;
    }
    return Erro;
}

QString TFuncGeraisDoc::Cst_Pis(int nIndice)
{
    static const QStringList Codes{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                   QStringLiteral("04"), QStringLiteral("06"), QStringLiteral("07"),
                                   QStringLiteral("08"), QStringLiteral("09"), QStringLiteral("99")};
    // The index is a position, not the code: 4 gives "06", because the list has no "05". An index
    // outside the list gives an empty text.
    return nIndice >= 0 && nIndice < Codes.size() ? Codes[nIndice] : QString();
}

int TFuncGeraisDoc::retonaIndiceCstPisCof(const QComboBox *cmb, const QString &ccst)
{
    for (int i = 0; i < cmb->count(); ++i)
        if (cmb->itemText(i).left(2) == ccst)
            return i;
    // -1 is also the index Qt uses for no selection in a combo box.
    return -1;
}

int TFuncGeraisDoc::retonaIndiceComboPerfil(const QComboBox *cmb, const QString &cicms, const QString &ccst,
                                            const QString &credBc, const QString &cFecp)
{
    const Money icms = moneyOf(cicms);
    const Money redBc = moneyOf(credBc);
    const Money fecp = moneyOf(cFecp);
    for (int i = 0; i < cmb->count(); ++i)
    {
        // a list that shows the profile's description keeps the packed record as the entry's data
        const QVariant dado = cmb->itemData(i);
        const QString item = dado.isValid() ? dado.toString() : cmb->itemText(i);
        // The situation code is compared as text, but the three rates as amounts, so a different
        // number of decimals does not prevent a match. All four have to agree.
        if (Le_Campo(4, item) == ccst && moneyOf(Le_Campo(3, item)) == icms && moneyOf(Le_Campo(5, item)) == redBc &&
            moneyOf(Le_Campo(6, item)) == fecp)
            return i;
    }
    return -1;
}

int TFuncGeraisDoc::BuscaLoja(const QComboBox *cmb_Loja, const QString &id_lj)
{
    // The entries start with a two-digit number, so store "3" is searched as "03".
    const QString id = completaZerosEsquerda(id_lj, 2);
    for (int i = 0; i < cmb_Loja->count(); ++i)
        if (cmb_Loja->itemText(i).left(2) == id)
            return i;
    return -1;
}

QString TFuncGeraisDoc::Refaz_CFOP(const QString &lCfop, const QString &lCST)
{
    return fiscal::Refaz_CFOP(lCfop, lCST);
}

// Works out credits per unit from the purchase note, dividing its totals by lQtdC, and debits per
// unit from the sale price lVenda. Credit is first computed and limited, by different rules for
// interstate and other notes, and then cancelled by the later conditions. The four results go out
// through the reference parameters.
void TFuncGeraisDoc::CalcImpostos(const QString &lEstado, const QString &lPublic_UF, const QString &lRegime,
                                  const QString &lCredIcms, const QString &lCstCad, const QString &lCstPisCad,
                                  Money lVlTotal, Money lRedBcCad, Money lIcmsCad, Money lFecpCad, Money pPis,
                                  Money pCofins, Money vPis, Money vCofins, const QString &lCstC,
                                  const QString &lCfopC, Money lBaseIcmsC, Money lRedBcC, Money lPerIcmsC,
                                  Money lVlFecpC, Money lQtdC, Money lVenda, Money lVlIcms, Money &nCrI,
                                  Money &nDbI, Money &nCrPis, Money &nDbPis)
{
    // Cleared before anything else, so the early return for regime "1" leaves zeros and not the
    // caller's old values.
    nCrI = nDbI = nCrPis = nDbPis = Money();
    if (lRegime == u"1")
        return;

    // The codes are compared as text, which works because they have two digits: "01" to "03" lie
    // below "04".
    const bool pisCofinsCredit = lCstPisCad < u"04";
    Money crPis, crCofins;
    if (pisCofinsCredit && lQtdC > Money())
    {
        // Adding half a cent before the cut rounds positive amounts to the nearest cent: 5 / 3 is
        // 1.6667, then 1.6717, and ends as 1.67.
        crPis = cut(vPis / lQtdC + HalfCent, 2);
        crCofins = cut(vCofins / lQtdC + HalfCent, 2);
    }

    const Money hundred(100);
    const Money total = lIcmsCad + lFecpCad;
    // The reduction lowers the rate instead of the base: 18 plus 2 with a reduction of 40 gives 20
    // x 60 / 100, an effective 12.
    const Money effective = lRedBcCad.isZero() ? total : mulDiv(total, hundred - lRedBcCad, 100);

    Money credit;
    Money debit;
    if (lCfopC.startsWith(u'6'))
    {
        // Interstate: the credit is the note's ICMS, capped at the base taxed at the lower of the supplier
        // state's interstate rate and the product's effective rate. An unknown state gives no credit.
        const QString state = RetornaUF(lEstado);
        const Money interstate = state == Erro ? Money() : moneyOf(Le_Campo(4, state));
        if (!lVlIcms.isZero() && lCredIcms == u"S" && !noCreditCst(lCstC))
        {
            credit = halfCentCut3(perUnit(lVlIcms, lQtdC));
            // With a base of 1000, 10 units, an interstate rate of 12 and an effective one of 18,
            // the cap is 12 and the limit 12.005 per unit. A note ICMS of 150 would give 15.005,
            // so the limit applies.
            const Money cap = std::min(interstate, effective);
            const Money limit = halfCentCut3(perUnit(mulDiv(lBaseIcmsC, cap, 100), lQtdC));
            if (limit < credit)
                credit = limit;
        }
        debit = mulDiv(lVenda, effective, 100);
    }
    else
    {
        const bool creditable = lQtdC > Money() && lCredIcms != u"N";
        credit = creditable ? halfCentCut3(lVlIcms / lQtdC) : Money();
        const Money base = mulDiv(lBaseIcmsC, effective, 100);
        // This limit is cut to two decimals, unlike the interstate one: a base of 1000 at 18 over
        // 7 units gives 25.719 and then 25.71.
        const Money limit = cut(creditable ? halfCentCut3(base / lQtdC) : Money(), 2);
        if (limit < credit)
            credit = limit;
        // A reduced base is tested first, so the sale is then taxed whatever lCstCad says. Without
        // a reduction, the listed situations leave the debit at zero and drop the credit.
        if (!lRedBcCad.isZero())
            debit = mulDiv(lVenda, effective, 100);
        else if (noCreditCst(lCstCad))
            credit = Money();
        else
            debit = mulDiv(lVenda, total, 100);
    }

    // Here the situation on the note decides, not the product's own, and it applies to both
    // branches above.
    if (noCreditCst(lCstC))
        credit = Money();
    bool pisCofinsCreditKept = true;
    // Only the last three digits count, so the first digit of the CFOP makes no difference. These
    // operations lose the ICMS and the PIS/COFINS credit, while the debits stay.
    if (isOneOf(lCfopC.right(3), {u"910", u"949", u"908", u"909", u"409"}))
    {
        credit = Money();
        pisCofinsCreditKept = false;
    }
    // Comes after both branches, so no ICMS credit remains unless the flag is exactly "S".
    if (lCredIcms != u"S")
        credit = Money();

    if (pisCofinsCredit)
    {
        // The ICMS debit is taken off the sale price first, so it must be final here. A sale of
        // 100 with a debit of 18 leaves 82; at 1.65 and 7.6 that makes 1.353 + 6.232 = 7.585.
        const Money net = lVenda - debit;
        nDbPis = mulDiv(net, pPis, 100) + mulDiv(net, pCofins, 100);
    }
    nCrPis = pisCofinsCreditKept ? crPis + crCofins : Money();
    nCrI = credit;
    nDbI = debit;
}
