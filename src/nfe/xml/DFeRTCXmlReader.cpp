/*
 * Copies the IBS, CBS and IS tax groups of a fiscal document from XML nodes into plain data
 * objects. Readers for outer groups fetch child nodes by tag and hand each one, with the matching
 * member of the target, to the reader for that group, so control follows the nesting of the XML. A
 * reader given an empty node returns at once and leaves its target untouched, which is how absent
 * groups are handled; callers therefore pass children on without testing them. Amounts, rates and
 * totals are taken as written, with no arithmetic or cross-checking. No state is kept here between
 * calls, so whatever a target held before stays wherever nothing is read over it.
 */
#include "nfe/xml/DFeRTCXmlReader.h"

#include <algorithm>

using namespace DOVaDFe::Conversao;
using dovaxml::LerFlutuante;
using dovaxml::LerInteiro;
using dovaxml::LerTexto;

namespace
{
// competApur is a year and month; its first day is the date.
QDateTime competenciaDFeRTCXmlReader(const TDOVaXmlNode &node)
{
    // A date conversion needs a day, so one is appended: "2026-03" becomes "2026-03-01", which is
    // converted as a date and then widened to a QDateTime. Code that uses the result should look
    // only at its year and month.
    return dovaxml::ConteudoTipado(LerTexto(node, "competApur") + QStringLiteral("-01"), tcDat).toDateTime();
}
} // namespace

// Reads the government purchase group together with its list of earlier documents. When the node
// is empty the return comes before the list is cleared, so old references survive in that case.
void TDFeRTCXmlReader::Ler_gCompraGov(const TDOVaXmlNode &ANode, TgCompraGov &gCompraGov)
{
    if (!ANode)
        return;
    gCompraGov.tpEnteGov = StrTotpEnteGov(LerTexto(ANode, "tpEnteGov"));
    gCompraGov.pRedutor = LerFlutuante(ANode, "pRedutor");
    gCompraGov.tpOperGov = StrTotpOperGov(LerTexto(ANode, "tpOperGov"));
    // Emptying the list first makes a second read into the same object replace the references
    // instead of adding to them.
    gCompraGov.refDFeAnt.Clear();
    // One entry is made for each refDFeAnt element; the key is the content of the element itself,
    // not of a child tag.
    for (const TDOVaXmlNode &ref : ANode.children("refDFeAnt"))
        gCompraGov.refDFeAnt.New().refDFeChave = ObterConteudoTag(ref, tcStr).toString();
}

// Takes the same tags as Ler_gCompraGov but fills a different type, in which the list is refDFe
// and the field of each entry is refDFeAnt. A change to the tags of one reader usually has to be
// made in the other too.
void TDFeRTCXmlReader::Ler_gCompraGovReduzido(const TDOVaXmlNode &ANode, TgCompraGovReduzido &gCompraGovReduzido)
{
    if (!ANode)
        return;
    gCompraGovReduzido.tpEnteGov = StrTotpEnteGov(LerTexto(ANode, "tpEnteGov"));
    gCompraGovReduzido.pRedutor = LerFlutuante(ANode, "pRedutor");
    gCompraGovReduzido.tpOperGov = StrTotpOperGov(LerTexto(ANode, "tpOperGov"));
    gCompraGovReduzido.refDFe.Clear();
    // The XML tag is still refDFeAnt although the list is called refDFe; looking the children up
    // by the list's name would ask for another tag.
    for (const TDOVaXmlNode &ref : ANode.children("refDFeAnt"))
        gCompraGovReduzido.refDFe.New().refDFeAnt = ObterConteudoTag(ref, tcStr).toString();
}

// Appends one entry per refNFe element and, unlike Ler_gCompraGov, does not clear the list first.
// Reading twice into one object therefore keeps both sets: two references read twice give four
// entries.
void TDFeRTCXmlReader::Ler_gPagAntecipado(const TDOVaXmlNode &ANode, TgPagAntecipado &gPagAntecipado)
{
    if (!ANode)
        return;
    for (const TDOVaXmlNode &ref : ANode.children("refNFe"))
        gPagAntecipado.refNFe.New().refDFEChave = ObterConteudoTag(ref, tcStr).toString();
}

// Fills the same list as Ler_gPagAntecipado, but from chDFePagAnt elements. It also only appends,
// so calling both on one object gathers the keys of both forms.
void TDFeRTCXmlReader::Ler_gPagAntecipadoIde(const TDOVaXmlNode &ANode, TgPagAntecipado &gPagAntecipado)
{
    if (!ANode)
        return;
    for (const TDOVaXmlNode &ref : ANode.children("chDFePagAnt"))
        gPagAntecipado.refNFe.New().refDFEChave = ObterConteudoTag(ref, tcStr).toString();
}

// Reads a single key and item number, not a list, so a later call on the same object overwrites
// the earlier pair. The lookups go through the PorNome helpers, unlike the other readers here;
// keep that difference in mind when making them uniform.
void TDFeRTCXmlReader::Ler_gPagAntecipadoProd(const TDOVaXmlNode &ANode, TgPagAntecipadoProd &gPagAntecipadoProd)
{
    if (!ANode)
        return;
    gPagAntecipadoProd.chDFePagAnt = dovaxml::LerTextoPorNome(ANode, "chDFePagAnt");
    gPagAntecipadoProd.nItemPagAnt = dovaxml::LerInteiroPorNome(ANode, "nItemPagAnt");
}

