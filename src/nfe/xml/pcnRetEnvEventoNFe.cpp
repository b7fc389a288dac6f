#include "nfe/xml/pcnRetEnvEventoNFe.h"

#include "nfe/xml/DOVaXmlDom.h"
#include "nfe/xml/DOVaXmlReader.h"

using namespace pcnConversaoNFe;

namespace
{
QString texto(const TDOVaXmlNode &no, const char *nome)
{
    const TDOVaXmlNode filho = no ? no.childByLocalName(nome) : TDOVaXmlNode();
    return filho ? filho.textContent().trimmed() : QString();
}

int inteiro(const TDOVaXmlNode &no, const char *nome)
{
    return static_cast<int>(dovaxml::SomenteDigitosInt64(texto(no, nome)));
}

double decimal(const TDOVaXmlNode &no, const char *nome)
{
    const auto n = dovaxml::NormalizarDecimal(texto(no, nome));
    return n ? n->toDouble() : 0.0;
}

// Date-times as the writer produces them; one that does not exist reads as none.
QDateTime dataHora(const TDOVaXmlNode &no, const char *nome, TDOVaTipoCampo tipo = tcDatHor)
{
    const QString t = texto(no, nome);
    if (t.isEmpty())
        return {};
    try
    {
        return dovaxml::ConteudoTipado(t.left(19), tipo).toDateTime();
    }
    catch (const EDOVaException &)
    {
        return {};
    }
}

TDOVaTipoAmbiente ambiente(const TDOVaXmlNode &no)
{
    return DOVaDFe::Conversao::StrToTipoAmbiente(texto(no, "tpAmb"));
}

TDOVaTipoEvento tipoEvento(const TDOVaXmlNode &no)
{
    bool ok = false;
    const TDOVaTipoEvento t = StrToTpEventoNFe(ok, texto(no, "tpEvento"));
    return ok ? t : teNaoMapeado;
}

[[noreturn]] void falhar(const QString &msg) { throw EDOVaException(msg); }

void lerItens(const TDOVaXmlNode &det, const char *grupo, const char *qtd, const char *un, bool valoresNoEstoque,
              TDOVaObjectList<TgItemEventoCollectionItem> &lista)
{
    int n = 0;
    for (const TDOVaXmlNode &g : det.childrenByLocalName(grupo))
    {
        auto &it = lista.New();
        it.nItem = ++n;
        it.vIBS = decimal(g, "vIBS");
        it.vCBS = decimal(g, "vCBS");
        if (const TDOVaXmlNode e = g.childByLocalName("gControleEstoque"))
        {
            it.gControleEstoque.quantidade = decimal(e, qtd);
            it.gControleEstoque.unidade = texto(e, un);
            if (valoresNoEstoque)
            {
                it.gControleEstoque.vIBS = decimal(e, "vIBS");
                it.gControleEstoque.vCBS = decimal(e, "vCBS");
            }
        }
        if (const TDOVaXmlNode r = g.childByLocalName("DFeReferenciado"))
        {
            it.DFeReferenciado.nItem = inteiro(r, "nItem");
            it.DFeReferenciado.chaveAcesso = texto(r, "chaveAcesso");
        }
    }
}

void lerDetalhe(const TDOVaXmlNode &D, TDOVaTipoEvento tipo, TDetEvento &d)
{
    d.versao = ObterConteudoTag(D.attribute(QStringLiteral("versao")));
    d.descEvento = texto(D, "descEvento");
    d.xCorrecao = texto(D, "xCorrecao");
    d.setXCondUso(texto(D, "xCondUso"));
    d.nProt = texto(D, "nProt");
    d.xJust = texto(D, "xJust");
    d.verAplic = texto(D, "verAplic");
    d.IE = texto(D, "IE");
    d.nDoc = texto(D, "nDoc");
    d.xNome = texto(D, "xNome");
    d.hashComprovante = texto(D, "hashComprovante");
    d.nProtEvento = texto(D, "nProtEvento");
    d.idPedidoCancelado = texto(D, "idPedidoCancelado");
    d.xJustMotivo = texto(D, "xJustMotivo");
    d.hashTentativaEntrega = texto(D, "hashTentativaEntrega");
    d.cOrgaoAutor = inteiro(D, "cOrgaoAutor");
    d.nTentativa = inteiro(D, "nTentativa");
    bool ok = false;
    if (const QString t = texto(D, "tpAutor"); !t.isEmpty())
        d.tpAutor = StrToTipoAutor(ok, t);
    if (const QString t = texto(D, "tpNF"); !t.isEmpty())
        d.tpNF = DOVaDFe::Conversao::StrToTpNF(t);
    if (const QString t = texto(D, "tpAutorizacao"); !t.isEmpty())
    {
        d.tpAutorizacao = StrToAutorizacao(ok, t);
        if (!ok || d.tpAutorizacao == taNaoInformar)
            d.tpAutorizacao = taNaoPermite;
    }
    d.tpMotivo = StrTotpMotivo(ok, texto(D, "tpMotivo"));
    d.dhEmi = dataHora(D, "dhEmi");
    d.dhEntrega = dataHora(D, "dhEntrega");
    d.dhHashComprovante = dataHora(D, "dhHashComprovante");
    d.dhTentativaEntrega = dataHora(D, "dhTentativaEntrega");
    d.dhHashTentativaEntrega = dataHora(D, "dhHashTentativaEntrega");
    d.latGPS = decimal(D, "latGPS");
    d.longGPS = decimal(D, "longGPS");
    if (const TDOVaXmlNode dest = D.childByLocalName("dest"))
    {
        d.dest.UF = texto(dest, "UF");
        d.dest.CNPJCPF = ObterConteudoTagCNPJCPF(dest);
        d.dest.idEstrangeiro = texto(dest, "idEstrangeiro");
        d.dest.IE = texto(dest, "IE");
        d.vNF = decimal(dest, "vNF");
        d.vICMS = decimal(dest, "vICMS");
        d.vST = decimal(dest, "vST");
    }
    if (const TDOVaXmlNode aut = D.childByLocalName("autXML"))
        d.autXML.New().CNPJCPF = ObterConteudoTagCNPJCPF(aut);
    for (const TDOVaXmlNode &it : D.childrenByLocalName("itemPedido"))
    {
        auto &i = d.itemPedido.New();
        i.numItem = static_cast<int>(dovaxml::SomenteDigitosInt64(ObterConteudoTag(it.attribute(QStringLiteral("numItem")))));
        i.qtdeItem = decimal(it, "qtdeItem");
    }
    for (const TDOVaXmlNode &p : D.childrenByLocalName("detPag"))
    {
        auto &pg = d.detPag.New();
        const QString ind = texto(p, "indPag");
        if (ind.isEmpty())
            pg.indPag = ipNenhum;
        else
        {
            pg.indPag = StrToIndpag(ok, ind);
            if (!ok || pg.indPag == ipNenhum)
                falhar(QStringLiteral("Valor string inválido para TpcnIndicadorPagamento: %1").arg(ind));
        }
        if (const QString t = texto(p, "tPag"); !t.isEmpty())
            pg.tPag = StrToFormaPagamento(ok, t);
        pg.xPag = texto(p, "xPag");
        pg.vPag = decimal(p, "vPag");
        pg.dPag = dataHora(p, "dPag", tcDat).date();
        pg.CNPJPag = texto(p, "CNPJPag");
        pg.UFPag = texto(p, "UFPag");
        pg.CNPJIF = texto(p, "CNPJIF");
        if (const QString t = texto(p, "tBand"); !t.isEmpty())
            pg.tBand = StrToBandeiraCartao(ok, t);
        pg.cAut = texto(p, "cAut");
        pg.CNPJReceb = texto(p, "CNPJReceb");
        pg.UFReceb = texto(p, "UFReceb");
    }

    switch (tipo)
    {
    case teCancSubst:
        d.chNFeRef = texto(D, "chNFeRef");
        break;
    case teCancGenerico:
        d.tpEventoAut = texto(D, "tpEventoAut");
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
        int n = 0;
        for (const TDOVaXmlNode &g : D.childrenByLocalName("gCredito"))
        {
            auto &c = d.gCredito.New();
            c.nItem = ++n;
            c.vCredIBS = decimal(g, "vCredIBS");
            c.vCredCBS = decimal(g, "vCredCBS");
        }
        break;
    }
    case teSolicApropCredPres:
    {
        int n = 0;
        for (const TDOVaXmlNode &g : D.childrenByLocalName("gCredPresOper"))
        {
            auto &c = d.gCredPres.New();
            c.nItem = ++n;
            c.vBCCredPres = decimal(g, "vBCCredPres");
            const QString cod = texto(g, "cCredPres");
            if (!cod.isEmpty() && !DOVaDFe::Conversao::TryStrTocCredPres(cod, c.cCredPres))
                falhar(QStringLiteral("Valor string inválido para TcCredPres: %1").arg(cod));
            if (const TDOVaXmlNode i = g.childByLocalName("gIBSCredPres"))
                c.gIBSCredPres = {decimal(i, "pCredPres"), decimal(i, "vCredPres")};
            if (const TDOVaXmlNode i = g.childByLocalName("gCBSCredPres"))
                c.gCBSCredPres = {decimal(i, "pCredPres"), decimal(i, "vCredPres")};
        }
        break;
    }
    case teAceiteDebitoApuracaoNotaCredito:
    case teManifPedTransfCredIBSSucessao:
    case teManifPedTransfCredCBSSucessao:
        d.indAceitacao = DOVaDFe::Conversao::StrToIndAceitacao(texto(D, "indAceitacao"));
        break;
    case teAtualizacaoDataPrevisaoEntrega:
        d.dPrevEntrega = dataHora(D, "dPrevEntrega", tcDat).date();
        break;
    default:
        break;
    }
}
} // namespace

