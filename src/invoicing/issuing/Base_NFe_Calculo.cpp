// The item's arithmetic: each step runs on Enter in the edit that feeds it and reads the others back from their
// edits, so the order the user walks the edits decides the result. Ends with the own-entry costs of the grid.

#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "invoicing/issuing/Base_NFe.h"
#include "invoicing/issuing/ContasItem.h"
#include "platform/ui/StringGrid.h"

#include <QComboBox>
#include <QLineEdit>

namespace
{
using contas::umDe;
using contas::meioAcima2;
using contas::num;
using contas::texto;
using contas::trunca2;

// Values live in the edits as text: every step writes through texto and the next one reads back
// through num, so a result carries only the precision that texto writes.
void poe(QLineEdit *e, Money v)
{
    e->setText(texto(v));
}

// The result is not rounded, so each caller picks trunca2 or meioAcima2 for its own tax. A base of
// 200 at 18 gives 36.
Money porCento(Money base, Money taxa)
{
    return base * taxa / Money(100);
}
} // namespace

// Enter in one edit runs one step, and a step does not start those that depend on it. New freight,
// for instance, rewrites the ICMS base, but edt_VlIcms waits for Enter in edt_PerIcms. An edit not
// listed here does nothing.
void TBaseNFe::passoDecimal(QObject *Sender)
{
    if (Sender == edt_VlFrete || Sender == edt_VlSeguro || Sender == edt_VlDesconto || Sender == edt_VlOutros)
        passoEncargos();
    else if (Sender == edt_BaseIPI || Sender == edt_pIPI)
        passoIpi();
    else if (Sender == edt_Mva)
        passoMargem();
    else if (Sender == edt_Bicms || Sender == edt_PerIcms)
        passoIcms(Sender);
    else if (Sender == edt_RedBc)
        passoReducao();
    else if (Sender == edt_FecpIcms)
        passoFecp();
    else if (Sender == edt_PerFecpSt)
        passoFecpSt();
}

// Two Enters are needed: the quantity only gives the units, and another edit then gives the total.
// With 3 packs of 12 the units are 36, and at 2.50 each the total is 90.00.
void TBaseNFe::passoQuantidade(QObject *Sender)
{
    if (Sender == edt_Qtde)
    {
        poe(edt_QtdUnid, num(edt_Qtde) * num(edt_QtdEmb));
        return;
    }
    const Money total = meioAcima2(num(edt_QtdUnid) * num(edt_CustUnit));
    // With these CSTs the ICMS base already in the edit is left alone.
    if (!umDe(edt_Cst->text().trimmed(), {"40", "41", "60", "90"}))
        poe(edt_Bicms, total);
    poe(edt_TotItem, total);
    // The net value restarts from the bare total, so passoEncargos has to run again after a
    // quantity or price change to bring the charges back in.
    poe(edt_VlItemLiq, total);
}

void TBaseNFe::passoEncargos()
{
    // A return takes the ICMS base as typed and ignores the charges. Any other note builds it: 100
    // total, 10 freight, 2 insurance, 5 discount and 1 other give 108.
    const Money base = estado.tipo_nf == u"D" ? num(edt_Bicms)
                                               : num(edt_TotItem) + num(edt_VlFrete) + num(edt_VlSeguro) -
                                                     num(edt_VlDesconto) + num(edt_VlOutros);
    for (QLineEdit *e : {edt_Bicms, edt_BaseIPI, edt_VlItemLiq})
        poe(e, base);
    // For these CSTs the ST base starts equal to the item base, before reduction and margin;
    // passoMargem on a return reads it from here.
    if (umDe(edt_Cst->text().trimmed(), {"10", "30", "70", "90"}))
        poe(edt_VlBcSt, base);
}