void TDFeRTCXmlReader::Ler_DFeReferenciado(const TDOVaXmlNode &ANode, TDFeReferenciado &DFeReferenciado)
{
    if (!ANode)
        return;
    DFeReferenciado.chaveAcesso = LerTexto(ANode, "chaveAcesso");
    DFeReferenciado.nItem = LerInteiro(ANode, "nItem");
}

// Reads the rate pIS, the rate adRemIS and the quantity qTrib independently of each other. No form
// of calculation is chosen here, and vIS is the value from the XML, not one worked out from the
// base and rates.
void TDFeRTCXmlReader::Ler_ISel(const TDOVaXmlNode &ANode, TgIS &ISel)
{
    if (!ANode)
        return;
    ISel.CSTIS = LerTexto(ANode, "CSTIS");
    ISel.cClassTribIS = LerTexto(ANode, "cClassTribIS");
    ISel.vBCIS = LerFlutuante(ANode, "vBCIS");
    ISel.pIS = LerFlutuante(ANode, "pIS");
    ISel.adRemIS = LerFlutuante(ANode, "adRemIS");
    ISel.pISEspec = LerFlutuante(ANode, "pISEspec");
    ISel.uTrib = LerTexto(ANode, "uTrib");
    ISel.qTrib = LerFlutuante(ANode, "qTrib");
    ISel.vIS = LerFlutuante(ANode, "vIS");
}

// Entry point for the tax data of one item. CST is stored but does not decide which groups are
// read: every child below is tried, and those that are absent fall out at the empty node test of
// their own reader.
void TDFeRTCXmlReader::Ler_IBSCBS(const TDOVaXmlNode &ANode, TIBSCBS &IBSCBS)
{
    if (!ANode)
        return;
    IBSCBS.CST = StrToCSTIBSCBS(LerTexto(ANode, "CST"));
    IBSCBS.cClassTrib = LerTexto(ANode, "cClassTrib");
    IBSCBS.indDoacao = StrToTIndicadorEx(LerTexto(ANode, "indDoacao"));
    // From here on the calls are independent of each other, as each fills its own member, so their
    // order does not affect the result.
    Ler_gIBSCBS(ANode.child("gIBSCBS"), IBSCBS.gIBSCBS);
    Ler_gIBSCBSMono(ANode.child("gIBSCBSMono"), IBSCBS.gIBSCBSMono);
    Ler_gTransfCred(ANode.child("gTransfCred"), IBSCBS.gTransfCred);
    Ler_gAjusteCompet(ANode.child("gAjusteCompet"), IBSCBS.gAjusteCompet);
    Ler_gEstornoCred(ANode.child("gEstornoCred"), IBSCBS.gEstornoCred);
    Ler_gCredPresOper(ANode.child("gCredPresOper"), IBSCBS.gCredPresOper);
    Ler_gCredPresIBSZFM(ANode.child("gCredPresIBSZFM"), IBSCBS.gCredPresIBSZFM);
}

// Reads the values shared by both taxes, then passes the state, municipal and CBS parts to their
// own readers. vIBS is read as its own tag and is not the sum of the vIBSUF and vIBSMun read below
// it.
void TDFeRTCXmlReader::Ler_gIBSCBS(const TDOVaXmlNode &ANode, TgIBSCBS &gIBSCBS)
{
    if (!ANode)
        return;
    gIBSCBS.vOperacIndiv = LerFlutuante(ANode, "vOperacIndiv");
    gIBSCBS.vTornaIndiv = LerFlutuante(ANode, "vTornaIndiv");
    gIBSCBS.vRedAjusteIndiv = LerFlutuante(ANode, "vRedAjusteIndiv");
    gIBSCBS.vRedSocialIndiv = LerFlutuante(ANode, "vRedSocialIndiv");
    gIBSCBS.vBC = LerFlutuante(ANode, "vBC");
    gIBSCBS.vIBS = LerFlutuante(ANode, "vIBS");
    Ler_gIBSUF(ANode.child("gIBSUF"), gIBSCBS.gIBSUF);
    Ler_gIBSMun(ANode.child("gIBSMun"), gIBSCBS.gIBSMun);
    Ler_gCBS(ANode.child("gCBS"), gIBSCBS.gCBS);
    Ler_gTribRegular(ANode.child("gTribRegular"), gIBSCBS.gTribRegular);
    Ler_gTribCompraGov(ANode.child("gTribCompraGov"), gIBSCBS.gTribCompraGov);
}

// The gDif, gDevTrib and gRed readers are shared with Ler_gIBSMun and Ler_gCBS, because the three
// groups have the same tags inside. A change in one of those readers reaches all three places.
void TDFeRTCXmlReader::Ler_gIBSUF(const TDOVaXmlNode &ANode, TgIBSUFValores &gIBSUF)
{
    if (!ANode)
        return;
    gIBSUF.pIBSUF = LerFlutuante(ANode, "pIBSUF");
    Ler_gDif(ANode.child("gDif"), gIBSUF.gDif);
    Ler_gDevTrib(ANode.child("gDevTrib"), gIBSUF.gDevTrib);
    Ler_gRed(ANode.child("gRed"), gIBSUF.gRed);
    gIBSUF.vIBSUF = LerFlutuante(ANode, "vIBSUF");
}

