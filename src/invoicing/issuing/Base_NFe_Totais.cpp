// The note's totals over the item grid and the apportionment of the header charges over the items.

#include "core/FuncoesGerais.h"
#include "invoicing/issuing/Base_NFe.h"
#include "invoicing/issuing/ContasItem.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/StringGrid.h"

#include <QLineEdit>
#include <array>

namespace
{
using contas::texto;
using contas::trunca2;

// Keeps the item grid and the note's totals in step with each other. One pass sums the grid
// columns into the total edits; another spreads freight, other charges, discount and insurance
// over the items by value and recalculates each row's taxes on the new base. The grid itself is
// the shared state: rows are read and rewritten cell by cell, so later steps see what earlier ones
// wrote. The relief is recalculated last in each row because it depends on the new bases.
Money cel(const StringGrid &g, int col, int linha)
{
    return TFuncGerais::moneyOf(g.Cells(col, linha));
}

// The first column decides whether a row is an item, the same test montaItens uses, so totals and
// issued items cover the same rows.
bool itemLinha(const StringGrid &g, int linha)
{
    return !g.Cells(0, linha).trimmed().isEmpty();
}

// Arredonda to 2 of a value × rate ÷ 100.
Money indice(Money valor, Money taxa)
{
    return TFuncGerais::RecalculaIndice(Money(), taxa, valor);
}

Money arredonda2(Money v)
{
    return TFuncGerais::Arredonda(v, 2);
}
} // namespace

void TBaseNFe::SomaGrade(StringGrid &Grid_Item)
{
    enum
    {
        Total,
        Ipi,
        Pis,
        Cofins,
        BaseIcms,
        Icms,
        BaseSt,
        ValorSt,
        Fecp,
        FecpSt,
        Deson,
        N
    };
    // Column of each sum, in the order of the enum above; the two must be changed together.
    // Everything before BaseIcms is summed in both regimes, which is why the loop below can use
    // that name as its limit.
    static constexpr int colunas[N] = {5, 56, 44, 48, 13, 16, 21, 25, 19, 27, 17};
    std::array<Money, N> soma{};
    // For regime "1" the ICMS sums stay at zero except on type "D", matching the item builder,
    // which keeps those values under CSOSN 900.
    const bool comIcms = Public_Regime_Loja != u"1" || estado.tipo_nf == u"D";
    for (int i = 1; i < Grid_Item.RowCount(); ++i)
    {
        if (!itemLinha(Grid_Item, i))
            continue;
        for (int k = 0; k < (comIcms ? int(N) : int(BaseIcms)); ++k)
            soma[size_t(k)] += cel(Grid_Item, colunas[k], i);
    }
    // A substitution value without any substitution base is not counted, neither in its edit nor
    // in the note's total.
    if (soma[BaseSt].isZero())
        soma[ValorSt] = Money();
    const std::pair<QLineEdit *, int> destinos[] = {
        {edt_BaseIcms, BaseIcms}, {edt_ValIcms, Icms},  {edt_BaseSt, BaseSt}, {edt_ValorSt, ValorSt},
        {edt_TotFecp, Fecp},      {edt_TotFecpST, FecpSt}, {edt_TotProd, Total}, {edt_Ipi, Ipi},
        {edt_TotPis, Pis},        {edt_TotCofins, Cofins}, {edt_totDeson, Deson}};
    for (const auto &[e, k] : destinos)
        e->setText(br::formatMoney(soma[size_t(k)]));
    // Own ICMS, FCP, PIS and COFINS are not added, and the relief is shown but not deducted.
    // Products of 1000 with freight 50, discount 20, IPI 30 and substitution 40 give 1100.
    const Money nota = soma[Total] + contas::num(edt_Frete) + contas::num(edt_Encargos) + contas::num(edt_Seguro) -
                       contas::num(edt_Desconto) + soma[Ipi] + soma[ValorSt] + soma[FecpSt];
    edt_TotalNota->setText(br::formatMoney(nota));
}

