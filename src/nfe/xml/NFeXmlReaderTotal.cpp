/*
 * Copies the closing groups of an NF-e XML document, from totals and transport through payment to
 * cane and agricultural data, into the model that NFe points to. Apart from LerCobr, the reader
 * methods receive the node of their own group and return at once if it is empty, leaving the model
 * as it was. An absent optional subgroup likewise leaves its target fields alone. The layout
 * version, tested with aPartirDe3 and aPartirDe4, decides which ISSQN totals are read and how
 * payments are laid out. The helpers at the top hold mappings that are needed for more than one
 * element or list.
 */
#include "nfe/model/pcnNFe.h"
#include "nfe/xml/NFeXmlReader.h"
#include "nfe/xml/NFeXmlReaderUtil.h"

using namespace DOVaDFe::Conversao;
using namespace pcnConversaoNFe;
using namespace nfexml;

namespace
{
// Appends exactly one payment per call and never empties the list, so the caller must clear pag
// before the first call. LerCobr uses it for both layouts, because the fields are the same whether
// the payment element is called detPag or pag.
void lerPagamento(const TDOVaXmlNode &node, TpagCollection &pag)
{
    TpagCollectionItem &p = pag.New();
    p.indPag = StrToIndpagEX(texto(node, "indPag"));
    p.tPag = par(StrToFormaPagamento, texto(node, "tPag"));
    p.xPag = texto(node, "xPag");
    p.vPag = decimal(node, "vPag");
    p.dPag = data(node, "dPag");
    p.CNPJPag = texto(node, "CNPJPag");
    p.UFPag = texto(node, "UFPag");
    // Card data is optional. Without a card element these fields keep what New() gave them.
    if (const TDOVaXmlNode card = node.child("card"))
    {
        p.tpIntegra = StrTotpIntegra(texto(card, "tpIntegra"));
        p.CNPJ = texto(card, "CNPJ");
        p.tBand = par(StrToBandeiraCartao, texto(card, "tBand"));
        p.cAut = texto(card, "cAut");
        p.CNPJReceb = texto(card, "CNPJReceb");
        p.idTermPag = texto(card, "idTermPag");
    }
}

// A template, so that it accepts any list type with Clear() and New() whose items have xCampo and
// xTexto; obsCont and obsFisco both go through it.
template <typename List> void lerObservacoes(const QList<TDOVaXmlNode> &nodes, List &list)
{
    // Clearing comes before the loop, so an empty node list leaves an empty result rather than
    // entries from an earlier read.
    list.Clear();
    for (const TDOVaXmlNode &node : nodes)
    {
        auto &obs = list.New();
        // xCampo is an attribute of the element while xTexto is a child element, hence the two
        // ways of reading. A missing attribute leaves the field as New() created it.
        if (const auto campo = node.attribute(QStringLiteral("xCampo")))
            obs.xCampo = *campo;
        obs.xTexto = texto(node, "xTexto");
    }
}

// Fills a vehicle that the caller supplies, which lets the single veicTransp and every reboque
// entry share one mapping.
void lerVeiculo(const TDOVaXmlNode &node, TveicTransp &veiculo)
{
    veiculo.placa = texto(node, "placa");
    veiculo.UF = texto(node, "UF");
    veiculo.RNTC = texto(node, "RNTC");
}
} // namespace

