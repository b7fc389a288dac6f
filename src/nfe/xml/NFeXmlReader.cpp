/*
 * Walks the parsed XML of a note and copies it, group by group, into the TNFe supplied by the
 * caller. LerXml checks its inputs, loads the document and hands over to LerNota, which unwraps a
 * processed note, stores Id and versao and then calls the readers of the groups. The version gates
 * depend on the stored versao, so it has to be in place before LerInfNFe runs. dovaxml::Lendo
 * keeps the current position, from which LerXml locates a failure. Elements left unread become
 * alerts in ListaDeAlertas, not errors.
 */
#include "nfe/xml/NFeXmlReader.h"

#include "nfe/model/pcnNFe.h"
#include "nfe/xml/NFeXmlReaderUtil.h"

using namespace DOVaDFe::Conversao;
using namespace pcnConversaoNFe;
using namespace nfexml;

bool TNFeXmlReader::aPartirDe3() const
{
    return NFe->infNFe.Versao >= 3;
}

// Version 4.00 passes both gates, so what is read from version 3 on is read for it as well.
bool TNFeXmlReader::aPartirDe4() const
{
    return NFe->infNFe.Versao >= 4;
}

// Returns true or raises, so callers get no false to test. Errors from CarregarDocumento leave as
// they are, since they arise outside the try block; an EDOVaException from the readers is raised
// anew with its place in the file.
bool TNFeXmlReader::LerXml()
{
    if (!NFe)
        throw EDOVaException(QStringLiteral("Destino não informado, informe a classe [TNFe] de destino."));
    if (Arquivo.isEmpty())
        throw EDOVaException(QStringLiteral("Arquivo xml da Nfe não carregado."));
    // The alerts belong to one read; without this, those of an earlier file would mix with the new
    // ones. The two checks above come first, so a refused call leaves the old list alone.
    ListaDeAlertas.clear();
    // Items are counted while parsing: a file with thousands of them is refused before its tree costs memory.
    CarregarDocumento({"det", MaxItens,
                       QStringLiteral("A nota tem mais de %1 itens; o leiaute admite no máximo %1.").arg(MaxItens)});

    // A failure names the element it stopped at, the item and the file.
    try
    {
        LerNota();
    }
    catch (const EDOVaException &e)
    {
        throw EDOVaException(Localizar(e.Message(), dovaxml::GrupoLido(), dovaxml::NomeLido()));
    }
    return true;
}

// A root other than nfeProc or procNFe is taken as the note itself, whatever its name, so a
// foreign document fails at the missing infNFe.
void TNFeXmlReader::LerNota()
{
    TDOVaXmlNode nota = Document().root();
    // The position is shared state of dovaxml: it is set before anything can fail, so that an
    // error does not report a place left by an earlier read.
    dovaxml::Lendo(nota, nullptr);
    nota.markRead();
    const QString raiz = nota.name();
    // Keeps the outermost element while nota moves down to NFe, so the closing search for unread
    // elements also covers what stands beside the note.
    const TDOVaXmlNode documento = nota;
    if (raiz == u"nfeProc" || raiz == u"procNFe")
    {
        // The protocol is read first wherever it stands.
        LerProtNFe(nota.child("protNFe"));
        nota = nota.child("NFe");
        // A wrapper without NFe is accepted: the protocol is kept, the alerts are collected and
        // LerXml still returns true, with infNFe untouched.
        if (!nota)
        {
            AlertarNaoLidos(documento);
            return;
        }
    }

    dovaxml::Lendo(nota, nullptr);
    const TDOVaXmlNode infNFe = nota.child("infNFe");
    if (!infNFe)
        throw EDOVaException(QStringLiteral("Arquivo xml incorreto."));
    dovaxml::Lendo(infNFe, nullptr);
    const auto id = infNFe.attribute(QStringLiteral("Id"));
    if (!id)
        throw EDOVaException(QStringLiteral("Não encontrei o atributo: Id"));
    NFe->infNFe.ID = *id;
    // The version is required, not assumed, because it decides which elements the readers look
    // for.
    const auto versao = infNFe.attribute(QStringLiteral("versao"));
    if (!versao)
        throw EDOVaException(QStringLiteral("Não encontrei o atributo: versao"));
    // Names the attribute beforehand, so that a versao that cannot be converted is reported as
    // @versao.
    dovaxml::Lendo(infNFe, "@versao");
    NFe->infNFe.Versao = numero(*versao);

    LerInfNFe(infNFe);
    LerInfNFeSupl(nota.child("infNFeSupl"));
    LerInfPAA(nota.child("infPAA"), NFe->infPAA);
    // The signature's algorithms are not kept: a note is signed again with the writer's own.
    const TDOVaXmlNode assinatura = nota.child("Signature");
    LerSignature(assinatura, NFe->signature);
    // Marks the whole signature as read, which keeps the parts that are not stored out of the
    // alerts. It has to come before AlertarNaoLidos.
    assinatura.markRead(true);
    AlertarNaoLidos(documento);
}