void TRetEventoNFe::LerEvento(const TDOVaXmlNode &E)
{
    if (!E)
        return;
    InfEvento.id = ObterConteudoTag(E.attribute(QStringLiteral("Id")));
    InfEvento.setCOrgao(inteiro(E, "cOrgao"));
    InfEvento.tpAmb = ambiente(E);
    InfEvento.CNPJ = ObterConteudoTagCNPJCPF(E);
    InfEvento.chNFe = texto(E, "chNFe");
    InfEvento.dhEvento = dataHora(E, "dhEvento");
    InfEvento.tpEvento = tipoEvento(E);
    InfEvento.nSeqEvento = inteiro(E, "nSeqEvento");
    InfEvento.versaoEvento = texto(E, "verEvento");
    if (const TDOVaXmlNode D = E.childByLocalName("detEvento"))
        lerDetalhe(D, InfEvento.tpEvento, InfEvento.detEvento);
}

void TRetEventoNFe::LerLote(const TDOVaXmlNode &N)
{
    versao = ObterConteudoTag(N.attribute(QStringLiteral("versao")));
    idLote = dovaxml::SomenteDigitosInt64(texto(N, "idLote"));
    if (!texto(N, "tpAmb").isEmpty())
        tpAmb = ambiente(N);
    verAplic = texto(N, "verAplic");
    cOrgao = inteiro(N, "cOrgao");
    cStat = inteiro(N, "cStat");
    xMotivo = texto(N, "xMotivo");
    for (const TDOVaXmlNode &ret : N.childrenByLocalName("retEvento"))
    {
        const TDOVaXmlNode R = ret.childByLocalName("infEvento");
        if (!R)
            continue;
        TRetInfEvento &r = retEvento.New().RetInfEvento;
        r.XML = TDOVaXmlDocument::toString(R);
        r.Id = ObterConteudoTag(R.attribute(QStringLiteral("Id")));
        r.tpAmb = ambiente(R);
        r.verAplic = texto(R, "verAplic");
        r.xMotivo = texto(R, "xMotivo");
        r.chNFe = texto(R, "chNFe");
        r.xEvento = texto(R, "xEvento");
        r.emailDest = texto(R, "emailDest");
        r.nProt = texto(R, "nProt");
        r.cOrgao = inteiro(R, "cOrgao");
        r.cStat = inteiro(R, "cStat");
        r.nSeqEvento = inteiro(R, "nSeqEvento");
        r.cOrgaoAutor = inteiro(R, "cOrgaoAutor");
        r.tpEvento = tipoEvento(R);
        r.CNPJDest = texto(R, "CNPJDest");
        if (r.CNPJDest.isEmpty())
            r.CNPJDest = texto(R, "CPFDest");
        r.dhRegEvento = dataHora(R, "dhRegEvento");
        for (const TDOVaXmlNode &p : R.childrenByLocalName("chNFePend"))
            r.chNFePend.New().ChavePend = p.textContent().trimmed();
    }
}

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
        const auto evento = [](const TDOVaXmlNode &pai) {
            const TDOVaXmlNode e = pai.childByLocalName("evento");
            if (!e)
                falhar(QStringLiteral("Elemento evento não encontrado"));
            return e.childByLocalName("infEvento");
        };
        if (nome == u"procEventoNFe" || nome == u"envEvento")
        {
            versao = ObterConteudoTag(root.attribute(QStringLiteral("versao")));
            LerEvento(evento(root));
            LerLote(root);
        }
        else if (nome == u"NFeDFe")
        {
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

        if (const TDOVaXmlNode sig = root.childByLocalName("Signature"))
        {
            const TDOVaXmlNode signedInfo = sig.childByLocalName("SignedInfo");
            const TDOVaXmlNode keyInfo = sig.childByLocalName("KeyInfo");
            if (!signedInfo || !signedInfo.childByLocalName("Reference") || !keyInfo ||
                !keyInfo.childByLocalName("X509Data"))
                falhar(QStringLiteral("Assinatura incompleta"));
            LerSignature(sig, signature);
        }
        return true;
    }
    catch (const std::exception &)
    {
        return false;
    }
}
