/*
 * Turns the tax codes of a supplier's outgoing item into those the buying store declares on entry,
 * and clears the amounts the new code does not carry. Muda_Cst settles the ICMS code and the CFOP,
 * Muda_Cst_Pis the PIS and Cofins codes, and both change the item in place. GemeoSped selects the
 * rule where the two files differ. The steps build on each other's results, so their order
 * matters.
 */
#include "sped/execucao/comum/ConversaoCst.h"

#include "sped/execucao/comum/LeituraNotas.h"
#include "sped/txt/SpedFields.h"

namespace sped::geracao
{
namespace
{
// Compares as text with both ends included, which matches numeric order only for codes of equal
// length.
bool entre(QStringView t, QStringView de, QStringView ate) { return t >= de && t <= ate; }

void limpaIcms(TReg_C170 &i)
{
    i.VL_BC_ICMS = i.ALIQ_ICMS = i.VL_ICMS = i.VL_BC_ICMS_ST = i.ALIQ_ST = i.VL_ICMS_ST = i.FECP = i.VL_RED_BC =
        Money();
}

void limpaPis(TReg_C170 &i)
{
    i.VL_BC_PIS = i.ALIQ_PIS_PERC = i.VL_PIS = i.VL_BC_COFINS = i.ALIQ_COFINS_PERC = i.VL_COFINS = Money();
}

// An empty text gives a null QChar, which equals no digit, so callers need no test of their own.
QChar primeiro(const QString &t) { return t.isEmpty() ? QChar() : t.at(0); }

// The credit a Simples supplier's CSOSN allows, as a CST.
QString cstDoCsosn(const QString &csosn)
{
    if (csosn == u"101")
        return QStringLiteral("00");
    if (umDe(csosn, {u"102", u"300", u"400"}))
        return QStringLiteral("41");
    if (csosn == u"103")
        return QStringLiteral("40");
    if (umDe(csosn, {u"201", u"202", u"500"}))
        return QStringLiteral("60");
    if (csosn == u"203")
        return QStringLiteral("30");
    if (csosn == u"900")
        return QStringLiteral("90");
    // A code outside the table passes through unchanged.
    return csosn;
}

Money cortaDois(Money v) { return corta(v, 2); }
} // namespace

// PIS and Cofins are tested separately, so one can lose its amounts while the other keeps them.
void semContribuicao(TReg_C170 &it)
{
    if (umDe(it.CST_PIS, {u"04", u"05", u"06", u"07", u"08", u"09"}))
    {
        it.VL_BC_PIS = it.ALIQ_PIS_PERC = it.VL_PIS = Money();
    }
    if (umDe(it.CST_COFINS, {u"04", u"05", u"06", u"07", u"08", u"09"}))
    {
        it.VL_BC_COFINS = it.ALIQ_COFINS_PERC = it.VL_COFINS = Money();
    }
}

// True for 5202 or 6411, false for 1202. The endings repeat those in the SqlDevolucoes statement,
// and both lists have to change together.
bool devolucaoDeCompra(const QString &cfop)
{
    const QChar d = primeiro(cfop);
    if (cfop.size() != 4 || (d != u'5' && d != u'6' && d != u'7'))
        return false;
    const QString c3 = cfop.mid(1);
    return umDe(c3, {u"201", u"202", u"208", u"209", u"210", u"410", u"411", u"412", u"413", u"503", u"553", u"556",
                     u"660", u"661", u"662"});
}

// The amounts are saved before limpaPis zeroes them. A second call on the same item would
// overwrite the saved amounts with zero.
void devolucaoSemContribuicao(TReg_C170 &it)
{
    it.CST_PIS = it.CST_COFINS = QStringLiteral("49");
    it.DEVOLUCAO = true;
    it.PIS_DEVOLVIDO = it.VL_PIS;
    it.COFINS_DEVOLVIDO = it.VL_COFINS;
    limpaPis(it);
}

// Accepts surrounding spaces, so " 12 " gives 12; an empty or non-numeric code throws
// CodigoInvalido.
int inteiroDoCodigo(const QString &codigo)
{
    // a code of plain digits, as nearly every one is, read at once
    if (const int digitos = sped::numeroDeDigitos(codigo); digitos >= 0)
        return digitos;
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    if (!ok || codigo.trimmed().isEmpty())
        throw CodigoInvalido(("'" + codigo + "' não é um número inteiro válido").toStdString());
    return n;
}

void Muda_Cst(GemeoSped gemeo, TReg_C170 &it, const QString &cCst, const QString &ccred_icms,
              const QString &lCstSaida)
{
    // A reference, not a copy: once CST_ICMS is assigned it shows the new code, so csosn is worked
    // out beforehand.
    const QString &cst = it.CST_ICMS;
    const bool csosn = entre(cst, u"101", u"103") || entre(cst, u"201", u"203") ||
                       umDe(cst, {u"300", u"400", u"500", u"900"});
    if (csosn)
    {
        // CSOSN 102 with CFOP 6102 becomes CST 41 without ICMS amounts and CFOP 2102; CSOSN 500
        // with 5405 becomes 60 and 1403.
        it.CST_ICMS = cstDoCsosn(cst);
        if (it.CST_ICMS != u"00")
            limpaIcms(it);
        const QChar d = primeiro(it.CFOP);
        const bool interestadual = d == u'2' || d == u'6';
        if (umDe(it.CST_ICMS, {u"00", u"40", u"41"}))
            it.CFOP = interestadual ? QStringLiteral("2102") : QStringLiteral("1102");
        else if (interestadual)
            it.CFOP = QStringLiteral("2403");
        else if (d == u'5')
            it.CFOP = QStringLiteral("1403");
        // The rules below are for regular CST codes and do not apply to a converted CSOSN.
        return;
    }
    // Done first because the later tests look for the entry digits 1 and 2: 5102 is 1102 from here
    // on.
    if (primeiro(it.CFOP) == u'5')
        it.CFOP[0] = u'1';
    else if (primeiro(it.CFOP) == u'6')
        it.CFOP[0] = u'2';
    // 5405 arrives as 1405 and leaves as 1403. For the contributions file 10, 30 and 70 survive
    // this step, and the next one turns 10 and 30 into 60.
    if (QStringView(it.CFOP).mid(1, 3) == u"405")
    {
        if (gemeo == GemeoSped::Fiscal || !umDe(it.CST_ICMS, {u"10", u"30", u"70"}))
            it.CST_ICMS = QStringLiteral("60");
        if (primeiro(it.CFOP) == u'1')
            it.CFOP = QStringLiteral("1403");
        else if (primeiro(it.CFOP) == u'2')
            it.CFOP = QStringLiteral("2403");
    }
    if (umDe(it.CST_ICMS, {u"10", u"30", u"60", u"70", u"90"}))
    {
        if (it.CST_ICMS != u"70")
            it.CST_ICMS = QStringLiteral("60");
        limpaIcms(it);
    }
    // A CFOP whose second digit is 4 keeps its code even when no credit is allowed.
    if ((ccred_icms == u"0" || cCst == u"40") && QStringView(it.CFOP).mid(1, 1) != u"4")
    {
        it.CST_ICMS = QStringLiteral("40");
        limpaIcms(it);
    }
    // This overrides the CFOP chosen above, even 1403, and whatever does not start with 1 becomes
    // 2102.
    if (cCst == u"20")
    {
        it.VL_BC_ICMS_ST = it.ALIQ_ST = it.VL_ICMS_ST = Money();
        it.CFOP = primeiro(it.CFOP) == u'1' ? QStringLiteral("1102") : QStringLiteral("2102");
    }
    if (cCst == u"41")
    {
        limpaIcms(it);
        it.CFOP = primeiro(it.CFOP) == u'1' ? QStringLiteral("1102") : QStringLiteral("2102");
    }
    // Credit stays only if the product's outgoing code is 00 or 20; the substitution amounts are
    // left alone.
    if (!umDe(lCstSaida, {u"00", u"20"}) && !it.VL_ICMS.isZero())
        it.VL_BC_ICMS = it.ALIQ_ICMS = it.VL_ICMS = it.FECP = it.VL_RED_BC = Money();
    // the EFD ICMS/IPI file knows no reduced-base substitution on entry
    if (gemeo == GemeoSped::Fiscal && it.CST_ICMS == u"70")
        it.CST_ICMS = QStringLiteral("60");
}

// pTem_Cred_Pis goes in and out: the steps may change it to N or S, and the caller sees the
// result.
void Muda_Cst_Pis(GemeoSped gemeo, TReg_C170 &it, const QString &lCst, QString &pTem_Cred_Pis,
                  const ContextoPis &ctx)
{
    int produto = inteiroDoCodigo(lCst);
    // A product code outside 1 to 49 counts as 8; an empty one has already thrown.
    if (produto < 1 || produto > 49)
        produto = 8;
    // The supplier charged but the product's own code is above 3: with product 06 and item 01 the
    // credit is refused and the code becomes 73.
    if (produto > 3 && it.CST_PIS < u"04")
        pTem_Cred_Pis = QStringLiteral("N");
    // Returns with 70 and no amounts, though pTem_Cred_Pis may already have changed.
    if (ctx.p_Regime < 3)
    {
        it.CST_PIS = it.CST_COFINS = QStringLiteral("70");
        limpaPis(it);
        return;
    }
    // These utility and communication bills always take credit on the full item value, overriding
    // a refusal above: 250.50 at 1.65% gives 4.13325, cut to 4.13.
    if (gemeo == GemeoSped::Contribuicoes && umDe(ctx.cod_mod, {u"06", u"28", u"29", u"21", u"22"}))
    {
        produto = 1;
        pTem_Cred_Pis = QStringLiteral("S");
        it.CST_PIS = it.CST_COFINS = QStringLiteral("50");
        it.VL_BC_PIS = it.VL_BC_COFINS = it.VL_ITEM;
        it.ALIQ_PIS_PERC = ctx.p_Pis;
        it.ALIQ_COFINS_PERC = ctx.p_Cofins;
        it.VL_PIS = cortaDois(it.VL_ITEM * ctx.p_Pis / Money(100));
        it.VL_COFINS = cortaDois(it.VL_ITEM * ctx.p_Cofins / Money(100));
    }
    if (pTem_Cred_Pis == u"N")
    {
        it.CST_PIS = produto == 6 ? QStringLiteral("73") : QStringLiteral("74");
        limpaPis(it);
    }
    QString codigo = it.CST_PIS;
    // Checked for both files, so a code that is not a number throws even where only the text is
    // compared.
    const int atual = inteiroDoCodigo(codigo);
    // Indexed by outgoing code minus one: 01 gives 50, 05 gives 75, 09 gives 72.
    static const QString entrada[] = {QStringLiteral("50"), QStringLiteral("50"), QStringLiteral("50"),
                                      QStringLiteral("73"), QStringLiteral("75"), QStringLiteral("73"),
                                      QStringLiteral("71"), QStringLiteral("74"), QStringLiteral("72")};
    if (gemeo == GemeoSped::Fiscal)
    {
        if (atual >= 1 && atual <= 9)
            codigo = entrada[atual - 1];
    }
    else
    {
        static constexpr QStringView saida[] = {u"01", u"02", u"03", u"04", u"05", u"06", u"07", u"08", u"09"};
        for (int i = 0; i < 9; ++i)
            if (codigo == saida[i])
            {
                // Code 02 becomes 56 here, while the fiscal file takes 50 from the table.
                codigo = i == 1 ? QStringLiteral("56") : entrada[i];
                break;
            }
        // Must precede the next test, which would turn 49 into 74, as it does for the fiscal file.
        if (codigo == u"49")
            codigo = QStringLiteral("50");
    }
    if (codigo < u"50")
    {
        codigo = QStringLiteral("74");
        limpaPis(it);
    }
    // an acquisition without credit (70 to 75) carries no base, rate or value in the EFD-Contribuições file
    if (gemeo == GemeoSped::Contribuicoes && codigo >= u"70" && codigo <= u"75")
        limpaPis(it);
    // Cofins takes the code derived from PIS; its own incoming code is never consulted.
    it.CST_PIS = it.CST_COFINS = codigo;
}
} // namespace sped::geracao
