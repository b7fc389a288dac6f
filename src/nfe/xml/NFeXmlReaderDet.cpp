/*
 * Reads the det elements of a note, one call of LerDet for each, into new entries of NFe->Det.
 * LerDet creates the entry and passes it by reference to the readers of product, taxes and
 * remarks, which fill it in place. Amounts are copied as the XML states them, with no
 * recalculation or comparison. Where a tax has alternative groups they are tried in a fixed order,
 * so a later one overwrites what an earlier one set. The readers also lean on values read before
 * the items: the layout version for some product fields and Ide.tpNF for the default CST of the
 * IPI.
 */
#include "nfe/model/pcnNFe.h"
#include "nfe/xml/NFeXmlReader.h"
#include "nfe/xml/NFeXmlReaderUtil.h"

using namespace DOVaDFe::Conversao;
using namespace pcnConversaoNFe;
using namespace nfexml;

namespace
{
// The ICMS forms, in the order they are looked for; a later one overwrites an earlier one.
const char *const gruposICMS[] = {"ICMS00",    "ICMS02",    "ICMS10",    "ICMS15",    "ICMS20",    "ICMS30",
                                  "ICMS40",    "ICMS51",    "ICMS53",    "ICMS60",    "ICMS61",    "ICMS70",
                                  "ICMS90",    "ICMSSN101", "ICMSSN102", "ICMSSN201", "ICMSSN202", "ICMSSN500",
                                  "ICMSSN900", "ICMSPart",  "ICMSST"};

// The field name is an attribute and the text an element. Without the attribute xCampo keeps its
// former value, whereas xTexto is assigned in either case.
void lerObs(const TDOVaXmlNode &node, TobsItem &obs)
{
    if (const auto campo = node.attribute(QStringLiteral("xCampo")))
        obs.xCampo = *campo;
    obs.xTexto = texto(node, "xTexto");
}
} // namespace

void TNFeXmlReader::LerDet(const TDOVaXmlNode &ANode)
{
    if (!ANode)
        return;
    // The entry is in the list before it is read, so an error in the middle of an item leaves it
    // there incomplete.
    TDetCollectionItem &item = NFe->Det.New();
    // The number is the position in the list, taken after New has added the entry: the first item
    // gets 1, the second 2. The attribute nItem of det is not consulted, so a second det marked
    // nItem="5" is still number 2.
    item.Prod.nItem = NFe->Det.Count();
    item.infAdProd = texto(ANode, "infAdProd");
    LerDetProd(item, ANode.child("prod"));
    LerDetImposto(item, ANode.child("imposto"));
    // Returned tax sits in a group of its own beside imposto, and its IPI is one level further
    // down. Without that inner group pDevol is still read and vIPIDevol stays as it was.
    if (const TDOVaXmlNode devol = ANode.child("impostoDevol"))
    {
        item.pDevol = decimal(devol, "pDevol");
        if (const TDOVaXmlNode ipi = devol.child("IPI"))
            item.vIPIDevol = decimal(ipi, "vIPIDevol");
    }
    LerDetObsItem(item, ANode.child("obsItem"));
    item.vItem = decimal(ANode, "vItem");
    Ler_DFeReferenciado(ANode.child("DFeReferenciado"), item.DFeReferenciado);
}