void TDFeRTCXmlReader::Ler_gIBSMun(const TDOVaXmlNode &ANode, TgIBSMunValores &gIBSMun)
{
    if (!ANode)
        return;
    gIBSMun.pIBSMun = LerFlutuante(ANode, "pIBSMun");
    Ler_gDif(ANode.child("gDif"), gIBSMun.gDif);
    Ler_gDevTrib(ANode.child("gDevTrib"), gIBSMun.gDevTrib);
    Ler_gRed(ANode.child("gRed"), gIBSMun.gRed);
    gIBSMun.vIBSMun = LerFlutuante(ANode, "vIBSMun");
}

// Follows Ler_gIBSUF and Ler_gIBSMun but has one more child, gALCZFMCBS, which is looked up only
// under the CBS group.
void TDFeRTCXmlReader::Ler_gCBS(const TDOVaXmlNode &ANode, TgCBSValores &gCBS)
{
    if (!ANode)
        return;
    gCBS.pCBS = LerFlutuante(ANode, "pCBS");
    Ler_gDif(ANode.child("gDif"), gCBS.gDif);
    Ler_gDevTrib(ANode.child("gDevTrib"), gCBS.gDevTrib);
    Ler_gRed(ANode.child("gRed"), gCBS.gRed);
    Ler_gALCZFMCBS(ANode.child("gALCZFMCBS"), gCBS.gALCZFMCBS);
    gCBS.vCBS = LerFlutuante(ANode, "vCBS");
}

void TDFeRTCXmlReader::Ler_gDif(const TDOVaXmlNode &ANode, TgDif &gDif)
{
    if (!ANode)
        return;
    gDif.pDif = LerFlutuante(ANode, "pDif");
    gDif.vDif = LerFlutuante(ANode, "vDif");
}

void TDFeRTCXmlReader::Ler_gDevTrib(const TDOVaXmlNode &ANode, TgDevTrib &gDevTrib)
{
    if (!ANode)
        return;
    gDevTrib.pDevTrib = LerFlutuante(ANode, "pDevTrib");
    gDevTrib.vDevTrib = LerFlutuante(ANode, "vDevTrib");
}

void TDFeRTCXmlReader::Ler_gRed(const TDOVaXmlNode &ANode, TgRed &gRed)
{
    if (!ANode)
        return;
    gRed.pRedAliq = LerFlutuante(ANode, "pRedAliq");
    gRed.pAliqEfet = LerFlutuante(ANode, "pAliqEfet");
}

void TDFeRTCXmlReader::Ler_gALCZFMCBS(const TDOVaXmlNode &ANode, TgALCZFMCBS &gALCZFMCBS)
{
    if (!ANode)
        return;
    const QString tipo = LerTexto(ANode, "tpALCZFMCBS");
    // The conversion runs only when there is text, so an absent or empty tag keeps the value
    // tpALCZFMCBS already had instead of passing an empty string to the converter. The other
    // converted codes in these readers have no such test.
    if (!tipo.isEmpty())
        gALCZFMCBS.tpALCZFMCBS = StrTotpALCZFMCBS(tipo);
    gALCZFMCBS.nProcSuframa = LerTexto(ANode, "nProcSuframa");
    gALCZFMCBS.pAliqEfetRegCBS = LerFlutuante(ANode, "pAliqEfetRegCBS");
    gALCZFMCBS.vTribRegCBS = LerFlutuante(ANode, "vTribRegCBS");
}

// One flat group holds the state, municipal and CBS figures side by side, each as a rate and value
// pair, so no child reader is needed.
void TDFeRTCXmlReader::Ler_gTribRegular(const TDOVaXmlNode &ANode, TgTribRegular &gTribRegular)
{
    if (!ANode)
        return;
    gTribRegular.CSTReg = StrToCSTIBSCBS(LerTexto(ANode, "CSTReg"));
    gTribRegular.cClassTribReg = LerTexto(ANode, "cClassTribReg");
    gTribRegular.pAliqEfetRegIBSUF = LerFlutuante(ANode, "pAliqEfetRegIBSUF");
    gTribRegular.vTribRegIBSUF = LerFlutuante(ANode, "vTribRegIBSUF");
    gTribRegular.pAliqEfetRegIBSMun = LerFlutuante(ANode, "pAliqEfetRegIBSMun");
    gTribRegular.vTribRegIBSMun = LerFlutuante(ANode, "vTribRegIBSMun");
    gTribRegular.pAliqEfetRegCBS = LerFlutuante(ANode, "pAliqEfetRegCBS");
    gTribRegular.vTribRegCBS = LerFlutuante(ANode, "vTribRegCBS");
}

void TDFeRTCXmlReader::Ler_gTribCompraGov(const TDOVaXmlNode &ANode, TgTribCompraGov &gTribCompraGov)
{
    if (!ANode)
        return;
    gTribCompraGov.pAliqIBSUF = LerFlutuante(ANode, "pAliqIBSUF");
    gTribCompraGov.vTribIBSUF = LerFlutuante(ANode, "vTribIBSUF");
    gTribCompraGov.pAliqIBSMun = LerFlutuante(ANode, "pAliqIBSMun");
    gTribCompraGov.vTribIBSMun = LerFlutuante(ANode, "vTribIBSMun");
    gTribCompraGov.pAliqCBS = LerFlutuante(ANode, "pAliqCBS");
    gTribCompraGov.vTribCBS = LerFlutuante(ANode, "vTribCBS");
}