void TNFeXmlReader::LerTotal(const TDOVaXmlNode &ANode)
{
    if (!ANode)
        return;
    TTotal &total = NFe->Total;
    if (const TDOVaXmlNode n = ANode.child("ICMSTot"))
    {
        TICMSTot &t = total.ICMSTot;
        t.vBC = decimal(n, "vBC");
        t.vICMS = decimal(n, "vICMS");
        t.vICMSDeson = decimal(n, "vICMSDeson");
        t.vFCPUFDest = decimal(n, "vFCPUFDest");
        t.vICMSUFDest = decimal(n, "vICMSUFDest");
        t.vICMSUFRemet = decimal(n, "vICMSUFRemet");
        t.vFCP = decimal(n, "vFCP");
        t.vBCST = decimal(n, "vBCST");
        t.vST = decimal(n, "vST");
        t.vFCPST = decimal(n, "vFCPST");
        t.vFCPSTRet = decimal(n, "vFCPSTRet");
        t.qBCMono = decimal(n, "qBCMono");
        t.vICMSMono = decimal(n, "vICMSMono");
        t.qBCMonoReten = decimal(n, "qBCMonoReten");
        t.vICMSMonoReten = decimal(n, "vICMSMonoReten");
        t.qBCMonoRet = decimal(n, "qBCMonoRet");
        t.vICMSMonoRet = decimal(n, "vICMSMonoRet");
        // vProd here and vNF below are read through decimalObrig, unlike the other amounts of this
        // group; keep that difference when adding or moving fields.
        t.vProd = decimalObrig(n, "vProd");
        t.vFrete = decimal(n, "vFrete");
        t.vSeg = decimal(n, "vSeg");
        t.vDesc = decimal(n, "vDesc");
        t.vII = decimal(n, "vII");
        t.vIPI = decimal(n, "vIPI");
        t.vIPIDevol = decimal(n, "vIPIDevol");
        t.vPIS = decimal(n, "vPIS");
        t.vCOFINS = decimal(n, "vCOFINS");
        t.vOutro = decimal(n, "vOutro");
        t.vNF = decimalObrig(n, "vNF");
        t.vTotTrib = decimal(n, "vTotTrib");
    }
    if (const TDOVaXmlNode n = ANode.child("ISSQNtot"))
    {
        TISSQNtot &t = total.ISSQNtot;
        t.vServ = decimal(n, "vServ");
        t.vBC = decimal(n, "vBC");
        t.vISS = decimal(n, "vISS");
        t.vPIS = decimal(n, "vPIS");
        t.vCOFINS = decimal(n, "vCOFINS");
        // These fields are read only from layout 3 onwards. For older layouts they are not
        // assigned at all, so they keep their previous content.
        if (aPartirDe3())
        {
            t.dCompet = data(n, "dCompet");
            t.vDeducao = decimal(n, "vDeducao");
            t.vOutro = decimal(n, "vOutro");
            t.vDescIncond = decimal(n, "vDescIncond");
            t.vDescCond = decimal(n, "vDescCond");
            t.vISSRet = decimal(n, "vISSRet");
            // Empty text is replaced with "0" before the conversion, so StrToRegTribISSQN never
            // receives an empty string. A value such as "3" is passed on unchanged.
            const QString regime = texto(n, "cRegTrib");
            t.cRegTrib = StrToRegTribISSQN(regime.isEmpty() ? QStringLiteral("0") : regime);
        }
    }
    if (const TDOVaXmlNode n = ANode.child("retTrib"))
    {
        TretTrib &t = total.retTrib;
        t.vRetPIS = decimal(n, "vRetPIS");
        t.vRetCOFINS = decimal(n, "vRetCOFINS");
        t.vRetCSLL = decimal(n, "vRetCSLL");
        t.vBCIRRF = decimal(n, "vBCIRRF");
        t.vIRRF = decimal(n, "vIRRF");
        t.vBCRetPrev = decimal(n, "vBCRetPrev");
        t.vRetPrev = decimal(n, "vRetPrev");
    }
    // These two children are handed over without a presence test, so the called methods must cope
    // with an empty node.
    Ler_ISTot(ANode.child("ISTot"), total.ISTot);
    Ler_IBSCBSTot(ANode.child("IBSCBSTot"), total.IBSCBSTot);
    // vNFTot sits directly under the total node, not inside ICMSTot, and is read with flutuante
    // instead of decimal.
    total.vNFTot = flutuante(ANode, "vNFTot");
}

void TNFeXmlReader::LerTransp(const TDOVaXmlNode &ANode)
{
    if (!ANode)
        return;
    TTransp &transp = NFe->Transp;
    transp.modFrete = par(StrTomodFrete, texto(ANode, "modFrete"));
    transp.vagao = texto(ANode, "vagao");
    transp.balsa = texto(ANode, "balsa");
    if (const TDOVaXmlNode n = ANode.child("transporta"))
    {
        TTransporta &t = transp.Transporta;
        t.CNPJCPF = ObterCNPJCPF(n);
        t.xNome = textoHtml(n, "xNome");
        t.IE = texto(n, "IE");
        t.xEnder = texto(n, "xEnder");
        t.xMun = texto(n, "xMun");
        t.UF = texto(n, "UF");
    }
    if (const TDOVaXmlNode n = ANode.child("retTransp"))
    {
        TretTransp &r = transp.retTransp;
        r.vServ = decimal(n, "vServ");
        r.vBCRet = decimal(n, "vBCRet");
        r.pICMSRet = decimal(n, "pICMSRet");
        r.vICMSRet = decimal(n, "vICMSRet");
        r.CFOP = texto(n, "CFOP");
        r.cMunFG = inteiro(n, "cMunFG");
    }
    if (const TDOVaXmlNode n = ANode.child("veicTransp"))
        lerVeiculo(n, transp.veicTransp);
    // Both lists are emptied before their loops because the loops only append: two reboque
    // elements give two entries, even when the same model is read again.
    transp.Reboque.Clear();
    for (const TDOVaXmlNode &reboque : ANode.children("reboque"))
        lerVeiculo(reboque, transp.Reboque.New());
    transp.Vol.Clear();
    for (const TDOVaXmlNode &vol : ANode.children("vol"))
        LerTranspVol(vol);
}