// Fills the product fields first and then the nested groups, each through its own reader. The
// repeated groups are walked here and their readers add one entry per call; veicProd and comb
// occur once and are passed on even when absent, since their readers return on an empty node.
void TNFeXmlReader::LerDetProd(TDetCollectionItem &Item, const TDOVaXmlNode &ANode)
{
    if (!ANode)
        return;
    TProd &prod = Item.Prod;
    prod.cProd = texto(ANode, "cProd");
    prod.cEAN = texto(ANode, "cEAN");
    prod.cBarra = texto(ANode, "cBarra");
    prod.xProd = texto(ANode, "xProd");
    prod.NCM = texto(ANode, "NCM");
    prod.CEST = texto(ANode, "CEST");
    prod.EXTIPI = texto(ANode, "EXTIPI");
    prod.CFOP = texto(ANode, "CFOP");
    prod.uCom = texto(ANode, "uCom");
    prod.qCom = decimalObrig(ANode, "qCom");
    // The two unit prices go through the floating-point reader, while quantities and totals use
    // the decimal one. Keep the reader matched to the field when adding a value here.
    prod.vUnCom = flutuanteObrig(ANode, "vUnCom");
    prod.vProd = decimalObrig(ANode, "vProd");
    prod.cEANTrib = texto(ANode, "cEANTrib");
    prod.cBarraTrib = texto(ANode, "cBarraTrib");
    prod.uTrib = texto(ANode, "uTrib");
    prod.qTrib = decimalObrig(ANode, "qTrib");
    prod.vUnTrib = flutuanteObrig(ANode, "vUnTrib");
    prod.vFrete = decimal(ANode, "vFrete");
    prod.vSeg = decimal(ANode, "vSeg");
    prod.vDesc = decimal(ANode, "vDesc");
    prod.vOutro = decimal(ANode, "vOutro");
    prod.xPed = texto(ANode, "xPed");
    prod.nItemPed = texto(ANode, "nItemPed");
    prod.nRECOPI = texto(ANode, "nRECOPI");
    prod.nFCI = texto(ANode, "nFCI");
    // Version 4 fields. In an older note they keep their initial values, and an element of this
    // kind found there is not looked at, so it shows up among the alerts.
    if (aPartirDe4())
    {
        prod.indEscala = par(StrToIndEscala, texto(ANode, "indEscala"));
        prod.CNPJFab = texto(ANode, "CNPJFab");
        prod.cBenef = texto(ANode, "cBenef");
        for (const TDOVaXmlNode &cred : ANode.children("gCred"))
        {
            TCredPresumidoCollectionItem &c = prod.CredPresumido.New();
            c.cCredPresumido = textoPorNome(cred, "cCredPresumido");
            c.pCredPresumido = dovaxml::LerFlutuantePorNome(cred, "pCredPresumido");
            c.vCredPresumido = dovaxml::LerFlutuantePorNome(cred, "vCredPresumido");
        }
    }
    prod.tpCredPresIBSZFM = StrToTpCredPresIBSZFM(texto(ANode, "tpCredPresIBSZFM"));
    prod.IndTot = par(StrToindTot, texto(ANode, "indTot"));
    prod.indBemMovelUsado = StrToTIndicadorEx(texto(ANode, "indBemMovelUsado"));

    // The code is the text of the NVE element itself, not of a child, so it is taken from the node
    // and trimmed here.
    for (const TDOVaXmlNode &nve : ANode.children("NVE"))
        prod.NVE.New().NVE = nve.textContent().trimmed();
    // DI, detExport, rastro, med and arma are emptied before they are filled, so reading the same
    // entry again replaces their contents instead of doubling them.
    prod.DI.Clear();
    for (const TDOVaXmlNode &di : ANode.children("DI"))
        LerDetProdDI(Item, di);
    prod.detExport.Clear();
    for (const TDOVaXmlNode &exp : ANode.children("detExport"))
        LerDetProdDetExport(Item, exp);
    prod.rastro.Clear();
    for (const TDOVaXmlNode &rastro : ANode.children("rastro"))
        LerDetProdRastro(Item, rastro);
    if (const TDOVaXmlNode nff = ANode.child("infProdNFF"))
    {
        prod.infProdNFF.cProdFisco = texto(nff, "cProdFisco");
        prod.infProdNFF.cOperNFF = texto(nff, "cOperNFF");
    }
    if (const TDOVaXmlNode emb = ANode.child("infProdEmb"))
    {
        prod.infProdEmb.xEmb = texto(emb, "xEmb");
        prod.infProdEmb.qVolEmb = decimal(emb, "qVolEmb");
        prod.infProdEmb.uEmb = texto(emb, "uEmb");
    }
    LerDetProdVeicProd(Item, ANode.child("veicProd"));
    prod.med.Clear();
    for (const TDOVaXmlNode &med : ANode.children("med"))
        LerDetProdMed(Item, med);
    prod.arma.Clear();
    for (const TDOVaXmlNode &arma : ANode.children("arma"))
        LerDetProdArma(Item, arma);
    LerDetProdComb(Item, ANode.child("comb"));
}

// Adds one import declaration with its additions below it. The reference di stays in use while adi
// grows, because the additions go into a list inside the declaration and not into the list that
// holds it.
void TNFeXmlReader::LerDetProdDI(TDetCollectionItem &Item, const TDOVaXmlNode &ANode)
{
    if (!ANode)
        return;
    TDICollectionItem &di = Item.Prod.DI.New();
    di.nDi = texto(ANode, "nDI");
    di.dDi = data(ANode, "dDI");
    di.xLocDesemb = texto(ANode, "xLocDesemb");
    di.UFDesemb = texto(ANode, "UFDesemb");
    di.dDesemb = data(ANode, "dDesemb");
    // Read as numbers, so "01" and "1" name the same way.
    di.tpViaTransp = par(StrToTipoViaTransp, QString::number(inteiro(ANode, "tpViaTransp")));
    di.vAFRMM = decimal(ANode, "vAFRMM");
    // An absent element reads as 0, so the converter is then given "0" and not an empty text.
    di.tpIntermedio = par(StrToTipoIntermedio, QString::number(inteiro(ANode, "tpIntermedio")));
    // The field is called CNPJ but takes what ObterCNPJCPF finds, the same helper that serves the
    // parties of the note.
    di.CNPJ = ObterCNPJCPF(ANode);
    di.UFTerceiro = texto(ANode, "UFTerceiro");
    di.cExportador = texto(ANode, "cExportador");
    di.adi.Clear();
    for (const TDOVaXmlNode &adi : ANode.children("adi"))
    {
        TAdiCollectionItem &a = di.adi.New();
        a.nAdicao = inteiro(adi, "nAdicao");
        a.nSeqAdi = inteiro(adi, "nSeqAdic");
        a.cFabricante = texto(adi, "cFabricante");
        a.vDescDI = decimal(adi, "vDescDI");
        a.nDraw = texto(adi, "nDraw");
    }
}