// Shares each charge in proportion to the row's value, gives the cents left over to one row, and
// only then recalculates the taxes, so these see the final shares.
void TBaseNFe::SomaGrade2(StringGrid &Grid_Item)
{
    // Freight, other charges, discount, insurance: the order of the shares, with their columns.
    struct Encargo
    {
        Money valor;
        int coluna;
        Money resto;
    };
    std::array<Encargo, 4> encargos = {{{contas::num(edt_Frete), 9, {}},
                                        {contas::num(edt_Encargos), 12, {}},
                                        {contas::num(edt_Desconto), 11, {}},
                                        {contas::num(edt_Seguro), 10, {}}}};
    Money somaEncargos;
    for (Encargo &e : encargos)
    {
        e.resto = e.valor;
        // The discount is added as a positive amount, so a discount equal to the freight does not
        // cancel it and stop the apportionment.
        somaEncargos += e.valor;
    }
    if (somaEncargos.isZero())
        return;
    Money p;
    for (int i = 1; i < Grid_Item.RowCount(); ++i)
        if (itemLinha(Grid_Item, i))
            p += cel(Grid_Item, 5, i);
    // No item value to share the charges by: the rows stay as they were.
    if (p.isZero())
        return;

    int maior = -1;
    Money maiorValor;
    for (int i = 1; i < Grid_Item.RowCount(); ++i)
    {
        if (!itemLinha(Grid_Item, i))
            continue;
        const Money v = cel(Grid_Item, 5, i);
        // The strict comparison keeps the first of several rows with the same highest value.
        if (maior < 0 || v > maiorValor)
        {
            maior = i;
            maiorValor = v;
        }
        for (Encargo &e : encargos)
        {
            // Truncating never hands out more than the charge, for positive values. Freight of 10
            // over three rows of 100 gives 3.33 each, and the remaining 0.01 makes the first row
            // 3.34.
            const Money parte = trunca2(e.valor * v / p);
            Grid_Item.setCells(e.coluna, i, texto(parte));
            e.resto -= parte;
        }
    }
    for (const Encargo &e : encargos)
        if (!e.resto.isZero())
            Grid_Item.setCells(e.coluna, maior, texto(cel(Grid_Item, e.coluna, maior) + e.resto));

    for (int i = 1; i < Grid_Item.RowCount(); ++i)
    {
        if (!itemLinha(Grid_Item, i))
            continue;
        // Reads the grid afresh on each call, so a cell read after poe returns the new value.
        // Moving a read across a write changes the result.
        const auto c = [&](int col) { return cel(Grid_Item, col, i); };
        const auto poe = [&](int col, Money v) { Grid_Item.setCells(col, i, texto(v)); };
        // The net charge of the row, with the discount taken off. A value of 200 with 10 of
        // freight gives a new base of 210 and an index of 1.05.
        const Money outros = c(9) + c(12) + c(10) - c(11);
        const Money v = c(5);
        // A row without value has no index to scale its taxes by: it stays as it was.
        if (v.isZero())
            continue;
        const Money n = v + outros;
        const Money ind = n / v;

        const Money taxaIpi = c(55);
        if (!taxaIpi.isZero())
        {
            poe(54, n);
            poe(56, indice(n, taxaIpi));
        }
        else
        {
            Grid_Item.setCells(54, i, QStringLiteral("0"));
            poe(56, Money());
        }
        poe(42, n);
        poe(44, c(43).isZero() ? Money() : indice(n, c(43)));
        poe(46, n);
        poe(48, c(47).isZero() ? Money() : indice(n, c(47)));

        Money icms, fecp;
        // Only rows that already had ICMS are recalculated; the others keep a zero here to deduct
        // from the substitution below.
        if (c(13) > Money() && c(16) > Money())
        {
            const Money reducao = c(15);
            Money baseFecp = n;
            if (reducao > Money())
            {
                // A base of 210 with a reduction of 20 becomes 168, and at a rate of 20 the ICMS
                // is 33.60. The FCP then uses this reduced base as well.
                const Money base = arredonda2(n * (Money(1) - reducao / Money(100)));
                poe(13, base);
                poe(16, arredonda2(base * c(14) / Money(100)));
                baseFecp = base;
            }
            else
            {
                poe(13, n);
                poe(16, indice(n, c(14)));
            }
            icms = c(16);
            if (c(19) > Money())
            {
                poe(19, indice(baseFecp, c(18)));
                fecp = c(19);
            }
        }

        // Kept before column 21 is rewritten, since the case without a margin scales the old base
        // by the index.
        const Money baseStAntiga = c(21);
        if (baseStAntiga > Money())
        {
            if (c(25) > Money())
            {
                Money b = v + outros;
                if (c(23) > Money())
                    b = arredonda2(b * (Money(1) - c(23) / Money(100)));
                const Money margem = c(24);
                const Money baseSt = arredonda2(b * (Money(1) + margem / Money(100)));
                poe(21, baseSt);
                // A row with an ST value but no ST rate keeps its ST value.
                const Money taxaSt = c(22);
                if (taxaSt > Money())
                {
                    // The row's own ICMS is deducted from the substitution. A base of 200 with a
                    // margin of 40 becomes 280, and at a rate of 20 gives 56; less an ICMS of 40,
                    // 16 remains. A negative result is stored as zero.
                    const Money st = margem > Money()
                                         ? arredonda2(baseSt * taxaSt / Money(100)) - icms
                                         : arredonda2(arredonda2(baseStAntiga * ind) * taxaSt / Money(100)) - icms;
                    poe(25, st < Money() ? Money() : st);
                }
            }
            if (c(27) > Money())
            {
                const Money fst = arredonda2(baseStAntiga * c(26) / Money(100)) - fecp;
                poe(27, fst < Money() ? Money() : fst);
            }
        }
        if (c(17) > Money())
            CalcDesoneracao2(i, Grid_Item);
    }
}

// Rewrites the relief in column 17 from the row's current values. CST 30 and 70 use the
// substitution columns and CST 20 the own ICMS columns; lNovoValor has no effect.
void TBaseNFe::CalcDesoneracao2(int I, StringGrid &Grid_Item, Money lNovoValor)
{
    Q_UNUSED(lNovoValor);
    const auto c = [&](int col) { return cel(Grid_Item, col, I); };
    const QString cst = Grid_Item.Cells(7, I).trimmed();
    Money d;
    if (cst == u"70" || cst == u"30")
        d = contas::desoneracao(c(21), c(23), c(22));
    else if (cst == u"20")
        d = contas::desoneracao(c(13), c(15), c(14));
    // A relief that comes to zero is stored as 0.01, which is what CST 41, 50 and 90 receive, as
    // no formula applies to them. A CST outside the list is then reset to 0.
    Grid_Item.setCells(17, I, texto(d.isZero() ? Money::fromRaw(100) : d));
    static const QStringList comDesoneracao = {QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("40"),
                                               QStringLiteral("41"), QStringLiteral("50"), QStringLiteral("70"),
                                               QStringLiteral("90")};
    if (!comDesoneracao.contains(cst))
        Grid_Item.setCells(17, I, QStringLiteral("0"));
    if (cst == u"40")
    {
        // CST 40 replaces the value set above with a quarter of the ICMS base: a base of 80 gives
        // 20. The minimum of 0.01 applies here too.
        const Money d40 = contas::meioAcima2(c(13) * Money::fromRaw(2500));
        Grid_Item.setCells(17, I, texto(d40.isZero() ? Money::fromRaw(100) : d40));
    }
}