// Appends one volume to the list in NFe. LerTransp empties that list beforehand; any other caller
// has to do the same if old volumes must not remain.
void TNFeXmlReader::LerTranspVol(const TDOVaXmlNode &ANode)
{
    if (!ANode)
        return;
    TVolCollectionItem &vol = NFe->Transp.Vol.New();
    vol.qVol = inteiro(ANode, "qVol");
    vol.esp = texto(ANode, "esp");
    vol.marca = texto(ANode, "marca");
    vol.nVol = texto(ANode, "nVol");
    vol.pesoL = decimal(ANode, "pesoL");
    vol.pesoB = decimal(ANode, "pesoB");
    vol.Lacres.Clear();
    // Each lacres element yields one entry, so three repeated elements give three seals for this
    // volume.
    for (const TDOVaXmlNode &lacre : ANode.children("lacres"))
        vol.Lacres.New().nLacre = texto(lacre, "nLacre");
}

// Takes the parent node rather than its own group, because cobr and pag are siblings beneath it
// and both are handled here.
void TNFeXmlReader::LerCobr(const TDOVaXmlNode &AInfNFe)
{
    if (const TDOVaXmlNode cobr = AInfNFe.childByLocalName("cobr"))
    {
        if (const TDOVaXmlNode fat = cobr.childByLocalName("fat"))
        {
            TFat &f = NFe->Cobr.Fat;
            f.nFat = texto(fat, "nFat");
            f.vOrig = decimal(fat, "vOrig");
            f.vDesc = decimal(fat, "vDesc");
            f.vLiq = decimal(fat, "vLiq");
        }
        // The clearing happens inside the cobr branch, so a document without cobr leaves the
        // duplicates list untouched.
        NFe->Cobr.Dup.Clear();
        for (const TDOVaXmlNode &dup : cobr.children("dup"))
        {
            TDupCollectionItem &d = NFe->Cobr.Dup.New();
            d.nDup = texto(dup, "nDup");
            d.dVenc = data(dup, "dVenc");
            d.vDup = decimal(dup, "vDup");
        }
    }

    // Payments are skipped before layout 3, and the list is then not even cleared.
    if (!aPartirDe3())
        return;
    TpagCollection &pag = NFe->pag;
    pag.Clear();
    // From layout 4 a single pag wraps the change amount and the detPag entries: one pag with two
    // detPag gives two payments plus vTroco. In layout 3 each pag is itself a payment, so two pag
    // elements give two payments and vTroco is not assigned.
    if (aPartirDe4())
    {
        if (const TDOVaXmlNode pagNode = AInfNFe.childByLocalName("pag"))
        {
            pag.vTroco = decimal(pagNode, "vTroco");
            for (const TDOVaXmlNode &det : pagNode.childrenByLocalName("detPag"))
                lerPagamento(det, pag);
        }
    }
    else
        for (const TDOVaXmlNode &p : AInfNFe.childrenByLocalName("pag"))
            lerPagamento(p, pag);
}

void TNFeXmlReader::LerInfIntermed(const TDOVaXmlNode &ANode)
{
    if (!ANode)
        return;
    NFe->infIntermed.CNPJ = texto(ANode, "CNPJ");
    NFe->infIntermed.idCadIntTran = texto(ANode, "idCadIntTran");
}

void TNFeXmlReader::LerInfAdic(const TDOVaXmlNode &ANode)
{
    if (!ANode)
        return;
    TInfAdic &inf = NFe->InfAdic;
    inf.infAdFisco = texto(ANode, "infAdFisco");
    inf.infCpl = texto(ANode, "infCpl");
    lerObservacoes(ANode.children("obsCont"), inf.obsCont);
    lerObservacoes(ANode.children("obsFisco"), inf.obsFisco);
    inf.procRef.Clear();
    for (const TDOVaXmlNode &proc : ANode.children("procRef"))
    {
        TprocRefCollectionItem &p = inf.procRef.New();
        p.nProc = texto(proc, "nProc");
        p.indProc = par(StrToindProc, texto(proc, "indProc"));
        p.tpAto = par(StrTotpAto, texto(proc, "tpAto"));
    }
}