// Accepts two layouts of the single-phase group and stores both in the same target. The separate
// groups are read first and the single groups afterwards, so if a node held both, the single
// groups would overwrite the shared fields.
void TDFeRTCXmlReader::Ler_gIBSCBSMono(const TDOVaXmlNode &ANode, TgIBSCBSMono &gIBSCBSMono)
{
    if (!ANode)
        return;
    // The four nodes are kept in an array because they are used twice: by index in the calls
    // below, and as a range in the layout test. The indexes must stay in step with this order.
    // With only gCBSMonoAdRem present, one entry is set and gruposUnicos becomes false; with all
    // four absent it becomes true.
    const TDOVaXmlNode separados[] = {ANode.child("gIBSMonoAdRem"), ANode.child("gIBSMonoAdValorem"),
                                      ANode.child("gCBSMonoAdRem"), ANode.child("gCBSMonoAdValorem")};
    Ler_gIBSMonoAdRem(separados[0], gIBSCBSMono.gIBSMonoAdRem);
    Ler_gIBSMonoAdValorem(separados[1], gIBSCBSMono.gIBSMonoAdValorem);
    Ler_gCBSMonoAdRem(separados[2], gIBSCBSMono.gCBSMonoAdRem);
    Ler_gCBSMonoAdValorem(separados[3], gIBSCBSMono.gCBSMonoAdValorem);
    // A group with none of the separate IBS and CBS groups is of the 2025 layout, even with only its totals.
    gIBSCBSMono.gruposUnicos = std::none_of(std::begin(separados), std::end(separados),
                                            [](const TDOVaXmlNode &n) { return bool(n); });
    // The item totals sit directly under the group in both layouts, so they are read outside the
    // layout handling.
    gIBSCBSMono.vTotIBSMonoItem = LerFlutuante(ANode, "vTotIBSMonoItem");
    gIBSCBSMono.vTotCBSMonoItem = LerFlutuante(ANode, "vTotCBSMonoItem");

    // The layout of 2025 holds IBS and CBS side by side in single groups; they go to the rate-per-quantity groups.
    TgIBSMonoAdRem &ibs = gIBSCBSMono.gIBSMonoAdRem;
    // Both names are references into gIBSCBSMono, so the assignments below write straight to the
    // target. As copies they would lose everything read from the single groups.
    TgCBSMonoAdRem &cbs = gIBSCBSMono.gCBSMonoAdRem;
    // The node is declared in the condition, so the block runs only when the group exists. When it
    // is missing, the values set by the separate readers above stay as they are.
    if (const TDOVaXmlNode g = ANode.child("gMonoPadrao"))
    {
        // The single group carries one quantity base for both taxes, so it is copied to each side:
        // a qBCMono of 100 gives 100 in ibs and 100 in cbs. The rates and values have their own
        // tags and go to one side only.
        ibs.gMonoPadrao.qBCMono = cbs.gMonoPadrao.qBCMono = LerFlutuante(g, "qBCMono");
        ibs.gMonoPadrao.adRemIBS = LerFlutuante(g, "adRemIBS");
        cbs.gMonoPadrao.adRemCBS = LerFlutuante(g, "adRemCBS");
        ibs.gMonoPadrao.vIBSMono = LerFlutuante(g, "vIBSMono");
        cbs.gMonoPadrao.vCBSMono = LerFlutuante(g, "vCBSMono");
    }
    if (const TDOVaXmlNode g = ANode.child("gMonoReten"))
    {
        // The same split applies here: the quantity goes to both taxes, and each rate and value
        // goes to its own.
        ibs.gMonoReten.qBCMonoReten = cbs.gMonoReten.qBCMonoReten = LerFlutuante(g, "qBCMonoReten");
        ibs.gMonoReten.adRemIBSReten = LerFlutuante(g, "adRemIBSReten");
        ibs.gMonoReten.vIBSMonoReten = LerFlutuante(g, "vIBSMonoReten");
        cbs.gMonoReten.adRemCBSReten = LerFlutuante(g, "adRemCBSReten");
        cbs.gMonoReten.vCBSMonoReten = LerFlutuante(g, "vCBSMonoReten");
    }
    if (const TDOVaXmlNode g = ANode.child("gMonoRet"))
    {
        // The quantity and rates of gMonoRet are filled only by this block. Ler_gMonoRetIBS and
        // Ler_gMonoRetCBS read just the value, so with the separate layout these fields keep what
        // they held before.
        ibs.gMonoRet.qBCMonoRet = cbs.gMonoRet.qBCMonoRet = LerFlutuante(g, "qBCMonoRet");
        ibs.gMonoRet.adRemIBSRet = LerFlutuante(g, "adRemIBSRet");
        ibs.gMonoRet.vIBSMonoRet = LerFlutuante(g, "vIBSMonoRet");
        cbs.gMonoRet.adRemCBSRet = LerFlutuante(g, "adRemCBSRet");
        cbs.gMonoRet.vCBSMonoRet = LerFlutuante(g, "vCBSMonoRet");
    }
    // Deferral is not split between ibs and cbs; its percentages and values for both taxes stay
    // together in gMonoDif of the outer group.
    if (const TDOVaXmlNode g = ANode.child("gMonoDif"))
    {
        gIBSCBSMono.gMonoDif.pDifIBS = LerFlutuante(g, "pDifIBS");
        gIBSCBSMono.gMonoDif.vIBSMonoDif = LerFlutuante(g, "vIBSMonoDif");
        gIBSCBSMono.gMonoDif.pDifCBS = LerFlutuante(g, "pDifCBS");
        gIBSCBSMono.gMonoDif.vCBSMonoDif = LerFlutuante(g, "vCBSMonoDif");
    }
}