// Has to run after the readers: an element counts as unread until one of them has looked at it, so
// an earlier call would report groups still waiting their turn.
void TNFeXmlReader::AlertarNaoLidos(const TDOVaXmlNode &ADocumento)
{
    for (const TDOVaXmlNode &n : ADocumento.unreadDescendants())
        ListaDeAlertas << Localizar(QStringLiteral("elemento desconhecido, não lido."), n);
}

// Without infProt, which is also the case when the whole protNFe is absent, procNFe stays as it
// was. tpAmb is the one element tested for presence, and the position is set to it first so that
// the error points there.
void TNFeXmlReader::LerProtNFe(const TDOVaXmlNode &ANode)
{
    const TDOVaXmlNode infProt = ANode.childByLocalName("infProt");
    if (!infProt)
        return;
    dovaxml::Lendo(infProt, "tpAmb");
    if (!infProt.child("tpAmb"))
        throw EDOVaException(QStringLiteral("A tag <tpAmb> está ausente no grupo <infProt> do XML carregado."));
    TProcDFe &prot = NFe->procNFe;
    prot.tpAmb = StrToTipoAmbiente(texto(infProt, "tpAmb"));
    prot.verAplic = texto(infProt, "verAplic");
    prot.chDFe = texto(infProt, "chNFe");
    prot.dhRecbto = data(infProt, "dhRecbto", tcDatHor);
    prot.nProt = texto(infProt, "nProt");
    prot.digVal = texto(infProt, "digVal");
    prot.cStat = inteiro(infProt, "cStat");
    prot.xMotivo = texto(infProt, "xMotivo");
    prot.cMsg = inteiro(infProt, "cMsg");
    prot.xMsg = texto(infProt, "xMsg");
}

// The order matters: LerIde stores tpNF, which LerDetImpostoIPI consults for its default CST, so
// ide has to be read before the items. Absent groups are passed on as empty nodes and each reader
// decides what that means; LerDest, for one, sets a default.
void TNFeXmlReader::LerInfNFe(const TDOVaXmlNode &ANode)
{
    LerIde(ANode.child("ide"));
    LerEmit(ANode.child("emit"));
    LerAvulsa(ANode.child("avulsa"));
    LerDest(ANode.child("dest"));
    LerRetirada(ANode.child("retirada"));
    LerEntrega(ANode.child("entrega"));
    for (const TDOVaXmlNode &aut : ANode.children("autXML"))
        NFe->autXML.New().CNPJCPF = ObterCNPJCPF(aut);
    // Each item costs kilobytes in memory; the layout allows 990, so a file with thousands is no note.
    const QList<TDOVaXmlNode> itens = ANode.children("det");
    // This method is public and can be given a tree that LerXml did not load, so the limit is
    // tested here too. 990 items pass; 991 raise before the first one is stored.
    if (itens.size() > MaxItens)
        throw EDOVaException(
            QStringLiteral("A nota tem %1 itens; o leiaute admite no máximo %2.").arg(itens.size()).arg(MaxItens));
    for (const TDOVaXmlNode &det : itens)
        LerDet(det);
    LerTotal(ANode.child("total"));
    LerTransp(ANode.child("transp"));
    // Takes infNFe itself, not a child, because billing and payment are both read there.
    LerCobr(ANode);
    LerInfIntermed(ANode.child("infIntermed"));
    LerInfAdic(ANode.child("infAdic"));
    LerExporta(ANode.child("exporta"));
    LerCompra(ANode.child("compra"));
    LerCana(ANode.child("cana"));
    LerInfRespTec(ANode.child("infRespTec"));
    LerAgropecuario(ANode.child("agropecuario"));
}