void TBaseNFe::passoIpi()
{
    const QString cst = edt_CstIPI->text().trimmed();
    // Only IPI CST 50 and 99 carry amounts, so any other code zeroes the base, the rate and the
    // value together.
    if (cst != u"50" && cst != u"99")
    {
        for (QLineEdit *e : {edt_BaseIPI, edt_pIPI, edt_VlIPI})
            e->setText(QStringLiteral("0"));
        return;
    }
    poe(edt_VlIPI, meioAcima2(porCento(num(edt_BaseIPI), num(edt_pIPI))));
}

// The ST is the tax on the increased base less the item's own ICMS, so passoIcms must have filled
// edt_VlIcms first. An item of 1000 with ICMS 180, margin 40 and ST rate 18 has a base of 1400 and
// an ST of 252 - 180 = 72.
void TBaseNFe::passoMargem()
{
    const Money icms = num(edt_VlIcms);
    if (icms.isZero())
    {
        // With no own ICMS a typed margin is warned about and the ST fields are reset; a zero
        // margin leaves quietly.
        if (!num(edt_Mva).isZero())
        {
            Mensagem(QStringLiteral("ATENÇÃO: Campos válidos apenas p/CST 10,30,70 ou 90"),
                     QStringLiteral("Emissão NFe Campos ST"));
            ZeraSt();
        }
        return;
    }
    Money b = estado.tipo_nf == u"D" ? num(edt_VlBcSt) : num(edt_VlItemLiq);
    const Money reducao = num(edt_RedSt);
    // The reduction comes before the margin: 10 percent off 1000 leaves 900 for the margin to
    // raise.
    if (!reducao.isZero())
        b = meioAcima2(b * (Money(1) - reducao / Money(100)));
    // The margin counts only in base mode 4; in another mode the ST base is written as zero.
    const Money baseSt =
        edt_ModBcSt->text().trimmed() == u"4" ? meioAcima2(b * (Money(1) + num(edt_Mva) / Money(100))) : Money();
    poe(edt_VlBcSt, baseSt);
    Money st = meioAcima2(porCento(baseSt, num(edt_PerSt))) - icms;
    // Own ICMS above the tax on the ST base would give a negative ST, so it stops at zero.
    if (st < Money())
        st = Money();
    poe(edt_VlSt, st);
}

// Enter in the base or in the rate runs the CST checks, but only the rate edit goes on to compute
// the tax.
void TBaseNFe::passoIcms(QObject *Sender)
{
    const QString cst = edt_Cst->text().trimmed();
    if (umDe(cst, {"40", "41", "60", "400", "102", "103", "300"}) &&
        (num(edt_Bicms) > Money() || num(edt_VlIcms) > Money()))
    {
        Mensagem(QStringLiteral("Cst 40 41 60 não Possuem Valores de ICMS"), QStringLiteral("CST Icms"));
        ZeraSt();
        ZeraIcms();
        return;
    }
    // Reached only when neither the base nor the tax is positive, since the check above returns
    // first. These codes also fix the PIS/COFINS choice and the IPI CST.
    if (umDe(cst, {"400", "102", "103", "300"}))
    {
        ZeraSt();
        ZeraIcms();
        // The entry is picked by position, so changing the order of the combo's items changes the
        // code selected here and in edt_CstKeyPress.
        cb_CstPisCof->setCurrentIndex(8);
        edt_CstIPI->setText(QStringLiteral("53"));
        for (QLineEdit *e : {edt_BaseIPI, edt_pIPI, edt_VlIPI})
            e->clear();
        return;
    }
    if (Sender != edt_PerIcms)
        return;
    const Money aliquota = num(edt_PerIcms);
    poe(edt_VlIcms, trunca2(porCento(num(edt_Bicms), aliquota)));
    // The rate is only warned about; the value computed from it stays.
    if (interestadual() && aliquota > Money(12))
        Mensagem(QStringLiteral("Cuidado: Alíquta interestadual"), QStringLiteral("Alíquota ICMS"));
}

