// One note item per filled grid row: product, approximate taxes, benefit code, ICMS, PIS, COFINS, IPI and IBS/CBS.

#include "core/FuncoesGerais.h"
#include "nfe/DOVaDFe.Conversao.h"
#include "invoicing/issuing/Base_NFe.h"
#include "invoicing/issuing/ValoresGrade.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/pcnConversaoNFe.h"
#include "platform/sys/RoundABNT.h"
#include "platform/ui/StringGrid.h"

#include <algorithm>
#include <stdexcept>

using namespace DOVaDFe::Conversao;
using namespace pcnConversaoNFe;

namespace
{
// Turns each filled row of the item grid into one item of the note, reading cells by fixed column
// numbers and building the groups in a fixed sequence. A per-row record carries the situation
// code, rates and relief from step to step, and some steps change it for those that follow. The
// product comes first because its value feeds the approximate taxes, the effective ICMS and the
// IBS/CBS base. IBS/CBS comes last because it subtracts the PIS, COFINS, ICMS and FCP already
// settled. Along the way the steps add to running totals held by the window, and an unknown base
// mode or a zero quantity stops the build with an exception.
Money percentual(Money base, Money taxa)
{
    return base * taxa / Money(100);
}

// Converts the code of the ICMS base mode and throws when the conversion does not accept it, so a
// wrong cell stops the note instead of going out as some default mode.
TpcnDeterminacaoBaseIcms modBCDe(const QString &s)
{
    bool ok = false;
    const auto v = StrTomodBC(ok, s);
    if (!ok)
        throw std::runtime_error(QStringLiteral("Modalidade da base do ICMS inválida: %1").arg(s).toStdString());
    return v;
}

TpcnDeterminacaoBaseIcmsST modBCSTDe(const QString &s)
{
    bool ok = false;
    const auto v = StrTomodBCST(ok, s);
    if (!ok)
        throw std::runtime_error(QStringLiteral("Modalidade da base do ICMS ST inválida: %1").arg(s).toStdString());
    return v;
}

// Any code outside the accepted list, a blank one included, is sent as 99, so this conversion
// never throws, unlike the two above.
TpcnCstIpi cstIpiDe(const QString &s)
{
    static const QStringList aceitos = {QStringLiteral("50"), QStringLiteral("51"), QStringLiteral("52"),
                                        QStringLiteral("53"), QStringLiteral("54"), QStringLiteral("55"),
                                        QStringLiteral("99")};
    bool ok = false;
    return StrToCSTIPI(ok, aceitos.contains(s) ? s : QStringLiteral("99"));
}

// Pads with spaces on the right up to 10 characters; a longer text is kept whole, not cut.
QString preenche10(const QString &s)
{
    return s.leftJustified(10, u' ');
}
} // namespace

// Rows start at 1, and a row whose column 0 is blank is skipped without using up a number: with
// rows 1 and 3 filled and row 2 blank, the items are numbered 1 and 2.
void TBaseNFe::montaItens(TNFe &nfe, const StringGrid &grid)
{
    int nItem = 0;
    for (int linha = 1; linha < grid.RowCount(); ++linha)
    {
        if (grid.Cells(0, linha).trimmed().isEmpty())
            continue;
        ++nItem;
        montaItem(nfe, nfe.Det.New(), grid, linha, nItem);
    }
}

// Working data of one row, shared by the steps of montaItem. The default initialisers of the later
// members call c() and v(), which read grid and linha, so those two must stay declared ahead of
// them. It holds references to the grid and the note type, so it must not outlive either.
struct TBaseNFe::ItemGrade
{
    const StringGrid &grid;
    int linha;
    int nItem;
    const QString &tipo;
    bool simples;
    QString cCST = c(30).trimmed();
    Money reducao = v(15);
    Money desonerado = v(17);
    Money aliquota = v(14);
    Money fecp = v(18);
    // Drops the first digit of the CFOP so that rules match whatever its direction or destination:
    // "5202" and "6202" both give "202".
    QString wCfop = c(31).mid(1, 3);
    // the ICMS and FCP that stay in the IBS/CBS base
    Money icmsNaBase{};
    Money fcpNaBase{};

