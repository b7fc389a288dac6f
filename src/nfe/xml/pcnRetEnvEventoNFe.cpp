/*
 * Turns the XML text held in XmlRetorno into the fields of a TRetEventoNFe. LerXml picks the path
 * by the root's local name: LerEvento fills InfEvento from the event itself, LerLote fills the
 * batch header and adds the answers to retEvento, and some roots take both. LerEvento settles the
 * event type first, because lerDetalhe reads the common fields and then the groups belonging to
 * that type. The small helpers turn absent elements into empty or zero values, so only a few bad
 * codes or missing elements raise an exception, which LerXml turns into false.
 */
#include "nfe/xml/pcnRetEnvEventoNFe.h"

#include "nfe/xml/DOVaXmlDom.h"
#include "nfe/xml/DOVaXmlReader.h"

using namespace pcnConversaoNFe;

namespace
{
// A null node, an absent child and a blank element all give the same empty string, so callers use
// isEmpty() to tell whether a value was supplied.
QString textoRetEvento(const TDOVaXmlNode &no, const char *nome)
{
    const TDOVaXmlNode filho = no ? no.childByLocalName(nome) : TDOVaXmlNode();
    return filho ? filho.textContent().trimmed() : QString();
}

int inteiroRetEvento(const TDOVaXmlNode &no, const char *nome)
{
    // The cast narrows 64 bits to int, which suits codes and counters; LerLote reads idLote
    // straight from the 64-bit helper instead.
    return static_cast<int>(dovaxml::SomenteDigitosInt64(textoRetEvento(no, nome)));
}

// Gives 0.0 when the text does not normalise to a number, so the caller cannot tell an absent
// value from a real zero.
double decimalRetEvento(const TDOVaXmlNode &no, const char *nome)
{
    const auto n = dovaxml::NormalizarDecimal(textoRetEvento(no, nome));
    return n ? n->toDouble() : 0.0;
}

// Date-times as the writer produces them; one that does not exist reads as none.
QDateTime dataHora(const TDOVaXmlNode &no, const char *nome, TDOVaTipoCampo tipo = tcDatHor)
{
    const QString t = textoRetEvento(no, nome);
    if (t.isEmpty())
        return {};
    try
    {
        // Nineteen characters reach to the seconds: "2024-05-10T14:30:00-03:00" becomes
        // "2024-05-10T14:30:00". The offset is cut off, not applied, so the clock time stays as
        // written. A ten-character date passes whole.
        return dovaxml::ConteudoTipado(t.left(19), tipo).toDateTime();
    }
    catch (const EDOVaException &)
    {
        return {};
    }
}

TDOVaTipoAmbiente ambienteRetEnvEventoNFe(const TDOVaXmlNode &no)
{
    return DOVaDFe::Conversao::StrToTipoAmbiente(textoRetEvento(no, "tpAmb"));
}

// A code the conversion rejects becomes teNaoMapeado instead of an error: the common fields are
// still read, and lerDetalheDoTipoRetEvento falls to its default case.
TDOVaTipoEvento tipoEventoRetEnvEventoNFe(const TDOVaXmlNode &no)
{
    bool ok = false;
    const TDOVaTipoEvento t = StrToTpEventoNFe(ok, textoRetEvento(no, "tpEvento"));
    return ok ? t : teNaoMapeado;
}

[[noreturn]] void falhar(const QString &msg) { throw EDOVaException(msg); }

// Shared by event types whose item groups differ only in the names of the group, quantity and
// unit, which the caller passes with the target list. valoresNoEstoque tells whether vIBS and vCBS
// are also read from the stock block.
void lerItens(const TDOVaXmlNode &det, const char *grupo, const char *qtd, const char *un, bool valoresNoEstoque,
              TDOVaObjectList<TgItemEventoCollectionItem> &lista)
{
    int n = 0;
    for (const TDOVaXmlNode &g : det.childrenByLocalName(grupo))
    {
        auto &it = lista.New();
        // Numbered by position from 1, not from the XML: three groups give 1, 2 and 3.
        // DFeReferenciado.nItem below is the one read from the document.
        it.nItem = ++n;
        it.vIBS = decimalRetEvento(g, "vIBS");
        it.vCBS = decimalRetEvento(g, "vCBS");
        if (const TDOVaXmlNode e = g.childByLocalName("gControleEstoque"))
        {
            it.gControleEstoque.quantidade = decimalRetEvento(e, qtd);
            it.gControleEstoque.unidade = textoRetEvento(e, un);
            if (valoresNoEstoque)
            {
                it.gControleEstoque.vIBS = decimalRetEvento(e, "vIBS");
                it.gControleEstoque.vCBS = decimalRetEvento(e, "vCBS");
            }
        }
        if (const TDOVaXmlNode r = g.childByLocalName("DFeReferenciado"))
        {
            it.DFeReferenciado.nItem = inteiroRetEvento(r, "nItem");
            it.DFeReferenciado.chaveAcesso = textoRetEvento(r, "chaveAcesso");
        }
    }
}

// The payments of a financial reconciliation event.
void lerDetPagRetEvento(const TDOVaXmlNode &D, TDetEvento &d)
{
    bool ok = false;
    for (const TDOVaXmlNode &p : D.childrenByLocalName("detPag"))
    {
        auto &pg = d.detPag.New();
        const QString ind = textoRetEvento(p, "indPag");
        // Absence is accepted and recorded as ipNenhum, while a filled text that fails to convert,
        // or converts to ipNenhum, abandons the whole document.
        if (ind.isEmpty())
            pg.indPag = ipNenhum;
        else
        {
            pg.indPag = StrToIndpag(ok, ind);
            if (!ok || pg.indPag == ipNenhum)
                falhar(QStringLiteral("Valor string inválido para TpcnIndicadorPagamento: %1").arg(ind));
        }
        // An absent code leaves the field at its initial value instead of sending an empty text to
        // the conversion; tBand below does the same.
        if (const QString t = textoRetEvento(p, "tPag"); !t.isEmpty())
            pg.tPag = StrToFormaPagamento(ok, t);
        pg.xPag = textoRetEvento(p, "xPag");
        pg.vPag = decimalRetEvento(p, "vPag");
        // An absent or unreadable date ends as an invalid QDate, not as an error.
        pg.dPag = dataHora(p, "dPag", tcDat).date();
        pg.CNPJPag = textoRetEvento(p, "CNPJPag");
        pg.UFPag = textoRetEvento(p, "UFPag");
        pg.CNPJIF = textoRetEvento(p, "CNPJIF");
        if (const QString t = textoRetEvento(p, "tBand"); !t.isEmpty())
            pg.tBand = StrToBandeiraCartao(ok, t);
        pg.cAut = textoRetEvento(p, "cAut");
        pg.CNPJReceb = textoRetEvento(p, "CNPJReceb");
        pg.UFReceb = textoRetEvento(p, "UFReceb");
    }
}

void lerCredPresRetEvento(const TDOVaXmlNode &D, TDetEvento &d)
{
    int n = 0;
    for (const TDOVaXmlNode &g : D.childrenByLocalName("gCredPresOper"))
    {
        auto &c = d.gCredPres.New();
        c.nItem = ++n;
        c.vBCCredPres = decimalRetEvento(g, "vBCCredPres");
        const QString cod = textoRetEvento(g, "cCredPres");
        // An empty code skips the conversion and is accepted; a filled one that the conversion
        // rejects stops the reading.
        if (!cod.isEmpty() && !DOVaDFe::Conversao::TryStrTocCredPres(cod, c.cCredPres))
            falhar(QStringLiteral("Valor string inválido para TcCredPres: %1").arg(cod));
        // The braces fill the target by position, pCredPres before vCredPres, so they depend on
        // the order of its fields.
        if (const TDOVaXmlNode i = g.childByLocalName("gIBSCredPres"))
            c.gIBSCredPres = {decimalRetEvento(i, "pCredPres"), decimalRetEvento(i, "vCredPres")};
        if (const TDOVaXmlNode i = g.childByLocalName("gCBSCredPres"))
            c.gCBSCredPres = {decimalRetEvento(i, "pCredPres"), decimalRetEvento(i, "vCredPres")};
    }
}

// The fields and item groups only some types of event carry.
void lerDetalheDoTipoRetEvento(const TDOVaXmlNode &D, TDOVaTipoEvento tipo, TDetEvento &d)
{
    // The type has to decide, not the group's name: gConsumo and gPerecimento each occur under two
    // types and go to a different list for each.
    switch (tipo)
    {
    case teCancSubst:
        d.chNFeRef = textoRetEvento(D, "chNFeRef");
        break;
    case teCancGenerico:
        d.tpEventoAut = textoRetEvento(D, "tpEventoAut");
        break;
    case teImporALCZFM:
        lerItens(D, "gConsumo", "qtde", "unidade", false, d.gConsumoZFM);
        break;
    case tePerecPerdaRouboFurtoTranspContratFornec:
        lerItens(D, "gPerecimento", "qPerecimento", "uPerecimento", true, d.gPerecimentoForn);
        break;
    case teFornecNaoRealizPagAntec:
        lerItens(D, "gItemNaoFornecido", "qNaoFornecida", "uNaoFornecida", false, d.gItemNaoFornecido);
        break;
    case teDestItemConsPessoal:
        lerItens(D, "gConsumo", "qConsumo", "uConsumo", false, d.gConsumo);
        break;
    case tePerecPerdaRouboFurtoTranspContratAqu:
        lerItens(D, "gPerecimento", "qPerecimento", "uPerecimento", false, d.gPerecimento);
        break;
    case teImobilizacaoItem:
        lerItens(D, "gImobilizacao", "qImobilizado", "uImobilizado", false, d.gImobilizacao);
        break;
    case teSolicApropCredCombustivel:
        lerItens(D, "gConsumoComb", "qComb", "uComb", false, d.gConsumoComb);
        break;
    case teSolicApropCredBensServicos:
    {
        // Only two credit amounts are taken from each group, with no stock or reference block, so
        // lerItens is not used here.
        int n = 0;
        for (const TDOVaXmlNode &g : D.childrenByLocalName("gCredito"))
        {
            auto &c = d.gCredito.New();
            c.nItem = ++n;
            c.vCredIBS = decimalRetEvento(g, "vCredIBS");
            c.vCredCBS = decimalRetEvento(g, "vCredCBS");
        }
        break;
    }
    case teSolicApropCredPres:
        lerCredPresRetEvento(D, d);
        break;
    case teAceiteDebitoApuracaoNotaCredito:
    case teManifPedTransfCredIBSSucessao:
    case teManifPedTransfCredCBSSucessao:
        d.indAceitacao = DOVaDFe::Conversao::StrToIndAceitacao(textoRetEvento(D, "indAceitacao"));
        break;
    case teAtualizacaoDataPrevisaoEntrega:
        d.dPrevEntrega = dataHora(D, "dPrevEntrega", tcDat).date();
        break;
    default:
        break;
    }
}

void lerDetalhe(const TDOVaXmlNode &D, TDOVaTipoEvento tipo, TDetEvento &d)
{
    d.versao = ObterConteudoTag(D.attribute(QStringLiteral("versao")));
    d.descEvento = textoRetEvento(D, "descEvento");
    d.xCorrecao = textoRetEvento(D, "xCorrecao");
    d.setXCondUso(textoRetEvento(D, "xCondUso"));
    d.nProt = textoRetEvento(D, "nProt");
    d.xJust = textoRetEvento(D, "xJust");
    d.verAplic = textoRetEvento(D, "verAplic");
    d.IE = textoRetEvento(D, "IE");
    d.nDoc = textoRetEvento(D, "nDoc");
    d.xNome = textoRetEvento(D, "xNome");
    d.hashComprovante = textoRetEvento(D, "hashComprovante");
    d.nProtEvento = textoRetEvento(D, "nProtEvento");
    d.idPedidoCancelado = textoRetEvento(D, "idPedidoCancelado");
    d.xJustMotivo = textoRetEvento(D, "xJustMotivo");
    d.hashTentativaEntrega = textoRetEvento(D, "hashTentativaEntrega");
    d.cOrgaoAutor = inteiroRetEvento(D, "cOrgaoAutor");
    d.nTentativa = inteiroRetEvento(D, "nTentativa");
    bool ok = false;
    if (const QString t = textoRetEvento(D, "tpAutor"); !t.isEmpty())
        d.tpAutor = StrToTipoAutor(ok, t);
    if (const QString t = textoRetEvento(D, "tpNF"); !t.isEmpty())
        d.tpNF = DOVaDFe::Conversao::StrToTpNF(t);
    // An absent element leaves the initial value and a recognised code is kept, but a filled text
    // that is unknown or means taNaoInformar becomes taNaoPermite.
    if (const QString t = textoRetEvento(D, "tpAutorizacao"); !t.isEmpty())
    {
        d.tpAutorizacao = StrToAutorizacao(ok, t);
        if (!ok || d.tpAutorizacao == taNaoInformar)
            d.tpAutorizacao = taNaoPermite;
    }
    d.tpMotivo = StrTotpMotivo(ok, textoRetEvento(D, "tpMotivo"));
    d.dhEmi = dataHora(D, "dhEmi");
    d.dhEntrega = dataHora(D, "dhEntrega");
    d.dhHashComprovante = dataHora(D, "dhHashComprovante");
    d.dhTentativaEntrega = dataHora(D, "dhTentativaEntrega");
    d.dhHashTentativaEntrega = dataHora(D, "dhHashTentativaEntrega");
    d.latGPS = decimalRetEvento(D, "latGPS");
    d.longGPS = decimalRetEvento(D, "longGPS");
    if (const TDOVaXmlNode dest = D.childByLocalName("dest"))
    {
        d.dest.UF = textoRetEvento(dest, "UF");
        d.dest.CNPJCPF = ObterConteudoTagCNPJCPF(dest);
        d.dest.idEstrangeiro = textoRetEvento(dest, "idEstrangeiro");
        d.dest.IE = textoRetEvento(dest, "IE");
        // These amounts sit inside dest in the XML but are stored on the detail itself, not on
        // d.dest; without a dest element they stay untouched.
        d.vNF = decimalRetEvento(dest, "vNF");
        d.vICMS = decimalRetEvento(dest, "vICMS");
        d.vST = decimalRetEvento(dest, "vST");
    }
    if (const TDOVaXmlNode aut = D.childByLocalName("autXML"))
        d.autXML.New().CNPJCPF = ObterConteudoTagCNPJCPF(aut);
    for (const TDOVaXmlNode &it : D.childrenByLocalName("itemPedido"))
    {
        auto &i = d.itemPedido.New();
        // The number comes from the document's numItem attribute, unlike the counted nItem of the
        // other lists, so gaps and order stay as sent.
        i.numItem = static_cast<int>(dovaxml::SomenteDigitosInt64(ObterConteudoTag(it.attribute(QStringLiteral("numItem")))));
        i.qtdeItem = decimalRetEvento(it, "qtdeItem");
    }
    // Payments are looked for whatever the event type; only the call after this one depends on
    // tipo.
    lerDetPagRetEvento(D, d);
    lerDetalheDoTipoRetEvento(D, tipo, d);
}
} // namespace