// The reduced base is taken from the net value, not from edt_Bicms, so pressing Enter twice does
// not reduce twice. A net value of 1000 reduced by 10 at a rate of 18 gives a base of 900 and an
// ICMS of 162.
void TBaseNFe::passoReducao()
{
    const QString cst = edt_Cst->text().trimmed();
    const Money v = num(edt_VlItemLiq);
    const Money reducao = num(edt_RedBc);
    const Money aliquota = num(edt_PerIcms);
    // A relief that comes out as zero is replaced by a fixed minimum, so these CSTs do not leave
    // the edit at zero.
    const auto desonerado = [this](Money d) { poe(edt_VlDeson, d.isZero() ? Money::fromRaw(100) : d); };
    if (cst == u"20")
        desonerado(contas::desoneracao(v, reducao, aliquota));
    if (cst == u"40")
        desonerado(meioAcima2(v * Money::fromRaw(2500)));
    if (!reducao.isZero())
    {
        if (umDe(cst, {"40", "41", "60", "00"}))
        {
            Mensagem(QStringLiteral("Cst 40 41 60 00 não Possuem Valores de Redução de ICMS"), QStringLiteral("CST Icms"));
            edt_RedBc->setText(QStringLiteral("0"));
            ZeraSt();
            ZeraIcms();
            return;
        }
        if (umDe(cst, {"20", "10", "30", "70", "90"}))
        {
            const Money base = v - trunca2(porCento(v, reducao));
            poe(edt_Bicms, base);
            poe(edt_VlIcms, trunca2(porCento(base, aliquota)));
        }
    }
    if (!(num(edt_Bicms) > Money()))
        edt_VlIcms->setText(QStringLiteral("0"));
    if (umDe(cst, {"20", "40", "60"}))
        edt_CstIPI->setFocus();
}

void TBaseNFe::passoFecp()
{
    const QString cst = edt_Cst->text().trimmed();
    if (!umDe(cst, {"10", "30", "70", "90"}))
    {
        ZeraSt();
        // A CST 00 item keeps its FECP and goes on to its value.
        if (cst != u"00")
        {
            edt_FecpIcms->clear();
            return;
        }
    }
    // FECP falls on the ICMS base, so the base must be final by now: 1000 at 2 gives 20.
    const Money taxa = num(edt_FecpIcms);
    const Money valor = taxa > Money() ? trunca2(porCento(num(edt_Bicms), taxa)) : Money();
    poe(edt_ValFecpIcms, valor);
    if (interestadual() && valor > Money())
        Mensagem(QStringLiteral("Cuidado: Operação Interestadual"), QStringLiteral("Alíquota Fecp"));
    if (cst == u"00")
        edt_CstIPI->setFocus();
}

// The own FECP is deducted from the FECP on the ST base, so passoMargem and passoFecp come first.
// An ST base of 1400 at 2 gives 28, less 20 of own FECP leaves 8; a negative difference becomes
// zero.
void TBaseNFe::passoFecpSt()
{
    const Money taxa = num(edt_PerFecpSt);
    Money valor = taxa > Money() ? meioAcima2(porCento(num(edt_VlBcSt), taxa)) : Money();
    valor -= num(edt_ValFecpIcms);
    poe(edt_ValFecpSt, valor > Money() ? valor : Money());
}