    QString c(int col) const { return grid.Cells(col, linha); }
    Money v(int col) const { return grade::valor(c(col)); }
};

// The order matters. montaBeneficio needs the product value and may then zero it, montaIcmsCst may
// replace the CST that montaIcmsValores tests, and montaIbsCbs subtracts what the ICMS and
// PIS/COFINS steps left behind.
void TBaseNFe::montaItem(TNFe &nfe, TDetCollectionItem &det, const StringGrid &grid, int linha, int nItem)
{
    Q_UNUSED(nfe);
    ItemGrade item{
        .grid = grid, .linha = linha, .nItem = nItem, .tipo = estado.tipo_nf, .simples = Public_Regime_Loja == u"1"};
    montaProduto(det, item);
    montaBeneficio(det, item);
    montaIcmsCst(det, item);
    montaIcmsValores(det, item);
    montaPisCofinsIpi(det, item);
    montaIbsCbs(det, item);
}

// The product, its quantities, unit prices and the charges on it.
void TBaseNFe::montaProduto(TDetCollectionItem &det, const ItemGrade &item)
{
    const auto c = [&item](int col) { return item.c(col); };
    const auto v = [&item](int col) { return item.v(col); };
    const QString &tipo = item.tipo;
    TProd &prod = det.Prod;
    prod.nItem = item.nItem;
    prod.cProd = c(0);
    prod.xProd = c(1);
    const QString ean = c(57);
    // A blank code, or a text that merely contains the marker, is normalised to exactly "SEM
    // GTIN"; the taxable code then repeats the same value.
    prod.cEAN = ean.trimmed().isEmpty() || ean.contains(QStringLiteral("SEM GTIN")) ? QStringLiteral("SEM GTIN") : ean;
    prod.cEANTrib = prod.cEAN;
    const Money unidades = v(4);
    // A fractional number of units means the product is sold by weight: 2.5 gives KG and 3 gives
    // UN. Type "D" ignores this and takes both units from the grid.
    const QString unidade = unidades.raw() % Money::Scale != 0 ? QStringLiteral("KG") : QStringLiteral("UN");
    prod.uCom = tipo == u"D" ? c(60) : unidade;
    prod.uTrib = tipo == u"D" ? c(61) : unidade;
    Public_uCom = prod.uCom;
    prod.NCM = c(28);
    prod.EXTIPI.clear();
    prod.CFOP = c(31);
    prod.CEST = c(38);
    prod.qCom = v(3);
    prod.qTrib = unidades;
    prod.vProd = v(5);
    // Must come before the division by the quantity just below.
    if (prod.qCom.isZero())
        throw std::runtime_error(QStringLiteral("Quantidade zero no item %1").arg(item.nItem).toStdString());
    const Money vUnCom = prod.vProd / prod.qCom;
    prod.vUnCom = vUnCom.toDouble();
    Public_vUnCom = grade::texto(vUnCom);
    // Type "E" derives the taxable unit price from the units, while the other types take it from
    // column 40. With a value of 120, a quantity of 2 and 24 units, vUnCom is 60 and vUnTrib is 5.
    if (tipo == u"E")
    {
        if (unidades.isZero())
            throw std::runtime_error(QStringLiteral("Quantidade zero no item %1").arg(item.nItem).toStdString());
        prod.vUnTrib = (prod.vProd / unidades).toDouble();
    }
    else
        prod.vUnTrib = v(40).toDouble();
    prod.vFrete = v(9);
    prod.vSeg = v(10);
    prod.vDesc = v(11);
    prod.vOutro = v(12);
}