// nDraw can stand alone. The export registration, key and quantity are set only when exportInd is
// present; otherwise they keep the initial values of the new entry.
void TNFeXmlReader::LerDetProdDetExport(TDetCollectionItem &Item, const TDOVaXmlNode &ANode)
{
    if (!ANode)
        return;
    TdetExportCollectionItem &exp = Item.Prod.detExport.New();
    exp.nDraw = texto(ANode, "nDraw");
    if (const TDOVaXmlNode ind = ANode.child("exportInd"))
    {
        exp.nRE = texto(ind, "nRE");
        exp.chNFe = texto(ind, "chNFe");
        exp.qExport = decimal(ind, "qExport");
    }
}

void TNFeXmlReader::LerDetProdRastro(TDetCollectionItem &Item, const TDOVaXmlNode &ANode)
{
    if (!ANode)
        return;
    TRastroCollectionItem &rastro = Item.Prod.rastro.New();
    rastro.nLote = texto(ANode, "nLote");
    rastro.qLote = decimal(ANode, "qLote");
    rastro.dFab = data(ANode, "dFab");
    rastro.dVal = data(ANode, "dVal");
    rastro.cAgreg = texto(ANode, "cAgreg");
}

// An item has a single vehicle, so this fills the existing veicProd in place and adds nothing.
// Power, weights and serial numbers are kept as text, so that leading zeros and the written
// precision survive: "0150" does not turn into 150. The years and the type codes read with inteiro
// do lose leading zeros.
void TNFeXmlReader::LerDetProdVeicProd(TDetCollectionItem &Item, const TDOVaXmlNode &ANode)
{
    if (!ANode)
        return;
    TveicProd &v = Item.Prod.veicProd;
    v.tpOP = par(StrTotpOP, texto(ANode, "tpOp"));
    v.chassi = texto(ANode, "chassi");
    v.cCor = texto(ANode, "cCor");
    v.xCor = texto(ANode, "xCor");
    v.pot = texto(ANode, "pot");
    v.Cilin = texto(ANode, "cilin");
    v.pesoL = texto(ANode, "pesoL");
    v.pesoB = texto(ANode, "pesoB");
    v.nSerie = texto(ANode, "nSerie");
    v.tpComb = texto(ANode, "tpComb");
    v.nMotor = texto(ANode, "nMotor");
    v.CMT = texto(ANode, "CMT");
    v.dist = texto(ANode, "dist");
    v.anoMod = inteiro(ANode, "anoMod");
    v.anoFab = inteiro(ANode, "anoFab");
    v.tpPint = texto(ANode, "tpPint");
    v.tpVeic = inteiro(ANode, "tpVeic");
    v.espVeic = inteiro(ANode, "espVeic");
    v.VIN = texto(ANode, "VIN");
    v.condVeic = par(StrTocondVeic, texto(ANode, "condVeic"));
    v.cMod = texto(ANode, "cMod");
    v.cCorDENATRAN = texto(ANode, "cCorDENATRAN");
    v.lota = inteiro(ANode, "lota");
    v.tpRest = inteiro(ANode, "tpRest");
}

// Adds one entry for each med group. Batch, quantity and dates are read whatever the layout
// version, as there is no gate here, so older notes that carry them keep them.
void TNFeXmlReader::LerDetProdMed(TDetCollectionItem &Item, const TDOVaXmlNode &ANode)
{
    if (!ANode)
        return;
    TMedCollectionItem &med = Item.Prod.med.New();
    med.cProdANVISA = texto(ANode, "cProdANVISA");
    med.xMotivoIsencao = texto(ANode, "xMotivoIsencao");
    med.nLote = texto(ANode, "nLote");
    med.qLote = decimal(ANode, "qLote");
    med.dFab = data(ANode, "dFab");
    med.dVal = data(ANode, "dVal");
    med.vPMC = decimal(ANode, "vPMC");
}