// Recomputes relief, base, ICMS and FECP in one pass from what the edits hold, whatever order the
// user filled them in.
void TBaseNFe::CalcDesoneracao()
{
    const QString cst = edt_Cst->text().trimmed();
    const Money v = num(edt_VlItemLiq);
    Money d;
    if (cst == u"70" || cst == u"30")
        d = contas::desoneracao(num(edt_VlBcSt), num(edt_RedSt), num(edt_PerSt));
    else if (cst == u"20")
        d = contas::desoneracao(v, num(edt_RedBc), num(edt_PerIcms));
    if (umDe(cst, {"20", "70", "30"}))
        poe(edt_VlDeson, d.isZero() ? Money::fromRaw(100) : d);
    // Codes 41, 50 and 90 are spared here but computed nowhere in this method, so their relief
    // stays as typed.
    if (!umDe(cst, {"20", "30", "40", "41", "50", "70", "90"}))
        edt_VlDeson->setText(QStringLiteral("0"));
    if (cst == u"40")
    {
        const Money d40 = meioAcima2(v * Money::fromRaw(2500));
        poe(edt_VlDeson, d40.isZero() ? Money::fromRaw(100) : d40);
    }
    const Money aliquota = num(edt_PerIcms);
    // CST 90 is recalculated only when it already has a base; without one it stays untaxed.
    if (umDe(cst, {"20", "10", "30", "70"}) || (cst == u"90" && !num(edt_Bicms).isZero()))
    {
        const Money base = meioAcima2(v - trunca2(porCento(v, num(edt_RedBc))));
        poe(edt_Bicms, base);
        poe(edt_VlIcms, trunca2(porCento(base, aliquota)));
    }
    const Money taxaFecp = num(edt_FecpIcms);
    poe(edt_ValFecpIcms, cst != u"60" && taxaFecp > Money() ? trunca2(porCento(num(edt_Bicms), taxaFecp)) : Money());
    if (cst == u"00")
    {
        poe(edt_Bicms, v);
        poe(edt_VlIcms, trunca2(porCento(v, aliquota)));
    }
    if (!(num(edt_Bicms) > Money()))
        edt_VlIcms->setText(QStringLiteral("0"));
}

// Row 0 holds the headings, so items start at 1. Rows whose PIS CST has fewer than two characters
// are skipped, and the results go back into columns 49, 50 and 52.
void TBaseNFe::CalculaImpostos(StringGrid &Grid_Item)
{
    for (int i = 1; i < Grid_Item.RowCount(); ++i)
    {
        const auto c = [&](int col) { return Grid_Item.Cells(col, i); };
        const auto v = [&](int col) { return TFuncGerais::moneyOf(c(col)); };
        const QString cstPis = c(39);
        if (cstPis.size() <= 1)
            continue;
        Money taxaPis, taxaCofins;
        // Compared as text, which works while the codes are two digits with a leading zero. From
        // 04 up, or in regime 1, both rates stay zero.
        if (cstPis >= u"04" || Public_Regime_Loja == u"1")
            ;
        else if (Public_Regime_Loja == u"2")
        {
            taxaPis = configuracao().pisPresumido;
            taxaCofins = configuracao().cofPresumido;
        }
        else
        {
            taxaPis = configuracao().pisReal;
            taxaCofins = configuracao().cofReal;
        }
        const Money unidades = v(4);
        // The item check refuses rows without units; one that got here anyway is left as it was.
        if (unidades.isZero())
            continue;
        const QString credito = c(37) == u"Crédito ICMS" ? QStringLiteral("S") : QStringLiteral("N");
        Money crIcms, dbIcms, crPis, dbPis;
        // the supplier of an own entry is the note's own destination, not the last XML another window read
        TFuncGerais::CalcImpostos(Public_cUF_Dest, Public_UF_Loja, Public_Regime_Loja, credito, c(30), cstPis, v(5),
                                  v(15), v(36), v(35), taxaPis, taxaCofins, v(44), v(48), c(7), c(8), v(13), v(15),
                                  v(14), v(35), unidades, v(40), v(16), crIcms, dbIcms, crPis, dbPis);
        // These columns hold amounts for the whole row, so they are divided by the units before
        // joining the unit cost.
        Money adicional = v(25) + v(27) + v(56);
        if (adicional > Money())
            adicional = adicional / unidades;
        // All three costs are per unit. A row of 1000 with 10 units and 100 of charges costs 110;
        // with credits of 18 ICMS and 1.65 PIS the fiscal cost is 80.35, and with debits of 25 and
        // 2 the tax cost is 117.35.
        const Money unitario = v(5) / unidades;
        const Money fiscal = unitario - crPis - crIcms;
        const Money custo = unitario + adicional;
        const Money tributario = dbPis - crPis + custo + (dbIcms - crIcms);
        Grid_Item.setCells(49, i, texto(custo));
        Grid_Item.setCells(50, i, texto(fiscal));
        Grid_Item.setCells(52, i, texto(tributario));
    }
}