// The approximate taxes of the transparency rule and the benefit code; an item of type "I" then carries no values.
void TBaseNFe::montaBeneficio(TDetCollectionItem &det, const ItemGrade &item)
{
    const auto c = [&item](int col) { return item.c(col); };
    const QString &tipo = item.tipo;
    const QString &cCST = item.cCST;
    const QString &wCfop = item.wCfop;
    const Money reducao = item.reducao;
    TProd &prod = det.Prod;

    // Approximate taxes of the transparency rule.
    Money estadual, federal;
    // Fills the two percentage rates from the NCM and the origin. With a product value of 200 and
    // a federal rate of 4.20, the federal part is 8.40.
    BuscaImposto(c(28), c(6), estadual, federal);
    const Money impostoFederal = RoundABNT(percentual(prod.vProd, federal), 2);
    const Money impostoEstadual = RoundABNT(percentual(prod.vProd, estadual), 2);
    // The totals add up the already rounded item amounts, so they agree with the sum of the values
    // sent in each vTotTrib.
    estado.TotalImpostoFederal += impostoFederal;
    estado.TotalImpostoEstadual += impostoEstadual;
    det.Imposto.vTotTrib = impostoFederal + impostoEstadual;

    // Benefit code.
    const QString beneficio = c(58).trimmed();
    // A code of three or more characters in the grid wins over the rules below; anything shorter
    // counts as missing.
    if (beneficio.size() >= 3)
        prod.cBenef = beneficio;
    else
    {
        if (!reducao.isZero() && (cCST == u"20" || cCST == u"70"))
            prod.cBenef = prod.xProd.contains(QStringLiteral("MASSA")) || prod.xProd.contains(QStringLiteral("BISC"))
                              ? QStringLiteral("RJ802266")
                              : QStringLiteral("RJ802164");
        if (cCST == u"40")
            prod.cBenef = prod.xProd.contains(QStringLiteral("MACA")) || prod.xProd.contains(QStringLiteral("PERA"))
                              ? QStringLiteral("RJ801137")
                              : QStringLiteral("RJ801016");
        // Has to stay after the test for CST 20 and 70, because a reduction of exactly 35 also
        // satisfies that one and this code must replace the one chosen there.
        if (reducao == Money(35) && cCST == u"20")
            prod.cBenef = QStringLiteral("RJ802328");
    }
    static const QStringList cstComBeneficio = {QStringLiteral("20"), QStringLiteral("40"), QStringLiteral("70")};
    static const QStringList cfopSemBeneficio = {QStringLiteral("949"), QStringLiteral("202"), QStringLiteral("208"),
                                                 QStringLiteral("209"), QStringLiteral("210")};
    // Applies to a code taken from the grid as well: outside CST 20, 40 and 70, for type "d", or
    // with one of these CFOP endings, the item carries no benefit code. Types are case-sensitive,
    // so "d" and "D" are different notes.
    if (!cstComBeneficio.contains(cCST) || tipo == u"d" || cfopSemBeneficio.contains(wCfop))
        prod.cBenef.clear();
    // Done only now, so the approximate taxes above are still worked out on the real value. The
    // later steps see a product value of zero; the quantities are kept.
    if (tipo == u"I")
    {
        prod.vUnCom = 0;
        prod.vUnTrib = 0;
        prod.vProd = Money();
    }
}