// Its gMonoPadrao and gMonoReten need the Qtde readers, since the same tag names occur under
// gIBSMonoAdValorem with other contents. The gpBioDiferenca child is read only here and in the CBS
// counterpart; the single groups do not fill it.
void TDFeRTCXmlReader::Ler_gIBSMonoAdRem(const TDOVaXmlNode &ANode, TgIBSMonoAdRem &gIBSMonoAdRem)
{
    if (!ANode)
        return;
    Ler_gMonoPadraoIBSQtde(ANode.child("gMonoPadrao"), gIBSMonoAdRem.gMonoPadrao);
    Ler_gMonoRetenIBSQtde(ANode.child("gMonoReten"), gIBSMonoAdRem.gMonoReten);
    Ler_gMonoRetIBS(ANode.child("gMonoRet"), gIBSMonoAdRem.gMonoRet);
    Ler_gpBioDiferencaIBS(ANode.child("gpBioDiferenca"), gIBSMonoAdRem.gpBioDiferenca);
}

// Uses the Aliq readers, which expect a value base instead of a quantity. Ler_gMonoRetIBS serves
// this group and gIBSMonoAdRem alike, as only one value is taken from gMonoRet.
void TDFeRTCXmlReader::Ler_gIBSMonoAdValorem(const TDOVaXmlNode &ANode, TgIBSMonoAdValorem &gIBSMonoAdValorem)
{
    if (!ANode)
        return;
    Ler_gMonoPadraoIBSAliq(ANode.child("gMonoPadrao"), gIBSMonoAdValorem.gMonoPadrao);
    Ler_gMonoRetenIBSAliq(ANode.child("gMonoReten"), gIBSMonoAdValorem.gMonoReten);
    Ler_gMonoRetIBS(ANode.child("gMonoRet"), gIBSMonoAdValorem.gMonoRet);
}

// CBS counterpart of Ler_gIBSMonoAdRem: the child tags are the same, but the rate and value tags
// inside them differ, hence the separate readers.
void TDFeRTCXmlReader::Ler_gCBSMonoAdRem(const TDOVaXmlNode &ANode, TgCBSMonoAdRem &gCBSMonoAdRem)
{
    if (!ANode)
        return;
    Ler_gMonoPadraoCBSQtde(ANode.child("gMonoPadrao"), gCBSMonoAdRem.gMonoPadrao);
    Ler_gMonoRetenCBSQtde(ANode.child("gMonoReten"), gCBSMonoAdRem.gMonoReten);
    Ler_gMonoRetCBS(ANode.child("gMonoRet"), gCBSMonoAdRem.gMonoRet);
    Ler_gpBioDiferencaCBS(ANode.child("gpBioDiferenca"), gCBSMonoAdRem.gpBioDiferenca);
}

void TDFeRTCXmlReader::Ler_gCBSMonoAdValorem(const TDOVaXmlNode &ANode, TgCBSMonoAdValorem &gCBSMonoAdValorem)
{
    if (!ANode)
        return;
    Ler_gMonoPadraoCBSAliq(ANode.child("gMonoPadrao"), gCBSMonoAdValorem.gMonoPadrao);
    Ler_gMonoRetenCBSAliq(ANode.child("gMonoReten"), gCBSMonoAdValorem.gMonoReten);
    Ler_gMonoRetCBS(ANode.child("gMonoRet"), gCBSMonoAdValorem.gMonoRet);
}

// The base is a quantity and the rate an amount per unit. A base of 100 with a rate of 0.5 and a
// value of 50 is stored as those three numbers; a value of 49 would be stored just as readily.
void TDFeRTCXmlReader::Ler_gMonoPadraoIBSQtde(const TDOVaXmlNode &ANode, TgMonoPadraoIBSQtde &gMonoPadrao)
{
    if (!ANode)
        return;
    gMonoPadrao.qBCMono = LerFlutuante(ANode, "qBCMono");
    gMonoPadrao.adRemIBS = LerFlutuante(ANode, "adRemIBS");
    gMonoPadrao.vIBSMono = LerFlutuante(ANode, "vIBSMono");
}

void TDFeRTCXmlReader::Ler_gMonoRetenIBSQtde(const TDOVaXmlNode &ANode, TgMonoRetenIBSQtde &gMonoReten)
{
    if (!ANode)
        return;
    gMonoReten.qBCMonoReten = LerFlutuante(ANode, "qBCMonoReten");
    gMonoReten.adRemIBSReten = LerFlutuante(ANode, "adRemIBSReten");
    gMonoReten.vIBSMonoReten = LerFlutuante(ANode, "vIBSMonoReten");
}

void TDFeRTCXmlReader::Ler_gMonoRetIBS(const TDOVaXmlNode &ANode, TgMonoRetIBS &gMonoRet)
{
    if (!ANode)
        return;
    gMonoRet.vIBSMonoRet = LerFlutuante(ANode, "vIBSMonoRet");
}

void TDFeRTCXmlReader::Ler_gpBioDiferencaIBS(const TDOVaXmlNode &ANode, TgpBioDiferencaIBS &gpBioDiferenca)
{
    if (!ANode)
        return;
    gpBioDiferenca.qBCBioComb = LerFlutuante(ANode, "qBCBioComb");
    gpBioDiferenca.vIBSDiferenca = LerFlutuante(ANode, "vIBSDiferenca");
}