void TNFeXmlReader::LerIde(const TDOVaXmlNode &ANode)
{
    if (!ANode)
        return;
    TIde &ide = NFe->Ide;
    ide.cUF = inteiroObrig(ANode, "cUF");
    ide.cNF = inteiro(ANode, "cNF");
    // A cNF that reads as 0 is stored as -2, so the field does not hold 0 after a read: "00000000"
    // gives -2, "00000042" gives 42.
    if (ide.cNF == 0)
        ide.cNF = -2;
    ide.natOp = texto(ANode, "natOp");
    ide.indPag = StrToIndpagEX(texto(ANode, "indPag"));
    ide.modelo = inteiroObrig(ANode, "mod");
    ide.serie = inteiroObrig(ANode, "serie");
    ide.nNF = inteiroObrig(ANode, "nNF");
    // Both layouts end in the same fields. From version 3 on, date and time come together in dhEmi
    // and dhSaiEnt; before it, dEmi and dSaiEnt carry only the date and the time of exit goes to
    // hSaiEnt, which newer notes leave untouched.
    if (aPartirDe3())
    {
        ide.dEmi = dataObrig(ANode, "dhEmi", tcDatHor);
        ide.dSaiEnt = data(ANode, "dhSaiEnt", tcDatHor);
    }
    else
    {
        ide.dEmi = dataObrig(ANode, "dEmi");
        ide.dSaiEnt = data(ANode, "dSaiEnt");
        ide.hSaiEnt = dovaxml::LerHora(ANode, "hSaiEnt");
    }
    ide.dPrevEntrega = data(ANode, "dPrevEntrega");
    ide.tpNF = StrToTpNF(texto(ANode, "tpNF"));
    if (aPartirDe3())
        ide.idDest = par(StrToDestinoOperacao, texto(ANode, "idDest"));
    ide.cMunFG = inteiro(ANode, "cMunFG");
    ide.cMunFGIBS = inteiro(ANode, "cMunFGIBS");
    ide.tpImp = StrToTpImp(texto(ANode, "tpImp"));
    ide.tpEmis = StrToTipoEmissao(texto(ANode, "tpEmis"));
    ide.cDV = inteiro(ANode, "cDV");
    ide.tpAmb = StrToTipoAmbiente(texto(ANode, "tpAmb"));
    ide.finNFe = par(StrToFinNFe, texto(ANode, "finNFe"));
    // Below version 4 these fields are not assigned and keep what the TNFe already held; the other
    // gates work the same way.
    if (aPartirDe4())
    {
        ide.tpNFDebito = StrTotpNFDebito(texto(ANode, "tpNFDebito"));
        ide.tpNFCredito = StrTotpNFCredito(texto(ANode, "tpNFCredito"));
    }
    if (aPartirDe3())
    {
        ide.indFinal = par(StrToConsumidorFinal, texto(ANode, "indFinal"));
        ide.indPres = par(StrToPresencaComprador, texto(ANode, "indPres"));
    }
    if (aPartirDe4())
        ide.indIntermed = par(StrToIndIntermed, texto(ANode, "indIntermed"));
    ide.procEmi = StrToprocEmi(texto(ANode, "procEmi"));
    ide.verProc = texto(ANode, "verProc");
    ide.dhCont = data(ANode, "dhCont", tcDatHor);
    ide.xJust = texto(ANode, "xJust");
    ide.cIndOp = texto(ANode, "cIndOp");
    for (const TDOVaXmlNode &ref : ANode.children("NFref"))
        LerIdeNFref(ref);
    Ler_gCompraGov(ANode.child("gCompraGov"), ide.gCompraGov);
    Ler_gPagAntecipado(ANode.child("gPagAntecipado"), ide.gPagAntecipado);
}

