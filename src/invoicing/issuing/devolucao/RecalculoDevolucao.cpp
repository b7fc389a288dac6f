/*
 * Recomputes one grid row, held as a list of texts, for a changed quantity. RecalculaLinha derives
 * units and value on a copy of the row; RecalculaImpostos then picks the ICMS routines by the
 * two-digit CST and finishes with PIS, COFINS and IPI. The routines hand results to each other
 * only through the row's cells, so their order matters: the PIS and COFINS base subtracts the ICMS
 * and FECP cells as they stand by then.
 */
#include "invoicing/issuing/devolucao/RecalculoDevolucao.h"

#include "core/FuncoesGerais.h"
#include "invoicing/issuing/ContasItem.h"

namespace devolucao
{
namespace
{
// Columns of the return grid.
enum Coluna
{
    // The values are positions in the item grid's row and must follow the layout of the code that
    // fills it.
    QtdEmb = 2,
    Qtde = 3,
    Unid = 4,
    Total = 5,
    Cst = 7,
    BaseIcms = 13,
    PIcms = 14,
    RedBc = 15,
    VlIcms = 16,
    VlDeson = 17,
    PFecp = 18,
    VlFecp = 19,
    BaseSt = 21,
    PSt = 22,
    Mva = 24,
    VlSt = 25,
    PFecpSt = 26,
    VlFecpSt = 27,
    Venda = 40,
    CstPis = 41,
    BcPis = 42,
    PPis = 43,
    VlPis = 44,
    CstCofins = 45,
    BcCofins = 46,
    PCofins = 47,
    VlCofins = 48,
    CstIpi = 53,
    BaseIpi = 54,
    PIpi = 55,
    VlIpi = 56,
    PDif = 62,
    // These four are read but not written here, so a row can be recomputed repeatedly from the
    // same received figures.
    CustoNF = 63,
    QtdNF = 64,
    VBc = 65,
    VBcSt = 66,
};

// A row shorter than the column reads as zero.
Money cel(const QStringList &l, int c)
{
    return c < l.size() ? TFuncGerais::moneyOf(l.at(c)) : Money();
}
// Short rows are lengthened with empty cells first, so writing a far column cannot run past the
// end.
void poe(QStringList &l, int c, Money v)
{
    while (l.size() <= c)
        l << QString();
    l[c] = grade::texto(v);
}
void poe(QStringList &l, int c, const QString &t)
{
    while (l.size() <= c)
        l << QString();
    l[c] = t;
}
Money r2(Money v)
{
    return contas::meioAcima2(v);
}
const Money Cem(100);
const Money Um(1);
} // namespace

void Calc00(Money, Money value, QStringList &l)
{
    poe(l, VlIcms, r2(value * cel(l, PIcms) / Cem));
    poe(l, BaseIcms, value);
    if (cel(l, PFecp) > Money())
        poe(l, VlFecp, r2(value * cel(l, PFecp) / Cem));
}

void Calc20(Money, Money value, QStringList &l)
{
    const Money reducao = value * cel(l, RedBc) / Cem;
    const Money base = r2(value - reducao);
    poe(l, BaseIcms, base);
    poe(l, VlIcms, r2(base * cel(l, PIcms) / Cem));
}

// With value 100, reduction 50, ICMS 18 and FECP 2, a is 0.20 and r 0.5: 100 × 0.90 / 0.80 − 100
// gives 12.50. The early return also avoids a division by zero.
void CalcDeson(Money, Money value, QStringList &l)
{
    const Money r = cel(l, RedBc) / Cem;
    const Money a = (cel(l, PIcms) + cel(l, PFecp)) / Cem;
    if (a == Um)
        return;
    poe(l, VlDeson, r2(value * (Um - a * (Um - r)) / (Um - a) - value));
}

// The two constants amount to a quarter of the value: 100 gives 25.00. A result that rounds to
// zero is replaced by a fixed small amount.
void Calc40(Money, Money value, QStringList &l)
{
    const Money desonerado = r2(value / Money::fromRaw(8000) * Money::fromRaw(2000));
    poe(l, VlDeson, desonerado > Money() ? desonerado : Money::fromRaw(100));
}

// A received base of 1000 for 10 units gives 300 for 3 units; at 18 % the ICMS is 54, and with 50
// % deferred 27 is written.
void Calc51(Money units, Money, QStringList &l)
{
    const Money recebidas = cel(l, QtdNF);
    if (recebidas.isZero())
        return;
    const Money base = r2(cel(l, VBc) / recebidas * units);
    const Money icms = r2(base * cel(l, PIcms) / Cem);
    const Money diferido = r2(icms * cel(l, PDif) / Cem);
    poe(l, BaseIcms, base);
    poe(l, VlIcms, icms - diferido);
}

void Calc103070(Money, Money value, QStringList &l)
{
    Money margem = cel(l, Mva);
    const Money baseRecebida = cel(l, VBc);
    // Received bases of 140 (ST) and 100 give a margin of 40. It is used here but not stored in
    // the row.
    if (margem.isZero() && !cel(l, VlSt).isZero() && !baseRecebida.isZero())
        margem = r2((cel(l, VBcSt) / baseRecebida - Um) * Cem);
    Money base = value;
    if (cel(l, RedBc) > Money())
        base = r2(value * (Um - cel(l, RedBc) / Cem));
    const Money icms = r2(base * cel(l, PIcms) / Cem);
    const Money baseSt = r2(base * (Um + margem / Cem));
    // The goods' own ICMS is deducted from the ST and the result held at zero: base 100, margin 40
    // and both rates 18 give 25.20 − 18 = 7.20.
    Money st = r2(baseSt * cel(l, PSt) / Cem) - icms;
    if (st < Money())
        st = Money();
    Money fecp, fecpSt;
    if (cel(l, PFecp) > Money())
        fecp = r2(base * cel(l, PFecp) / Cem);
    if (cel(l, PFecpSt) > Money())
    {
        fecpSt = r2(baseSt * cel(l, PFecpSt) / Cem) - fecp;
        if (fecpSt < Money())
            fecpSt = Money();
    }
    poe(l, VlFecp, fecp);
    poe(l, VlIcms, icms);
    poe(l, BaseIcms, base);
    poe(l, VlFecpSt, fecpSt);
    poe(l, VlSt, st);
    poe(l, BaseSt, baseSt);
}

void CalcPisCof(const QString &cstPis, const QString &cstCofins, Money, Money value, QStringList &l)
{
    const Money base = value - cel(l, VlIcms) - cel(l, VlFecp);
    const auto uma = [&](const QString &cst, int colBase, int colTaxa, int colValor)
    {
        // The codes are compared as text: "01" to "03" are computed, while "04" and above get
        // blank base and value.
        if (cst < QLatin1String("04"))
        {
            poe(l, colBase, base);
            poe(l, colValor, r2(base * cel(l, colTaxa) / Cem));
        }
        else
        {
            poe(l, colBase, QString());
            poe(l, colValor, QString());
        }
    };
    uma(cstPis, BcPis, PPis, VlPis);
    uma(cstCofins, BcCofins, PCofins, VlCofins);
}

void CalcIpi(const QString &, Money, Money value, QStringList &l)
{
    const Money taxa = cel(l, PIpi);
    if (taxa > Money())
    {
        poe(l, VlIpi, r2(value * taxa / Cem));
        poe(l, BaseIpi, value);
    }
    else
    {
        poe(l, BaseIpi, QStringLiteral("0"));
        poe(l, VlIpi, QStringLiteral("0"));
    }
}

bool RecalculaImpostos(Money units, Money value, QStringList &l)
{
    if (units.isZero())
        return false;
    poe(l, Venda, value / units);
    const QString cst = l.value(Cst).trimmed();
    // Without a two-digit CST only the unit value is renewed; the tax cells stay as they were, and
    // the row still counts as done.
    if (cst.size() != 2)
        return true;
    if (cst == u"40")
        Calc40(units, value, l);
    if (cst == u"20")
        CalcDeson(units, value, l);
    if (contas::umDe(cst, {"30", "41", "50", "70", "90"}) && cel(l, VlDeson) > Money())
        CalcDeson(units, value, l);
    if (cst == u"00")
        Calc00(units, value, l);
    if (cst == u"20")
        Calc20(units, value, l);
    if (cst == u"51")
        Calc51(units, value, l);
    if (contas::umDe(cst, {"10", "30", "70"}))
        Calc103070(units, value, l);
    // Must follow the ICMS routines, whose cells it subtracts.
    CalcPisCof(l.value(CstPis).trimmed(), l.value(CstCofins).trimmed(), units, value, l);
    CalcIpi(l.value(CstIpi).trimmed(), units, value, l);
    return true;
}

bool RecalculaLinha(QStringList &l)
{
    const Money unidades = TFuncGerais::Arredonda(cel(l, QtdEmb) * cel(l, Qtde), 4);
    if (unidades.isZero())
        return false;
    const Money valor = r2(cel(l, CustoNF) * unidades);
    // The work goes into a copy, so a refusal leaves the caller's row whole.
    QStringList nova = l;
    poe(nova, Unid, unidades);
    poe(nova, Total, valor);
    if (!RecalculaImpostos(unidades, valor, nova))
        return false;
    l = nova;
    return true;
}
} // namespace devolucao