// The rate and value come in a state and a municipal part, with a total beside them. The total is
// read, not added up: parts of 6 and 4 do not produce a vIBSMono of 10 unless the XML says so.
void TDFeRTCXmlReader::Ler_gMonoPadraoIBSAliq(const TDOVaXmlNode &ANode, TgMonoPadraoIBSAliq &gMonoPadrao)
{
    if (!ANode)
        return;
    gMonoPadrao.vBCMono = LerFlutuante(ANode, "vBCMono");
    gMonoPadrao.pAliqMonoUF = LerFlutuante(ANode, "pAliqMonoUF");
    gMonoPadrao.vIBSMonoUF = LerFlutuante(ANode, "vIBSMonoUF");
    gMonoPadrao.pAliqMonoMun = LerFlutuante(ANode, "pAliqMonoMun");
    gMonoPadrao.vIBSMonoMun = LerFlutuante(ANode, "vIBSMonoMun");
    gMonoPadrao.vIBSMono = LerFlutuante(ANode, "vIBSMono");
}

// Here there is one rate and one value, without the state and municipal split of
// Ler_gMonoPadraoIBSAliq.
void TDFeRTCXmlReader::Ler_gMonoRetenIBSAliq(const TDOVaXmlNode &ANode, TgMonoRetenIBSAliq &gMonoReten)
{
    if (!ANode)
        return;
    gMonoReten.vBCMonoReten = LerFlutuante(ANode, "vBCMonoReten");
    gMonoReten.pAliqMonoReten = LerFlutuante(ANode, "pAliqMonoReten");
    gMonoReten.vIBSMonoReten = LerFlutuante(ANode, "vIBSMonoReten");
}

void TDFeRTCXmlReader::Ler_gMonoPadraoCBSQtde(const TDOVaXmlNode &ANode, TgMonoPadraoCBSQtde &gMonoPadrao)
{
    if (!ANode)
        return;
    gMonoPadrao.qBCMono = LerFlutuante(ANode, "qBCMono");
    gMonoPadrao.adRemCBS = LerFlutuante(ANode, "adRemCBS");
    gMonoPadrao.vCBSMono = LerFlutuante(ANode, "vCBSMono");
}

void TDFeRTCXmlReader::Ler_gMonoRetenCBSQtde(const TDOVaXmlNode &ANode, TgMonoRetenCBSQtde &gMonoReten)
{
    if (!ANode)
        return;
    gMonoReten.qBCMonoReten = LerFlutuante(ANode, "qBCMonoReten");
    gMonoReten.adRemCBSReten = LerFlutuante(ANode, "adRemCBSReten");
    gMonoReten.vCBSMonoReten = LerFlutuante(ANode, "vCBSMonoReten");
}

void TDFeRTCXmlReader::Ler_gMonoRetCBS(const TDOVaXmlNode &ANode, TgMonoRetCBS &gMonoRet)
{
    if (!ANode)
        return;
    gMonoRet.vCBSMonoRet = LerFlutuante(ANode, "vCBSMonoRet");
}

void TDFeRTCXmlReader::Ler_gpBioDiferencaCBS(const TDOVaXmlNode &ANode, TgpBioDiferencaCBS &gpBioDiferenca)
{
    if (!ANode)
        return;
    gpBioDiferenca.qBCBioComb = LerFlutuante(ANode, "qBCBioComb");
    gpBioDiferenca.vCBSDiferenca = LerFlutuante(ANode, "vCBSDiferenca");
}

// CBS has no state and municipal parts, so a single rate and value take the place of the pairs in
// Ler_gMonoPadraoIBSAliq.
void TDFeRTCXmlReader::Ler_gMonoPadraoCBSAliq(const TDOVaXmlNode &ANode, TgMonoPadraoCBSAliq &gMonoPadrao)
{
    if (!ANode)
        return;
    gMonoPadrao.vBCMono = LerFlutuante(ANode, "vBCMono");
    gMonoPadrao.pAliqMonoCBS = LerFlutuante(ANode, "pAliqMonoCBS");
    gMonoPadrao.vCBSMono = LerFlutuante(ANode, "vCBSMono");
}

// The base and rate tags are the same as in Ler_gMonoRetenIBSAliq; only the value tag names the
// tax. The parent node is what tells which tax the rate belongs to.
void TDFeRTCXmlReader::Ler_gMonoRetenCBSAliq(const TDOVaXmlNode &ANode, TgMonoRetenCBSAliq &gMonoReten)
{
    if (!ANode)
        return;
    gMonoReten.vBCMonoReten = LerFlutuante(ANode, "vBCMonoReten");
    gMonoReten.pAliqMonoReten = LerFlutuante(ANode, "pAliqMonoReten");
    gMonoReten.vCBSMonoReten = LerFlutuante(ANode, "vCBSMonoReten");
}

void TDFeRTCXmlReader::Ler_gTransfCred(const TDOVaXmlNode &ANode, TgTransfCred &gTransfCred)
{
    if (!ANode)
        return;
    gTransfCred.vIBS = LerFlutuante(ANode, "vIBS");
    gTransfCred.vCBS = LerFlutuante(ANode, "vCBS");
}