void TNFeXmlReader::LerExporta(const TDOVaXmlNode &ANode)
{
    if (!ANode)
        return;
    TExporta &e = NFe->exporta;
    // The tag is written UFEmbarq although the field is UFembarq. XML names are case-sensitive, so
    // the string must follow the document and not the field.
    e.UFembarq = texto(ANode, "UFEmbarq");
    e.xLocEmbarq = texto(ANode, "xLocEmbarq");
    e.UFSaidaPais = texto(ANode, "UFSaidaPais");
    e.xLocExporta = texto(ANode, "xLocExporta");
    e.xLocDespacho = texto(ANode, "xLocDespacho");
}

void TNFeXmlReader::LerCompra(const TDOVaXmlNode &ANode)
{
    if (!ANode)
        return;
    NFe->compra.xNEmp = texto(ANode, "xNEmp");
    NFe->compra.xPed = texto(ANode, "xPed");
    NFe->compra.xCont = texto(ANode, "xCont");
}

// Reads the cane totals, then the daily supplies and the deductions. An invalid day number throws
// out of the method, at which point the totals and earlier days are already stored but the
// deductions have not been touched.
void TNFeXmlReader::LerCana(const TDOVaXmlNode &ANode)
{
    if (!ANode)
        return;
    Tcana &cana = NFe->cana;
    cana.safra = texto(ANode, "safra");
    cana.ref = texto(ANode, "ref");
    cana.qTotMes = flutuante(ANode, "qTotMes");
    cana.qTotAnt = flutuante(ANode, "qTotAnt");
    cana.qTotGer = flutuante(ANode, "qTotGer");
    cana.vFor = decimal(ANode, "vFor");
    cana.vTotDed = decimal(ANode, "vTotDed");
    cana.vLiqFor = decimal(ANode, "vLiqFor");
    cana.fordia.Clear();
    for (const TDOVaXmlNode &dia : ANode.children("forDia"))
    {
        dovaxml::Lendo(dia, "@dia");
        // This local variable hides the texto helper until the end of the loop body, so the helper
        // cannot be called by its plain name in here.
        const QString texto = ObterConteudoTag(dia.attribute(QStringLiteral("dia")));
        bool ok = false;
        // The day is an attribute and is converted by hand. "07" becomes 7, while "" or "1a" sets
        // ok to false and raises the exception.
        const int numero = texto.toInt(&ok);
        if (!ok)
            throw EDOVaException(QStringLiteral("\"%1\" não é um número inteiro válido").arg(texto));
        // The entry is created only after the number has been accepted, so a rejected day leaves
        // no half-filled item in the list.
        TForDiaCollectionItem &f = cana.fordia.New();
        f.dia = numero;
        f.qtde = decimal(dia, "qtde");
    }
    cana.deduc.Clear();
    for (const TDOVaXmlNode &deduc : ANode.children("deduc"))
    {
        TDeducCollectionItem &d = cana.deduc.New();
        d.xDed = texto(deduc, "xDed");
        d.vDed = decimal(deduc, "vDed");
    }
}

void TNFeXmlReader::LerInfRespTec(const TDOVaXmlNode &ANode)
{
    if (!ANode)
        return;
    TinfRespTec &r = NFe->infRespTec;
    r.CNPJ = texto(ANode, "CNPJ");
    r.xContato = texto(ANode, "xContato");
    r.email = texto(ANode, "email");
    r.fone = texto(ANode, "fone");
    r.idCSRT = inteiro(ANode, "idCSRT");
    r.hashCSRT = texto(ANode, "hashCSRT");
}

void TNFeXmlReader::LerAgropecuario(const TDOVaXmlNode &ANode)
{
    if (!ANode)
        return;
    Tagropecuario &agro = NFe->agropecuario;
    // Every text in this group is fetched through this lambda, so a change to how its tags are
    // looked up needs only one edit.
    const auto porNome = [](const TDOVaXmlNode &group, const char *name) { return textoPorNome(group, name); };
    for (const TDOVaXmlNode &def : ANode.children("defensivo"))
    {
        TdefensivoCollectionItem &d = agro.defensivo.New();
        d.nReceituario = porNome(def, "nReceituario");
        d.CPFRespTec = porNome(def, "CPFRespTec");
    }
    // The transit guide is a single optional group, written straight into the member instead of a
    // list.
    if (const TDOVaXmlNode guia = ANode.childByLocalName("guiaTransito"))
    {
        agro.guiaTransito.UFGuia = porNome(guia, "UFGuia");
        agro.guiaTransito.tpGuia = StrToTtpGuia(porNome(guia, "tpGuia"));
        agro.guiaTransito.serieGuia = porNome(guia, "serieGuia");
        agro.guiaTransito.nGuia = porNome(guia, "nGuia");
    }
}