void TNFeXmlReader::LerDetProdArma(TDetCollectionItem &Item, const TDOVaXmlNode &ANode)
{
    if (!ANode)
        return;
    TArmaCollectionItem &arma = Item.Prod.arma.New();
    arma.tpArma = par(StrTotpArma, texto(ANode, "tpArma"));
    arma.nSerie = texto(ANode, "nSerie");
    arma.nCano = texto(ANode, "nCano");
    arma.descr = texto(ANode, "descr");
}

// Fills the single fuel group of the product in place. CIDE, encerrante and the ICMS groups are
// optional and each is assigned only when present; origComb repeats and adds one entry for each
// origin.
void TNFeXmlReader::LerDetProdComb(TDetCollectionItem &Item, const TDOVaXmlNode &ANode)
{
    if (!ANode)
        return;
    TComb &comb = Item.Prod.comb;
    comb.cProdANP = inteiro(ANode, "cProdANP");
    comb.pMixGN = decimal(ANode, "qMixGN");
    comb.descANP = texto(ANode, "descANP");
    comb.pGLP = decimal(ANode, "pGLP");
    comb.pGNn = decimal(ANode, "pGNn");
    comb.pGNi = decimal(ANode, "pGNi");
    comb.vPart = decimal(ANode, "vPart");
    comb.CODIF = texto(ANode, "CODIF");
    comb.qTemp = decimal(ANode, "qTemp");
    comb.pBio = decimal(ANode, "pBio");
    comb.UFcons = texto(ANode, "UFCons");
    // The spelling tells two elements apart: UFCons above fills comb.UFcons, while UFcons directly
    // under comb fills the state inside ICMSCons. The ICMSCons group is read later, so when it is
    // present its own UFCons replaces the value set here.
    if (const TDOVaXmlNode ufCons = ANode.child("UFcons"))
        comb.ICMSCons.UFcons = ufCons.textContent().trimmed();
    if (const TDOVaXmlNode cide = ANode.child("CIDE"))
    {
        comb.CIDE.qBCProd = decimal(cide, "qBCProd");
        comb.CIDE.vAliqProd = decimal(cide, "vAliqProd");
        comb.CIDE.vCIDE = decimal(cide, "vCIDE");
    }
    if (const TDOVaXmlNode enc = ANode.child("encerrante"))
    {
        comb.encerrante.nBico = inteiro(enc, "nBico");
        comb.encerrante.nBomba = inteiro(enc, "nBomba");
        comb.encerrante.nTanque = inteiro(enc, "nTanque");
        comb.encerrante.vEncIni = decimal(enc, "vEncIni");
        comb.encerrante.vEncFin = decimal(enc, "vEncFin");
    }
    // One fuel may come from several origins. For example, two origComb groups with pOrig 60 and
    // 40 become two entries in the order of the file; that the shares add up to 100 is not
    // checked.
    for (const TDOVaXmlNode &orig : ANode.children("origComb"))
    {
        TorigCombCollectionItem &o = comb.origComb.New();
        o.indImport = par(StrToindImport, texto(orig, "indImport"));
        o.cUFOrig = inteiro(orig, "cUFOrig");
        o.pOrig = decimal(orig, "pOrig");
    }
    if (const TDOVaXmlNode icms = ANode.child("ICMSComb"))
    {
        comb.ICMS.vBCICMS = decimal(icms, "vBCICMS");
        comb.ICMS.vICMS = decimal(icms, "vICMS");
        comb.ICMS.vBCICMSST = decimal(icms, "vBCICMSST");
        comb.ICMS.vICMSST = decimal(icms, "vICMSST");
    }
    if (const TDOVaXmlNode inter = ANode.child("ICMSInter"))
    {
        comb.ICMSInter.vBCICMSSTDest = decimal(inter, "vBCICMSSTDest");
        comb.ICMSInter.vICMSSTDest = decimal(inter, "vICMSSTDest");
    }
    if (const TDOVaXmlNode cons = ANode.child("ICMSCons"))
    {
        comb.ICMSCons.vBCICMSSTCons = decimal(cons, "vBCICMSSTCons");
        comb.ICMSCons.vICMSSTCons = decimal(cons, "vICMSSTCons");
        comb.ICMSCons.UFcons = texto(cons, "UFCons");
    }
}