// The period goes through the shared month conversion, so it is stored as the first day of that
// month.
void TDFeRTCXmlReader::Ler_gAjusteCompet(const TDOVaXmlNode &ANode, TgAjusteCompet &gAjusteCompet)
{
    if (!ANode)
        return;
    gAjusteCompet.competApur = competenciaDFeRTCXmlReader(ANode);
    gAjusteCompet.vIBS = LerFlutuante(ANode, "vIBS");
    gAjusteCompet.vCBS = LerFlutuante(ANode, "vCBS");
}

// Also does the work for the totals through Ler_gEstornoCredTot, so a tag added here is read at
// both item and total level.
void TDFeRTCXmlReader::Ler_gEstornoCred(const TDOVaXmlNode &ANode, TgEstornoCred &gEstornoCred)
{
    if (!ANode)
        return;
    gEstornoCred.vIBSEstCred = LerFlutuante(ANode, "vIBSEstCred");
    gEstornoCred.vCBSEstCred = LerFlutuante(ANode, "vCBSEstCred");
}

void TDFeRTCXmlReader::Ler_gCredPresOper(const TDOVaXmlNode &ANode, TgCredPresOper &gCredPresOper)
{
    if (!ANode)
        return;
    gCredPresOper.vBCCredPres = LerFlutuante(ANode, "vBCCredPres");
    gCredPresOper.cCredPres = StrTocCredPres(LerTexto(ANode, "cCredPres"));
    Ler_gIBSCredPres(ANode.child("gIBSCredPres"), gCredPresOper.gIBSCredPres);
    Ler_gCBSCredPres(ANode.child("gCBSCredPres"), gCredPresOper.gCBSCredPres);
}

// The tags in this group do not name the tax, so one body can serve both; Ler_gCBSCredPres
// forwards to it with its own target.
void TDFeRTCXmlReader::Ler_gIBSCredPres(const TDOVaXmlNode &ANode, TgIBSCBSCredPres &gIBSCredPres)
{
    if (!ANode)
        return;
    gIBSCredPres.pCredPres = LerFlutuante(ANode, "pCredPres");
    gIBSCredPres.vCredPres = LerFlutuante(ANode, "vCredPres");
    gIBSCredPres.vCredPresCondSus = LerFlutuante(ANode, "vCredPresCondSus");
}

// Needs no empty node test of its own, because the reader it calls makes that test before touching
// the target.
void TDFeRTCXmlReader::Ler_gCBSCredPres(const TDOVaXmlNode &ANode, TgIBSCBSCredPres &gCBSCredPres)
{
    Ler_gIBSCredPres(ANode, gCBSCredPres);
}

// Of the item's credit groups, this one and gAjusteCompet carry a period, and both turn it into a
// date in the same way.
void TDFeRTCXmlReader::Ler_gCredPresIBSZFM(const TDOVaXmlNode &ANode, TCredPresIBSZFM &gCredPresIBSZFM)
{
    if (!ANode)
        return;
    gCredPresIBSZFM.competApur = competenciaDFeRTCXmlReader(ANode);
    gCredPresIBSZFM.tpCredPresIBSZFM = StrToTpCredPresIBSZFM(LerTexto(ANode, "tpCredPresIBSZFM"));
    gCredPresIBSZFM.vCredPresIBSZFM = LerFlutuante(ANode, "vCredPresIBSZFM");
}

void TDFeRTCXmlReader::Ler_ISTot(const TDOVaXmlNode &ANode, TISTot &ISTot)
{
    if (!ANode)
        return;
    ISTot.vIS = LerFlutuante(ANode, "vIS");
}

// Entry point for the document totals. The tags gCBS and gEstornoCred also occur at item level;
// gCBS has other contents here, which is why it goes to Ler_gCBSTot and not to Ler_gCBS.
void TDFeRTCXmlReader::Ler_IBSCBSTot(const TDOVaXmlNode &ANode, TIBSCBSTot &IBSCBSTot)
{
    if (!ANode)
        return;
    IBSCBSTot.vBCIBSCBS = LerFlutuante(ANode, "vBCIBSCBS");
    Ler_gIBSTot(ANode.child("gIBS"), IBSCBSTot.gIBS);
    Ler_gCBSTot(ANode.child("gCBS"), IBSCBSTot.gCBS);
    Ler_gMonoTot(ANode.child("gMono"), IBSCBSTot.gMono);
    Ler_gEstornoCredTot(ANode.child("gEstornoCred"), IBSCBSTot.gEstornoCred);
}

// Reads the state and municipal totals from tags that share their names with the item groups but
// hold sums instead of rates, so the Tot readers must be used.
void TDFeRTCXmlReader::Ler_gIBSTot(const TDOVaXmlNode &ANode, TgIBS &gIBS)
{
    if (!ANode)
        return;
    Ler_gIBSUFTot(ANode.child("gIBSUF"), gIBS.gIBSUFTot);
    Ler_gIBSMunTot(ANode.child("gIBSMun"), gIBS.gIBSMunTot);
    gIBS.vIBS = LerFlutuante(ANode, "vIBS");
    gIBS.vCredPres = LerFlutuante(ANode, "vCredPres");
    gIBS.vCredPresCondSus = LerFlutuante(ANode, "vCredPresCondSus");
}

void TDFeRTCXmlReader::Ler_gIBSUFTot(const TDOVaXmlNode &ANode, TgIBSUFTot &gIBSUFTot)
{
    if (!ANode)
        return;
    gIBSUFTot.vDif = LerFlutuante(ANode, "vDif");
    gIBSUFTot.vDevTrib = LerFlutuante(ANode, "vDevTrib");
    gIBSUFTot.vIBSUF = LerFlutuante(ANode, "vIBSUF");
}