void TRetEventoNFe::LerEvento(const TDOVaXmlNode &E)
{
    // A missing infEvento is not an error here: InfEvento simply keeps what it had.
    if (!E)
        return;
    InfEvento.id = ObterConteudoTag(E.attribute(QStringLiteral("Id")));
    InfEvento.setCOrgao(inteiroRetEvento(E, "cOrgao"));
    InfEvento.tpAmb = ambienteRetEnvEventoNFe(E);
    InfEvento.CNPJ = ObterConteudoTagCNPJCPF(E);
    InfEvento.chNFe = textoRetEvento(E, "chNFe");
    InfEvento.dhEvento = dataHora(E, "dhEvento");
    // Must be set before detEvento is read below, since lerDetalhe chooses the type's groups by
    // it.
    InfEvento.tpEvento = tipoEventoRetEnvEventoNFe(E);
    InfEvento.nSeqEvento = inteiroRetEvento(E, "nSeqEvento");
    InfEvento.versaoEvento = textoRetEvento(E, "verEvento");
    if (const TDOVaXmlNode D = E.childByLocalName("detEvento"))
        lerDetalhe(D, InfEvento.tpEvento, InfEvento.detEvento);
}

void TRetEventoNFe::LerLote(const TDOVaXmlNode &N)
{
    versao = ObterConteudoTag(N.attribute(QStringLiteral("versao")));
    idLote = dovaxml::SomenteDigitosInt64(textoRetEvento(N, "idLote"));
    // An absent tpAmb keeps the current value, whereas the texts and numbers around it are
    // overwritten with empty or zero.
    if (!textoRetEvento(N, "tpAmb").isEmpty())
        tpAmb = ambienteRetEnvEventoNFe(N);
    verAplic = textoRetEvento(N, "verAplic");
    cOrgao = inteiroRetEvento(N, "cOrgao");
    cStat = inteiroRetEvento(N, "cStat");
    xMotivo = textoRetEvento(N, "xMotivo");
    for (const TDOVaXmlNode &ret : N.childrenByLocalName("retEvento"))
    {
        const TDOVaXmlNode R = ret.childByLocalName("infEvento");
        // Tested before New(), so a retEvento without infEvento leaves no blank entry in the list.
        if (!R)
            continue;
        TRetInfEvento &r = retEvento.New().RetInfEvento;
        // Serialised again from the parsed tree, so the text may differ in form from the same
        // passage in XmlRetorno.
        r.XML = TDOVaXmlDocument::toString(R);
        r.Id = ObterConteudoTag(R.attribute(QStringLiteral("Id")));
        r.tpAmb = ambienteRetEnvEventoNFe(R);
        r.verAplic = textoRetEvento(R, "verAplic");
        r.xMotivo = textoRetEvento(R, "xMotivo");
        r.chNFe = textoRetEvento(R, "chNFe");
        r.xEvento = textoRetEvento(R, "xEvento");
        r.emailDest = textoRetEvento(R, "emailDest");
        r.nProt = textoRetEvento(R, "nProt");
        r.cOrgao = inteiroRetEvento(R, "cOrgao");
        r.cStat = inteiroRetEvento(R, "cStat");
        r.nSeqEvento = inteiroRetEvento(R, "nSeqEvento");
        r.cOrgaoAutor = inteiroRetEvento(R, "cOrgaoAutor");
        r.tpEvento = tipoEventoRetEnvEventoNFe(R);
        r.CNPJDest = textoRetEvento(R, "CNPJDest");
        // CNPJDest then carries a CPF, which has 11 digits where a numeric CNPJ has 14.
        if (r.CNPJDest.isEmpty())
            r.CNPJDest = textoRetEvento(R, "CPFDest");
        r.dhRegEvento = dataHora(R, "dhRegEvento");
        // The key is the node's own text, so textoRetEvento, which looks for a child, does not fit
        // here.
        for (const TDOVaXmlNode &p : R.childrenByLocalName("chNFePend"))
            r.chNFePend.New().ChavePend = p.textContent().trimmed();
    }
}