// Distributes the taxes of one item. IPI and ISSQN are passed their own node and only when it
// exists, while the ICMS, PIS and COFINS readers get the whole imposto node, because each of them
// also reads a sibling group: ICMSUFDest, PISST or COFINSST.
void TNFeXmlReader::LerDetImposto(TDetCollectionItem &Item, const TDOVaXmlNode &ANode)
{
    if (!ANode)
        return;
    TImposto &imposto = Item.Imposto;
    imposto.vTotTrib = decimal(ANode, "vTotTrib");
    LerDetImpostoICMS(Item, ANode);
    if (const TDOVaXmlNode ipiNode = ANode.child("IPI"))
        LerDetImpostoIPI(imposto, ipiNode);
    if (const TDOVaXmlNode ii = ANode.child("II"))
    {
        imposto.II.vBc = decimal(ii, "vBC");
        imposto.II.vDespAdu = decimal(ii, "vDespAdu");
        imposto.II.vII = decimal(ii, "vII");
        imposto.II.vIOF = decimal(ii, "vIOF");
    }

    LerDetImpostoPIS(imposto, ANode);
    LerDetImpostoCOFINS(imposto, ANode);
    if (const TDOVaXmlNode iss = ANode.child("ISSQN"))
        LerDetImpostoISSQN(imposto, iss);
    // The last two groups go to the inherited readers, which get the node even when it is absent.
    Ler_ISel(ANode.child("IS"), imposto.ISel);
    Ler_IBSCBS(ANode.child("IBSCBS"), imposto.IBSCBS);
}

// ICMS with its shared and substitution variants, and the share of the destination state.
void TNFeXmlReader::LerDetImpostoICMS(TDetCollectionItem &Item, const TDOVaXmlNode &ANode)
{
    TImposto &imposto = Item.Imposto;
    const TDOVaXmlNode icms = ANode.child("ICMS");
    // Normally one group matches. If several are present, LerICMS runs for each and the last one
    // in the table decides the fields, which is why ICMSPart and ICMSST stand at its end: the
    // adjustment below then works on their CST.
    for (const char *grupo : gruposICMS)
        if (icms.child(grupo))
            LerICMS(Item, icms, grupo);
    // A reference, so the changes below go straight into the item. It has to follow the loop,
    // since LerICMS is what stores the CST.
    TCSTIcms &cst = imposto.ICMS.CST;
    // The CST text is the same in the ordinary and in the special group, so only the group name
    // tells them apart. ICMS10 with CST 10 stays cst10; ICMSPart with CST 10 is first stored as
    // cst10 and then becomes cstPart10. Other codes than the two tested are left alone, and
    // ICMSPart takes precedence when ICMSST is there too.
    if (icms.childByLocalName("ICMSPart"))
    {
        if (cst == cst10)
            cst = cstPart10;
        else if (cst == cst90)
            cst = cstPart90;
    }
    else if (icms.childByLocalName("ICMSST"))
    {
        // Same idea for ICMSST: 41 becomes cstRep41 and 60 becomes cstRep60, so later code can
        // tell these from ICMS40 and ICMS60 without the group name.
        if (cst == cst41)
            cst = cstRep41;
        else if (cst == cst60)
            cst = cstRep60;
    }

    // This group is a sibling of ICMS, not a part of it, hence the search from the imposto node.
    // It is read even when the item has no ICMS group.
    if (const TDOVaXmlNode uf = ANode.child("ICMSUFDest"))
    {
        TICMSUFDest &d = imposto.ICMSUFDest;
        d.vBCUFDest = decimal(uf, "vBCUFDest");
        d.vBCFCPUFDest = decimal(uf, "vBCFCPUFDest");
        d.pFCPUFDest = decimal(uf, "pFCPUFDest");
        d.pICMSUFDest = decimal(uf, "pICMSUFDest");
        d.pICMSInter = decimal(uf, "pICMSInter");
        d.pICMSInterPart = decimal(uf, "pICMSInterPart");
        d.vFCPUFDest = decimal(uf, "vFCPUFDest");
        d.vICMSUFDest = decimal(uf, "vICMSUFDest");
        d.vICMSUFRemet = decimal(uf, "vICMSUFRemet");
    }
}