// Adds one entry for an NFref, whatever kind of reference it holds: the forms are tried in turn
// and an absent group leaves its part of the entry alone. The entry joins the list before its
// fields are read, so a failure halfway leaves it there partly filled.
void TNFeXmlReader::LerIdeNFref(const TDOVaXmlNode &ANode)
{
    if (!ANode)
        return;
    TNFrefCollectionItem &ref = NFe->Ide.NFref.New();
    ref.refNFe = texto(ANode, "refNFe");
    ref.refNFeSig = texto(ANode, "refNFeSig");
    ref.refCTe = texto(ANode, "refCTe");
    if (const TDOVaXmlNode nf = ANode.child("refNF"))
    {
        ref.RefNF.cUF = inteiro(nf, "cUF");
        ref.RefNF.AAMM = texto(nf, "AAMM");
        ref.RefNF.CNPJ = texto(nf, "CNPJ");
        ref.RefNF.modelo = inteiro(nf, "mod");
        ref.RefNF.serie = inteiro(nf, "serie");
        ref.RefNF.nNF = inteiro(nf, "nNF");
    }
    if (const TDOVaXmlNode nfp = ANode.child("refNFP"))
    {
        ref.RefNFP.cUF = inteiro(nfp, "cUF");
        ref.RefNFP.AAMM = texto(nfp, "AAMM");
        ref.RefNFP.CNPJCPF = ObterCNPJCPF(nfp);
        ref.RefNFP.IE = texto(nfp, "IE");
        // The model is text here but a number in RefNF. Going through inteiro drops leading zeros,
        // so "04" is kept as "4".
        ref.RefNFP.modelo = QString::number(inteiro(nfp, "mod"));
        ref.RefNFP.serie = inteiro(nfp, "serie");
        ref.RefNFP.nNF = inteiro(nfp, "nNF");
    }
    if (const TDOVaXmlNode ecf = ANode.child("refECF"))
    {
        ref.RefECF.modelo = par(StrToECFModRef, texto(ecf, "mod"));
        ref.RefECF.nECF = texto(ecf, "nECF");
        ref.RefECF.nCOO = texto(ecf, "nCOO");
    }
}

void TNFeXmlReader::LerEmit(const TDOVaXmlNode &ANode)
{
    if (!ANode)
        return;
    TEmit &emitente = NFe->Emit;
    emitente.CNPJCPF = ObterCNPJCPF(ANode);
    emitente.xNome = texto(ANode, "xNome");
    emitente.xFant = texto(ANode, "xFant");
    emitente.IE = texto(ANode, "IE");
    emitente.IEST = texto(ANode, "IEST");
    emitente.IM = texto(ANode, "IM");
    emitente.CNAE = texto(ANode, "CNAE");
    emitente.CRT = par(StrToCRT, texto(ANode, "CRT"));
    emitente.ISUFEmit = texto(ANode, "ISUFEmit");
    LerEmitEnderEmit(ANode.child("enderEmit"));
}

namespace
{
// An address of a party; a missing country is Brazil.
void lerEndereco(const TDOVaXmlNode &node, TenderEmit &ender)
{
    ender.xLgr = texto(node, "xLgr");
    ender.nro = texto(node, "nro");
    ender.xCpl = texto(node, "xCpl");
    ender.xBairro = texto(node, "xBairro");
    ender.cMun = inteiro(node, "cMun");
    ender.xMun = texto(node, "xMun");
    ender.UF = texto(node, "UF");
    ender.CEP = inteiro(node, "CEP");
    ender.cPais = inteiro(node, "cPais");
    // Code and name are defaulted separately, each only when its own element reads as 0 or as
    // empty.
    if (ender.cPais == 0)
        ender.cPais = 1058;
    ender.xPais = texto(node, "xPais");
    if (ender.xPais.isEmpty())
        ender.xPais = QStringLiteral("BRASIL");
    ender.fone = texto(node, "fone");
}

// Serves both the pickup and the delivery place. Unlike lerEndereco it fills in no country, so 0
// and an empty name stay as signs that none was given. The CNPJ or CPF is left to the callers.
void lerLocal(const TDOVaXmlNode &node, TRetirada &local)
{
    local.xNome = textoHtml(node, "xNome");
    local.xLgr = texto(node, "xLgr");
    local.nro = texto(node, "nro");
    local.xCpl = texto(node, "xCpl");
    local.xBairro = texto(node, "xBairro");
    local.cMun = inteiro(node, "cMun");
    local.xMun = texto(node, "xMun");
    local.UF = texto(node, "UF");
    local.CEP = inteiro(node, "CEP");
    local.cPais = inteiro(node, "cPais");
    local.xPais = texto(node, "xPais");
    local.fone = texto(node, "fone");
    local.Email = texto(node, "email");
    local.IE = texto(node, "IE");
}
} // namespace