// The ICMS situation: the CST or CSOSN and the relief.
void TBaseNFe::montaIcmsCst(TDetCollectionItem &det, ItemGrade &item)
{
    const auto v = [&item](int col) { return item.v(col); };
    const QString &tipo = item.tipo;
    QString &cCST = item.cCST;
    Money &desonerado = item.desonerado;
    const Money reducao = item.reducao;
    const Money aliquota = item.aliquota;
    const bool simples = item.simples;
    TICMS &icms = det.Imposto.ICMS;
    if (tipo == u"D")
    {
        icms.motDesICMS = mdiOutros;
        icms.vICMSDeson = desonerado;
    }
    // Kept as a lambda because the two regimes run it at different moments; in both cases it must
    // see the CST as it came from the grid.
    const auto regrasDesoneracao = [&]
    {
        for (const char16_t *codigo : {u"20", u"70"})
            if (!reducao.isZero() && cCST == codigo)
            {
                icms.pRedBC = reducao;
                // Types other than "d" state the relief even when it is zero; type "d" states it
                // only when there is an amount, through the next test.
                if (tipo != u"d")
                {
                    icms.motDesICMS = mdiOutros;
                    icms.vICMSDeson = desonerado;
                }
                if (!desonerado.isZero())
                {
                    icms.motDesICMS = mdiOutros;
                    icms.vICMSDeson = desonerado;
                }
            }
        if (cCST == u"40")
        {
            if (tipo != u"D" && tipo != u"d")
            {
                icms.motDesICMS = mdiOutros;
                // CST 40 must show some relief, so a zero or negative amount becomes 0.01. The
                // change is made through a reference and so stays in the row record.
                if (desonerado <= Money())
                    desonerado = Money::fromRaw(100); // 0.01
                icms.vICMSDeson = desonerado;
            }
            if (!desonerado.isZero())
            {
                icms.motDesICMS = mdiOutros;
                icms.vICMSDeson = desonerado;
            }
        }
    };
    if (!simples)
    {
        icms.CST = StrToCSTICMS(cCST);
        regrasDesoneracao();
    }
    else
    {
        if (tipo == u"D")
        {
            // The relief rules run before the CST is overwritten, since they look for 20, 70 or 40
            // and would match nothing once it reads 900.
            regrasDesoneracao();
            cCST = QStringLiteral("900");
        }
        icms.CSOSN = StrToCSOSNIcms(cCST);
        // Only these CSOSN codes pass on a credit; its rate and value come from the same columns
        // as the ordinary ICMS.
        if (icms.CSOSN == csosn101 || icms.CSOSN == csosn201 || icms.CSOSN == csosn900)
        {
            icms.pCredSN = aliquota;
            icms.vCredICMSSN = v(16);
        }
    }
}