void TDFeRTCXmlReader::Ler_gIBSMunTot(const TDOVaXmlNode &ANode, TgIBSMunTot &gIBSMunTot)
{
    if (!ANode)
        return;
    gIBSMunTot.vDif = LerFlutuante(ANode, "vDif");
    gIBSMunTot.vDevTrib = LerFlutuante(ANode, "vDevTrib");
    gIBSMunTot.vIBSMun = LerFlutuante(ANode, "vIBSMun");
}

void TDFeRTCXmlReader::Ler_gCBSTot(const TDOVaXmlNode &ANode, TgCBS &gCBS)
{
    if (!ANode)
        return;
    gCBS.vDif = LerFlutuante(ANode, "vDif");
    gCBS.vDevTrib = LerFlutuante(ANode, "vDevTrib");
    gCBS.vCBS = LerFlutuante(ANode, "vCBS");
    gCBS.vCredPres = LerFlutuante(ANode, "vCredPres");
    gCBS.vCredPresCondSus = LerFlutuante(ANode, "vCredPresCondSus");
}

// Both taxes share one flat group here, unlike the item level, where the newer layout separates
// them.
void TDFeRTCXmlReader::Ler_gMonoTot(const TDOVaXmlNode &ANode, TgMono &gMono)
{
    if (!ANode)
        return;
    gMono.vIBSMono = LerFlutuante(ANode, "vIBSMono");
    gMono.vCBSMono = LerFlutuante(ANode, "vCBSMono");
    gMono.vIBSMonoReten = LerFlutuante(ANode, "vIBSMonoReten");
    gMono.vCBSMonoReten = LerFlutuante(ANode, "vCBSMonoReten");
    gMono.vIBSMonoRet = LerFlutuante(ANode, "vIBSMonoRet");
    gMono.vCBSMonoRet = LerFlutuante(ANode, "vCBSMonoRet");
}

void TDFeRTCXmlReader::Ler_gEstornoCredTot(const TDOVaXmlNode &ANode, TgEstornoCred &gEstornoCred)
{
    Ler_gEstornoCred(ANode, gEstornoCred);
}

// Adds one entry to pgtoVinc.pgto for each payment element and does not clear the collection, so a
// repeated read adds the payments again.
void TDFeRTCXmlReader::Ler_pgtoVinc(const TDOVaXmlNode &ANode, TpgtoVinc &pgtoVinc)
{
    if (!ANode)
        return;
    // The elements may be named pgto or gPgto. The second name is tried only if the first finds
    // nothing: a node with two pgto and one gPgto gives two entries, not three.
    QList<TDOVaXmlNode> pagamentos = ANode.children("pgto");
    if (pagamentos.isEmpty())
        pagamentos = ANode.children("gPgto");
    // std::as_const makes the loop use const iterators, so the Qt list is not detached and copied
    // if its data is shared.
    for (const TDOVaXmlNode &pgto : std::as_const(pagamentos))
        Ler_pgto(pgto, pgtoVinc.pgto);
}

// Stricter than the other readers: a payment whose number is not an integer stops the read with an
// exception. Payments added before it stay in the collection, so a caller that catches the
// exception has a partial list.
void TDFeRTCXmlReader::Ler_pgto(const TDOVaXmlNode &ANode, TpgtoCollection &pgto)
{
    if (!ANode)
        return;
    // nPag and idTransacao are attributes of the payment element, while the remaining fields are
    // child tags. The text is kept so that the error message can quote it.
    const QString nPag = ObterConteudoTag(ANode.attribute(QStringLiteral("nPag")));
    bool ok = false;
    // toInt reports failure through ok and returns 0, so the flag is needed to tell a bad number
    // from a real "0". "2" passes, while an empty text, "2a" or a number too large for int all
    // clear the flag.
    const int numero = nPag.toInt(&ok);
    if (!ok)
        throw EDOVaException(QStringLiteral("\"%1\" não é um número inteiro válido").arg(nPag));
    // The entry is created only after the number has been accepted; creating it earlier would
    // leave a blank payment in the collection when the exception is thrown.
    TpgtoCollectionItem &item = pgto.New();
    item.nPag = numero;
    item.idTransacao = ObterConteudoTag(ANode.attribute(QStringLiteral("idTransacao")));
    item.tpMeioPgto = LerTexto(ANode, "tpMeioPgto");
    item.CNPJReceb = LerTexto(ANode, "CNPJReceb");
    item.CNPJBasePSP = LerTexto(ANode, "CNPJBasePSP");
}

// All four values sit directly under the node, with the state and municipal IBS given separately
// and no combined IBS value read.
void TDFeRTCXmlReader::Ler_gIBSCBSSemProcJur(const TDOVaXmlNode &ANode, TgIBSCBSSemProcJud &gIBSCBSSemProcJud)
{
    if (!ANode)
        return;
    gIBSCBSSemProcJud.vBC = LerFlutuante(ANode, "vBC");
    gIBSCBSSemProcJud.vIBSUF = LerFlutuante(ANode, "vIBSUF");
    gIBSCBSSemProcJud.vIBSMun = LerFlutuante(ANode, "vIBSMun");
    gIBSCBSSemProcJud.vCBS = LerFlutuante(ANode, "vCBS");
}