void TNFeXmlReader::LerEmitEnderEmit(const TDOVaXmlNode &ANode)
{
    if (ANode)
        lerEndereco(ANode, NFe->Emit.EnderEmit);
}

void TNFeXmlReader::LerAvulsa(const TDOVaXmlNode &ANode)
{
    if (!ANode)
        return;
    TAvulsa &avulsa = NFe->Avulsa;
    avulsa.CNPJ = texto(ANode, "CNPJ");
    avulsa.xOrgao = texto(ANode, "xOrgao");
    avulsa.matr = texto(ANode, "matr");
    avulsa.xAgente = texto(ANode, "xAgente");
    avulsa.fone = texto(ANode, "fone");
    avulsa.UF = texto(ANode, "UF");
    avulsa.nDAR = texto(ANode, "nDAR");
    avulsa.dEmi = data(ANode, "dEmi");
    avulsa.vDAR = decimal(ANode, "vDAR");
    avulsa.repEmi = texto(ANode, "repEmi");
    avulsa.dPag = data(ANode, "dPag");
}

void TNFeXmlReader::LerDest(const TDOVaXmlNode &ANode)
{
    TDest &dest = NFe->Dest;
    // A note may have no recipient at all. The document then still gets a definite indIEDest,
    // non-taxpayer, which is why LerInfNFe calls this without testing for dest.
    if (!ANode)
    {
        dest.indIEDest = inNaoContribuinte;
        return;
    }
    dest.CNPJCPF = ObterCNPJCPF(ANode);
    if (aPartirDe3())
        dest.idEstrangeiro = texto(ANode, "idEstrangeiro");
    dest.xNome = textoHtml(ANode, "xNome");
    // Before version 3 a recipient that is present leaves indIEDest as the document had it; the
    // default above is only for an absent dest.
    if (aPartirDe3())
        dest.indIEDest = StrToindIEDest(texto(ANode, "indIEDest"));
    dest.IE = texto(ANode, "IE");
    dest.ISUF = texto(ANode, "ISUF");
    if (aPartirDe3())
        dest.IM = texto(ANode, "IM");
    dest.Email = texto(ANode, "email");
    LerDestEnderDest(ANode.child("enderDest"));
}

void TNFeXmlReader::LerDestEnderDest(const TDOVaXmlNode &ANode)
{
    if (ANode)
        lerEndereco(ANode, NFe->Dest.EnderDest);
}

void TNFeXmlReader::LerRetirada(const TDOVaXmlNode &ANode)
{
    if (!ANode)
        return;
    NFe->Retirada.CNPJCPF = ObterCNPJCPF(ANode);
    lerLocal(ANode, NFe->Retirada);
}

void TNFeXmlReader::LerEntrega(const TDOVaXmlNode &ANode)
{
    if (!ANode)
        return;
    NFe->Entrega.CNPJCPF = ObterCNPJCPF(ANode);
    lerLocal(ANode, NFe->Entrega);
}

void TNFeXmlReader::LerInfNFeSupl(const TDOVaXmlNode &ANode)
{
    if (!ANode)
        return;
    // The inner call deals with the opening CDATA marker and the outer one with the closing
    // marker, working on the text that the first call returned.
    NFe->infNFeSupl.qrCode =
        semPrimeiro(semPrimeiro(texto(ANode, "qrCode"), QStringLiteral("<![CDATA[")), QStringLiteral("]]>"));
    NFe->infNFeSupl.urlChave = texto(ANode, "urlChave");
}

// The target comes as a parameter, so the method does not depend on where the group is kept. The
// key parts are looked for only inside PAASignature; without it just CNPJPAA is assigned.
void TNFeXmlReader::LerInfPAA(const TDOVaXmlNode &ANode, TinfPAA &infPAA)
{
    if (!ANode)
        return;
    infPAA.CNPJPAA = texto(ANode, "CNPJPAA");
    if (const TDOVaXmlNode assinatura = ANode.child("PAASignature"))
    {
        infPAA.SignatureValue = texto(assinatura, "SignatureValue");
        if (const TDOVaXmlNode chave = assinatura.child("RSAKeyValue"))
        {
            infPAA.Modulus = texto(chave, "Modulus");
            infPAA.Exponent = texto(chave, "Exponent");
        }
    }
}