// The ICMS values: effective, own, deferred, FCP and substitution.
void TBaseNFe::montaIcmsValores(TDetCollectionItem &det, ItemGrade &item)
{
    const auto c = [&item](int col) { return item.c(col); };
    const auto v = [&item](int col) { return item.v(col); };
    const QString &tipo = item.tipo;
    const QString &cCST = item.cCST;
    const QString &wCfop = item.wCfop;
    const bool simples = item.simples;
    const Money aliquota = item.aliquota;
    Money &fecp = item.fecp;
    const TProd &prod = det.Prod;
    TICMS &icms = det.Imposto.ICMS;
    const Money reducaoEfetiva = v(68);
    const Money aliquotaEfetiva = v(67);

    // ICMS charged before by substitution: the effective values.
    if (cCST == u"60" || cCST == u"500")
    {
        // With a product value of 100, a reduction of 20 and a rate of 18, the effective base is
        // 80 and the effective ICMS 14.40.
        icms.vBCEfet = prod.vProd * (Money(1) - reducaoEfetiva / Money(100));
        icms.pRedBCEfet = reducaoEfetiva;
        icms.pICMSEfet = aliquotaEfetiva;
        icms.vICMSEfet = RoundABNT(percentual(icms.vBCEfet, icms.pICMSEfet), 2);
    }

    icms.orig = StrToOrig(c(6));
    const QString modBC = c(59).trimmed();
    icms.modBC = modBCDe(modBC.isEmpty() ? QStringLiteral("3") : modBC);
    QString modBCST = c(20).trimmed();
    if (modBCST.isEmpty())
        modBCST = QStringLiteral("4");
    // Overrides whatever mode the grid holds, so this test must follow the default for a blank
    // cell.
    if (wCfop == u"949")
        modBCST = QStringLiteral("3");
    icms.modBCST = modBCSTDe(modBCST);
    icms.vBC = v(13);
    icms.pICMS = aliquota > Money() ? aliquota : Money();
    icms.vICMS = v(16);
    // Deferral is worked out again here instead of trusting column 16. With a base of 1000, a rate
    // of 20 and 40 percent deferred, the operation's ICMS is 200, the deferred part 80 and the
    // amount due 120. When pDUF differs from the store's state, or for type "d", the grid value
    // stands.
    if (cCST == u"51")
    {
        if (tipo != u"d" && pDUF == estado.UF_Loja)
        {
            icms.pDif = v(62);
            icms.vICMSOp = TFuncGerais::Arredonda(percentual(icms.vBC, aliquota), 2);
            icms.vICMSDif = TFuncGerais::Arredonda(percentual(icms.vICMSOp, icms.pDif), 2);
            icms.vICMS = icms.vICMSOp - icms.vICMSDif;
        }
        icms.pICMS = aliquota;
    }
    // Clearing the FCP rate here sends CST 90 to the branch below that zeroes the FCP fields and
    // the item text.
    if (cCST == u"90")
        fecp = Money();
    if (aliquota > Money())
    {
        if (!fecp.isZero())
        {
            icms.vBCFCP = v(13);
            icms.pFCP = fecp;
            icms.vFCP = v(19);
            det.infAdProd = QStringLiteral("Fecp: Base ") + preenche10(grade::texto(icms.vBCFCP)) +
                            QStringLiteral(" Valor ") + preenche10(grade::texto(icms.vFCP)) + u' ' +
                            grade::texto(fecp) + u'%';
        }
        else
        {
            icms.vBCFCP = icms.pFCP = icms.vFCP = Money();
            det.infAdProd.clear();
        }
    }
    icms.pMVAST = v(24);
    icms.pRedBCST = v(23);
    icms.vBCST = v(21);
    icms.pICMSST = v(22);
    icms.vICMSST = v(25);
    icms.pFCPST = v(26);
    icms.vFCPST = v(27);
    if (!icms.vBCST.isZero())
        icms.vBCFCPST = icms.vBCST;

    static const QStringList semIcmsNaBase = {QStringLiteral("10"), QStringLiteral("30"), QStringLiteral("40"),
                                              QStringLiteral("60"), QStringLiteral("70"), QStringLiteral("90")};
    const bool foraDaBase = semIcmsNaBase.contains(cCST);
    // Taken after the deferral, so CST 51 contributes only the ICMS actually due, and before the
    // Simples Nacional block zeroes the fields. For the CSTs listed above nothing is set aside, so
    // montaIbsCbs subtracts neither ICMS nor FCP.
    item.icmsNaBase = foraDaBase ? Money() : icms.vICMS;
    item.fcpNaBase = foraDaBase ? Money() : icms.vFCP;

    // A Simples Nacional item carries own and substitution ICMS only under 900. The credit set in
    // montaIcmsCst and the effective values of CSOSN 500 are not touched here.
    if (simples && cCST != u"900")
    {
        icms.vBC = icms.pICMS = icms.vICMS = icms.vBCFCP = icms.pFCP = icms.vFCP = Money();
        icms.pMVAST = icms.pRedBCST = icms.vBCST = icms.pICMSST = icms.vICMSST = icms.pFCPST = icms.vFCPST = Money();
        det.infAdProd = QStringLiteral("Fecp: Produto sem Incidencia de FECP");
    }
}

// Copies PIS and COFINS ready-made from the grid; montaIbsCbs reads the two amounts back, so it
// has to run later.
void TBaseNFe::montaPisCofinsIpi(TDetCollectionItem &det, const ItemGrade &item)
{
    const auto c = [&item](int col) { return item.c(col); };
    const auto v = [&item](int col) { return item.v(col); };
    const QString &tipo = item.tipo;
    // PIS and COFINS.
    const QString cstPis = c(41).trimmed();
    // Gathers the numbers of the items under PIS CST 06 while the grid is walked.
    if (cstPis == u"06")
        m_itensLei224 << QString::number(item.nItem);
    TPIS &pis = det.Imposto.PIS;
    pis.CST = StrToCSTPIS(cstPis);
    pis.vBC = v(42);
    pis.pPIS = v(43);
    pis.vPIS = v(44);
    TCOFINS &cofins = det.Imposto.COFINS;
    cofins.CST = StrToCSTCOFINS(c(45).trimmed());
    cofins.vBC = v(46);
    cofins.pCOFINS = v(47);
    cofins.vCOFINS = v(48);

    // IPI: only a return to supplier gives back IPI; a sale's IPI is the item's own tax.
    const Money ipi = v(56);
    TIPI &grupoIpi = det.Imposto.IPI;
    // The amount in column 56 decides the case, not the rate. For type "D" the IPI goes to the
    // returned-tax fields and the window's total, and the IPI group is left alone; an item without
    // IPI gets CST 51 whatever the type.
    if (!ipi.isZero() && tipo != u"D")
    {
        grupoIpi.cEnq = QStringLiteral("999");
        grupoIpi.CST = cstIpiDe(c(53).trimmed());
        grupoIpi.vBC = v(54);
        grupoIpi.pIPI = v(55);
        grupoIpi.vIPI = ipi;
    }
    else if (!ipi.isZero())
    {
        det.pDevol = v(55);
        det.vIPIDevol = ipi;
        m_ipiDevolvido += ipi;
    }
    else
    {
        grupoIpi.cEnq = QStringLiteral("999");
        grupoIpi.CST = ipi51;
    }
}