void TNFeXmlReader::LerDetImpostoIPI(TImposto &imposto, const TDOVaXmlNode &ipiNode)
{
    TIPI &ipi = imposto.IPI;
    ipi.clEnq = texto(ipiNode, "clEnq");
    ipi.CNPJProd = texto(ipiNode, "CNPJProd");
    ipi.cSelo = texto(ipiNode, "cSelo");
    ipi.qSelo = inteiro(ipiNode, "qSelo");
    ipi.cEnq = texto(ipiNode, "cEnq");
    // Without a taxed or untaxed group the CST follows the direction of the note.
    if (NFe->Ide.tpNF == tnEntrada)
        ipi.CST = ipi53;
    else if (NFe->Ide.tpNF == tnSaida)
        ipi.CST = ipi03;
    // A group that is present replaces the default CST. IPINT comes second and carries nothing but
    // a CST, so with both groups its code wins while the amounts from IPITrib stay.
    if (const TDOVaXmlNode trib = ipiNode.child("IPITrib"))
    {
        ipi.CST = par(StrToCSTIPI, texto(trib, "CST"));
        ipi.vBC = decimal(trib, "vBC");
        ipi.qUnid = decimal(trib, "qUnid");
        ipi.vUnid = decimal(trib, "vUnid");
        ipi.pIPI = decimal(trib, "pIPI");
        ipi.vIPI = decimal(trib, "vIPI");
    }
    if (const TDOVaXmlNode nt = ipiNode.child("IPINT"))
        ipi.CST = par(StrToCSTIPI, texto(nt, "CST"));
}

// PIS and PIS by substitution.
void TNFeXmlReader::LerDetImpostoPIS(TImposto &imposto, const TDOVaXmlNode &ANode)
{
    // The four forms are independent tests, not a chain. PISAliq has a base and a percentage,
    // PISQtde a quantity and an amount per unit, PISNT only the CST, and PISOutr may use either
    // way of calculating. Fields a form does not read keep their former values, so for PISAliq the
    // quantity stays at its initial value.
    if (const TDOVaXmlNode pisNode = ANode.child("PIS"))
    {
        TPIS &pis = imposto.PIS;
        if (const TDOVaXmlNode g = pisNode.child("PISAliq"))
        {
            pis.CST = StrToCSTPIS(texto(g, "CST"));
            pis.vBC = decimal(g, "vBC");
            pis.pPIS = decimal(g, "pPIS");
            // The amount is taken from the file: a base of 1000.00 at 1.65 does not lead to 16.50
            // unless vPIS says so.
            pis.vPIS = decimal(g, "vPIS");
        }
        if (const TDOVaXmlNode g = pisNode.child("PISQtde"))
        {
            pis.CST = StrToCSTPIS(texto(g, "CST"));
            pis.qBCProd = decimal(g, "qBCProd");
            pis.vAliqProd = decimal(g, "vAliqProd");
            pis.vPIS = decimal(g, "vPIS");
        }
        if (const TDOVaXmlNode g = pisNode.child("PISNT"))
            pis.CST = StrToCSTPIS(texto(g, "CST"));
        if (const TDOVaXmlNode g = pisNode.child("PISOutr"))
        {
            pis.CST = StrToCSTPIS(texto(g, "CST"));
            pis.vBC = decimal(g, "vBC");
            pis.pPIS = decimal(g, "pPIS");
            pis.qBCProd = decimal(g, "qBCProd");
            pis.vAliqProd = decimal(g, "vAliqProd");
            pis.vPIS = decimal(g, "vPIS");
        }
    }

    // Stands beside PIS under imposto and has a target of its own, so an item can carry both and
    // neither overwrites the other.
    if (const TDOVaXmlNode st = ANode.child("PISST"))
    {
        TPISST &pisst = imposto.PISST;
        pisst.vBc = decimal(st, "vBC");
        pisst.pPis = decimal(st, "pPIS");
        pisst.qBCProd = decimal(st, "qBCProd");
        pisst.vAliqProd = decimal(st, "vAliqProd");
        pisst.vPIS = decimal(st, "vPIS");
        pisst.indSomaPISST = par(StrToindSomaPISST, texto(st, "indSomaPISST"));
    }
}