// The caller must fill XmlRetorno first. The event and batch data are read before the signature,
// so a failure there comes after those fields are set.
bool TRetEventoNFe::LerXml()
{
    if (XmlRetorno.isEmpty())
        return false;
    try
    {
        TDOVaXmlDocument doc;
        doc.parse(XmlRetorno);
        const TDOVaXmlNode root = doc.root();
        if (!root)
            return true;
        const QString nome = root.localName();
        // Goes from the enclosing element through evento to infEvento. A missing evento stops the
        // reading; a missing infEvento gives a null node, which LerEvento ignores.
        const auto evento = [](const TDOVaXmlNode &pai) {
            const TDOVaXmlNode e = pai.childByLocalName("evento");
            if (!e)
                falhar(QStringLiteral("Elemento evento não encontrado"));
            return e.childByLocalName("infEvento");
        };
        // One root serves both calls, as the event and any retEvento are its direct children. A
        // root name that matches no branch reads no event data, yet still reaches the Signature
        // step and returns true.
        if (nome == u"procEventoNFe" || nome == u"envEvento")
        {
            versao = ObterConteudoTag(root.attribute(QStringLiteral("versao")));
            LerEvento(evento(root));
            LerLote(root);
        }
        else if (nome == u"NFeDFe")
        {
            // The wrapper nests procEventoNFe inside procEventoNFe; a null outer node gives a null
            // inner one, so a single test covers both.
            const TDOVaXmlNode externo = root.childByLocalName("procEventoNFe");
            const TDOVaXmlNode interno = externo ? externo.childByLocalName("procEventoNFe") : TDOVaXmlNode();
            if (!interno)
                falhar(QStringLiteral("Elemento procEventoNFe não encontrado"));
            versao = ObterConteudoTag(interno.attribute(QStringLiteral("versao")));
            LerEvento(evento(interno));
            LerLote(root);
        }
        else if (nome == u"retEnvEvento")
            LerLote(root);
        else if (nome == u"evento")
            LerEvento(root.childByLocalName("infEvento"));

        // Looks only directly under the root, which is where a bare evento carries its signature.
        if (const TDOVaXmlNode sig = root.childByLocalName("Signature"))
        {
            const TDOVaXmlNode signedInfo = sig.childByLocalName("SignedInfo");
            const TDOVaXmlNode keyInfo = sig.childByLocalName("KeyInfo");
            // Checks only that these parts are present before LerSignature reads them.
            if (!signedInfo || !signedInfo.childByLocalName("Reference") || !keyInfo ||
                !keyInfo.childByLocalName("X509Data"))
                falhar(QStringLiteral("Assinatura incompleta"));
            LerSignature(sig, signature);
        }
        return true;
    }
    catch (const std::exception &)
    {
        // The exception's message ends here: the caller learns that reading failed, not where or
        // why.
        return false;
    }
}