void TBaseNFe::montaIbsCbs(TDetCollectionItem &det, const ItemGrade &item)
{
    const auto c = [&item](int col) { return item.c(col); };
    const auto v = [&item](int col) { return item.v(col); };
    const TProd &prod = det.Prod;
    const TPIS &pis = det.Imposto.PIS;
    const TCOFINS &cofins = det.Imposto.COFINS;
    // IBS and CBS of a store outside the Simples Nacional; an item without CST carries no group and adds nothing.
    const QString cstIbs = c(70).trimmed();
    if (item.simples || cstIbs.isEmpty())
        return;
    TIBSCBS &ibs = det.Imposto.IBSCBS;
    ibs.CST = StrToCSTIBSCBS(cstIbs);
    ibs.cClassTrib = c(71).trimmed();
    const bool comBase = cstIbs != u"000" && cstIbs < QStringLiteral("400");
    // A complementary-tax item carries no product value: its base would go below zero, which no tax has.
    const Money base =
        comBase ? std::max(Money(), RoundABNT(prod.vProd - pis.vPIS - cofins.vCOFINS - item.icmsNaBase - item.fcpNaBase, 2))
                : Money();
    TgIBSCBS &g = ibs.gIBSCBS;
    g.vBC = base.toDouble();
    m_baseIbsCbs += base;
    // The amounts use the effective rates in columns 80, 77 and 74, while the rates stated in the
    // groups below are those of columns 78, 75 and 72. A base of 200 at an effective 0.9 gives
    // 1.80.
    const Money vIBSUF = RoundABNT(percentual(base, v(80)), 2);
    const Money vIBSMun = RoundABNT(percentual(base, v(77)), 2);
    // Adds the two parts after they were rounded, so the item's IBS always equals the state and
    // municipal amounts shown beside it.
    const Money vIBS = RoundABNT(vIBSUF + vIBSMun, 2);
    const Money vCBS = RoundABNT(percentual(base, v(74)), 2);
    g.gIBSUF.pIBSUF = v(78).toDouble();
    g.gIBSUF.vIBSUF = vIBSUF.toDouble();
    g.gIBSMun.pIBSMun = v(75).toDouble();
    g.gIBSMun.vIBSMun = vIBSMun.toDouble();
    g.vIBS = vIBS.toDouble();
    g.gCBS.pCBS = v(72).toDouble();
    g.gCBS.vCBS = vCBS.toDouble();
    // The totals are kept in Money rather than summed from the double fields, which avoids binary
    // rounding drift over many items.
    m_vIBSUF += vIBSUF;
    m_vIBSMun += vIBSMun;
    m_vIBS += vIBS;
    m_vCBS += vCBS;
    if (comBase)
    {
        g.gIBSUF.gRed.pRedAliq = v(79).toDouble();
        g.gIBSUF.gRed.pAliqEfet = v(80).toDouble();
        g.gCBS.gRed.pRedAliq = v(73).toDouble();
        g.gCBS.gRed.pAliqEfet = v(74).toDouble();
        g.gIBSMun.gRed.pRedAliq = v(76).toDouble();
        g.gIBSMun.gRed.pAliqEfet = v(77).toDouble();
    }
}