// COFINS and COFINS by substitution.
void TNFeXmlReader::LerDetImpostoCOFINS(TImposto &imposto, const TDOVaXmlNode &ANode)
{
    // Mirrors LerDetImpostoPIS form by form, with the same order and the same effect when several
    // groups are present. A change to how one of the two reads its groups usually belongs in the
    // other as well.
    if (const TDOVaXmlNode cofinsNode = ANode.child("COFINS"))
    {
        TCOFINS &cofins = imposto.COFINS;
        if (const TDOVaXmlNode g = cofinsNode.child("COFINSAliq"))
        {
            cofins.CST = StrToCSTCOFINS(texto(g, "CST"));
            cofins.vBC = decimal(g, "vBC");
            cofins.pCOFINS = decimal(g, "pCOFINS");
            cofins.vCOFINS = decimal(g, "vCOFINS");
        }
        if (const TDOVaXmlNode g = cofinsNode.child("COFINSQtde"))
        {
            cofins.CST = StrToCSTCOFINS(texto(g, "CST"));
            cofins.qBCProd = decimal(g, "qBCProd");
            cofins.vAliqProd = decimal(g, "vAliqProd");
            cofins.vCOFINS = decimal(g, "vCOFINS");
        }
        if (const TDOVaXmlNode g = cofinsNode.child("COFINSNT"))
            cofins.CST = StrToCSTCOFINS(texto(g, "CST"));
        if (const TDOVaXmlNode g = cofinsNode.child("COFINSOutr"))
        {
            cofins.CST = StrToCSTCOFINS(texto(g, "CST"));
            cofins.vBC = decimal(g, "vBC");
            cofins.pCOFINS = decimal(g, "pCOFINS");
            cofins.qBCProd = decimal(g, "qBCProd");
            cofins.vAliqProd = decimal(g, "vAliqProd");
            cofins.vCOFINS = decimal(g, "vCOFINS");
        }
    }

    // Independent of the COFINS group, as with PISST. indSomaCOFINSST is read only here, so
    // without the group it keeps its initial value.
    if (const TDOVaXmlNode st = ANode.child("COFINSST"))
    {
        TCOFINSST &cofinsst = imposto.COFINSST;
        cofinsst.vBC = decimal(st, "vBC");
        cofinsst.pCOFINS = decimal(st, "pCOFINS");
        cofinsst.qBCProd = decimal(st, "qBCProd");
        cofinsst.vAliqProd = decimal(st, "vAliqProd");
        cofinsst.vCOFINS = decimal(st, "vCOFINS");
        cofinsst.indSomaCOFINSST = par(StrToindSomaCOFINSST, texto(st, "indSomaCOFINSST"));
    }
}

// Expects an existing node: LerDetImposto has already tested it, so there is no check here. The
// service code cListServ stays text, which preserves a form such as "01.07", while municipality
// and country are numbers and read as 0 when absent.
void TNFeXmlReader::LerDetImpostoISSQN(TImposto &imposto, const TDOVaXmlNode &iss)
{
    TISSQN &issqn = imposto.ISSQN;
    issqn.vBC = decimal(iss, "vBC");
    issqn.vAliq = decimal(iss, "vAliq");
    issqn.vISSQN = decimal(iss, "vISSQN");
    issqn.cMunFG = inteiro(iss, "cMunFG");
    issqn.cListServ = texto(iss, "cListServ");
    issqn.cSitTrib = par(StrToISSQNcSitTrib, texto(iss, "cSitTrib"));
    issqn.vDeducao = decimal(iss, "vDeducao");
    issqn.vOutro = decimal(iss, "vOutro");
    issqn.vDescIncond = decimal(iss, "vDescIncond");
    issqn.vDescCond = decimal(iss, "vDescCond");
    issqn.vISSRet = decimal(iss, "vISSRet");
    issqn.indISS = par(StrToindISS, texto(iss, "indISS"));
    issqn.cServico = texto(iss, "cServico");
    issqn.cMun = inteiro(iss, "cMun");
    issqn.cPais = inteiro(iss, "cPais");
    issqn.nProcesso = texto(iss, "nProcesso");
    issqn.indIncentivo = StrToindIncentivo(texto(iss, "indIncentivo"));
}

// One reader for all the forms in gruposICMS. It asks for the fields of every form, and those that
// the given group lacks are assigned the result for an absent element. That makes a second call
// replace the first instead of merging with it. A new field needs one line here; a new form needs
// its name in the table, or it is not read at all.
void TNFeXmlReader::LerICMS(TDetCollectionItem &Item, const TDOVaXmlNode &AICMS, const char *grupo)
{
    const TDOVaXmlNode n = AICMS.child(grupo);
    TICMS &icms = Item.Imposto.ICMS;
    icms.orig = StrToOrig(texto(n, "orig"));
    // A group states either a CST or a CSOSN. Both are converted each time, so the one that is
    // absent gets whatever its converter returns for an empty text.
    icms.CST = StrToCSTICMS(texto(n, "CST"));
    icms.CSOSN = StrToCSOSNIcms(texto(n, "CSOSN"));
    icms.modBC = par(StrTomodBC, texto(n, "modBC"));
    icms.modBCST = par(StrTomodBCST, texto(n, "modBCST"));
    icms.motDesICMS = par(StrTomotDesICMS, texto(n, "motDesICMS"));
    icms.motDesICMSST = par(StrTomotDesICMS, texto(n, "motDesICMSST"));

    icms.pRedBC = decimal(n, "pRedBC");
    icms.vBC = decimal(n, "vBC");
    icms.pICMS = decimal(n, "pICMS");
    icms.vICMSOp = decimal(n, "vICMSOp");
    icms.pDif = decimal(n, "pDif");
    icms.vICMSDif = decimal(n, "vICMSDif");
    icms.vICMS = decimal(n, "vICMS");
    icms.vBCFCP = decimal(n, "vBCFCP");
    icms.pFCP = decimal(n, "pFCP");
    icms.vFCP = decimal(n, "vFCP");
    icms.pMVAST = decimal(n, "pMVAST");
    icms.pRedBCST = decimal(n, "pRedBCST");
    icms.vBCST = decimal(n, "vBCST");
    icms.pICMSST = decimal(n, "pICMSST");
    icms.vICMSST = decimal(n, "vICMSST");
    icms.vBCFCPST = decimal(n, "vBCFCPST");
    icms.pFCPST = decimal(n, "pFCPST");
    icms.vFCPST = decimal(n, "vFCPST");
    icms.pBCOp = decimal(n, "pBCOp");
    icms.vBCSTRet = decimal(n, "vBCSTRet");
    icms.vICMSSTRet = decimal(n, "vICMSSTRet");
    icms.vICMSDeson = decimal(n, "vICMSDeson");
    icms.vBCFCPSTRet = decimal(n, "vBCFCPSTRet");
    icms.pFCPSTRet = decimal(n, "pFCPSTRet");
    icms.vFCPSTRet = decimal(n, "vFCPSTRet");
    icms.pST = decimal(n, "pST");
    icms.pCredSN = decimal(n, "pCredSN");
    icms.vCredICMSSN = decimal(n, "vCredICMSSN");
    icms.vBCSTDest = decimal(n, "vBCSTDest");
    icms.vICMSSTDest = decimal(n, "vICMSSTDest");
    icms.pRedBCEfet = decimal(n, "pRedBCEfet");
    icms.vBCEfet = decimal(n, "vBCEfet");
    icms.pICMSEfet = decimal(n, "pICMSEfet");
    icms.vICMSEfet = decimal(n, "vICMSEfet");
    icms.vICMSSubstituto = decimal(n, "vICMSSubstituto");
    icms.vICMSSTDeson = decimal(n, "vICMSSTDeson");
    icms.pFCPDif = decimal(n, "pFCPDif");
    icms.vFCPDif = decimal(n, "vFCPDif");
    icms.vFCPEfet = decimal(n, "vFCPEfet");
    icms.adRemICMS = decimal(n, "adRemICMS");
    icms.vICMSMono = decimal(n, "vICMSMono");
    icms.adRemICMSReten = decimal(n, "adRemICMSReten");
    icms.vICMSMonoReten = decimal(n, "vICMSMonoReten");
    icms.vICMSMonoDif = decimal(n, "vICMSMonoDif");
    icms.adRemICMSRet = decimal(n, "adRemICMSRet");
    icms.vICMSMonoRet = decimal(n, "vICMSMonoRet");
    icms.qBCMono = decimal(n, "qBCMono");
    icms.qBCMonoReten = decimal(n, "qBCMonoReten");
    icms.pRedAdRem = decimal(n, "pRedAdRem");
    icms.qBCMonoRet = decimal(n, "qBCMonoRet");
    icms.vICMSMonoOp = decimal(n, "vICMSMonoOp");
    icms.qBCMonoDif = decimal(n, "qBCMonoDif");
    icms.adRemICMSDif = decimal(n, "adRemICMSDif");

    icms.UFST = texto(n, "UFST");
    icms.cBenefRBC = texto(n, "cBenefRBC");
    // The reason is read only with a reduction other than zero, so pRedAdRem has to be read before
    // this. With 0 or no reduction motRedAdRem is not assigned, and a motRedAdRem element in the
    // file is then not looked at and appears among the alerts.
    if (!icms.pRedAdRem.isZero())
        icms.motRedAdRem = par(StrTomotRedAdRem, texto(n, "motRedAdRem"));
    const QString deduz = texto(n, "indDeduzDeson");
    // Three outcomes, so that a missing answer is not taken for a no: "1" gives tieSim, "0" gives
    // tieNao, and anything else, an absent element included, gives tieNenhum.
    icms.indDeduzDeson = deduz == u"1" ? tieSim : deduz == u"0" ? tieNao : tieNenhum;
}

// An item holds at most one remark of each kind, so both are filled in place and nothing is added
// to a list. Either may be missing, in which case its target is left as it was.
void TNFeXmlReader::LerDetObsItem(TDetCollectionItem &Item, const TDOVaXmlNode &ANode)
{
    if (!ANode)
        return;
    if (const TDOVaXmlNode cont = ANode.child("obsCont"))
        lerObs(cont, Item.obsCont);
    if (const TDOVaXmlNode fisco = ANode.child("obsFisco"))
        lerObs(fisco, Item.obsFisco);
}
