/*
 * Turns a TNFe model into the XML tree of an NF-e or NFC-e. GerarXml first sets the number formats
 * for the layout version and computes the access key, which it stores back in the model; only then
 * does it build infNFe and, around it, the supplement, signature and protocol. The group methods
 * read the model through FNFe and return nodes or node lists that the caller appends, so the order
 * of calls is the order of elements. Values that fail a check are still written and are reported
 * through wAlerta.
 */
#include "nfe/xml/DOVaNFe.XmlWriter.h"

#include "nfe/DOVaDFeUtil.h"
#include "nfe/DOVaDateTime.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/pcnConversao.h"
#include "nfe/xml/DOVaNFe.XmlWriterHelpers.h"

using namespace nfewriter;
using namespace DOVaDFe::Conversao;
using namespace pcnConversaoNFe;

namespace
{
// Set on the NFe element and, when there is a protocol, on the nfeProc wrapper too.
const QString NAME_SPACE_NFE_XMLWRITER = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
// Takes the place of the municipality code for addresses outside Brazil; AjustarMunicipioUF also
// uses it to recognise codes that must not be looked up.
constexpr int CodigoMunicipioExterior = 9999999;

// Keeps two decimals, so 4 becomes "4.00" and 3.1 becomes "3.10". QString::number uses a dot
// whatever the user's locale is, as the versao attribute needs.
QString versaoTexto(double v)
{
    return QString::number(v, 'f', 2);
}
} // namespace

// Holds a pointer to the caller's note, not a copy. The note must outlive the writer, and GerarXml
// changes it.
TNFeXmlWriter::TNFeXmlWriter(TNFe &AOwner) : FNFe(&AOwner) {}

// Opcoes() depends on this exact type or one derived from it; returning another options class here
// would break its cast.
std::unique_ptr<TDOVaXmlWriterOptions> TNFeXmlWriter::CreateOptions()
{
    return std::make_unique<TNFeXmlWriterOptions>();
}

TNFeXmlWriterOptions &TNFeXmlWriter::Opcoes()
{
    // Unchecked downcast, valid because CreateOptions makes a TNFeXmlWriterOptions.
    return static_cast<TNFeXmlWriterOptions &>(TDOVaXmlWriter::Opcoes());
}

// Attaches the child before it has content. The returned handle refers to the same element, so
// whatever the caller appends to it later ends up under parent.
TDOVaXmlNode TNFeXmlWriter::AddChild(TDOVaXmlNode &parent, const QString &name)
{
    TDOVaXmlNode child = CreateElement(name);
    parent.appendChild(child);
    return child;
}

// Read from the model on each call, so all version tests follow infNFe.Versao; it must not change
// while the document is being built.
double TNFeXmlWriter::Versao() const
{
    return FNFe->infNFe.Versao;
}

// Uses the ID that GerarXml stores in the model. Called earlier, it names the file after whatever
// ID the note already had.
QString TNFeXmlWriter::ObterNomeArquivo()
{
    return DOVaDFeUtil::RemoverLiteralChave(FNFe->infNFe.ID) + QStringLiteral("-nfe.xml");
}

// Only adds an alert about too many items; nothing is cut from the document.
void TNFeXmlWriter::AlertaOcorrencias(const QString &ID, const QString &TAG, const QString &Descricao, int maximo)
{
    wAlerta(ID, TAG, Descricao,
            QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ") + QString::number(maximo));
}

// Runs in a fixed order: per-run state, key, tree, signature, protocol. It also writes to the
// note, replacing infNFe.ID, Ide.cDV and Ide.cNF and, when a signature is generated,
// signature.URI, so callers see those fields changed afterwards.
bool TNFeXmlWriter::GerarXml()
{
    TNFe &nfe = *FNFe;
    // Cleared on every run so that a writer used for a second note does not start with the flag of
    // the first.
    FpGerarGrupoIBSCBSTot = false;
    // Any other ModeloDF leaves FModelosDFe as it was.
    if (ModeloDF == moNFe)
        FModelosDFe = mdfNFe;
    else if (ModeloDF == moNFCe)
        FModelosDFe = mdfNFCe;
    FtpNFDebito = nfe.Ide.tpNFDebito;
    ListaDeAlertas.clear();

    const int v = versao100(Versao());
    // Chooses the decimals used for the layout. At 1.10 the formats are two and four decimals, at
    // 2.00 two and ten, at 3.10 and later four and ten. This has to be settled before any group
    // method runs.
    FpUsar_tcDe4 = v >= 310;
    FormatoValor4ou2 = FpUsar_tcDe4 ? tcDe4 : tcDe2;
    FormatoValor10ou4 = v < 200 ? tcDe4 : tcDe10;

    // The key carries the tax office's CNPJ when the note is issued by it.
    const QString documento = nfe.Avulsa.CNPJ.isEmpty() ? nfe.Emit.CNPJCPF : nfe.Avulsa.CNPJ;
    // Computed before any node exists, because the Id attribute, cDV and cNF all depend on it. The
    // key comes only from the ide fields and the issuer's document, so an ID already in the model
    // plays no part and is overwritten.
    FpChaveNFe =
        DOVaDFeUtil::GerarChaveAcesso(nfe.Ide.cUF, nfe.Ide.dEmi, documento, nfe.Ide.serie, nfe.Ide.nNF,
                                      TipoEmissaoToStr(nfe.Ide.tpEmis).toInt(), nfe.Ide.cNF, nfe.Ide.modelo, -1);
    nfe.infNFe.ID = QStringLiteral("NFe") + FpChaveNFe;
    // Check digit and numeric code are read back from the finished key, so that the values
    // GerarIde writes match the digits inside the key.
    nfe.Ide.cDV = DOVaDFeUtil::ExtrairDigitoChaveAcesso(FpChaveNFe);
    nfe.Ide.cNF = DOVaDFeUtil::ExtrairCodigoChaveAcesso(FpChaveNFe);

    // Drops the tree of an earlier run before the new root is set.
    Document().clear();
    TDOVaXmlNode nfeNode = CreateElement(QStringLiteral("NFe"), NAME_SPACE_NFE_XMLWRITER);
    // A protocol number means the note is already authorised, and the root becomes nfeProc with
    // NFe and the protocol as its children. Without one, NFe itself is the root.
    const bool comProtocolo = !nfe.procNFe.nProt.isEmpty();
    TDOVaXmlNode root = nfeNode;
    if (comProtocolo)
    {
        root = CreateElement(QStringLiteral("nfeProc"), NAME_SPACE_NFE_XMLWRITER);
        root.setAttribute(QStringLiteral("versao"), versaoTexto(Versao()));
        Document().setRoot(root);
        root.appendChild(nfeNode);
    }
    else
        Document().setRoot(nfeNode);

    nfeNode.appendChild(GerarInfNFe());

    // The QR code text decides on the whole group: urlChave by itself does not create infNFeSupl.
    if (!nfe.infNFeSupl.qrCode.isEmpty())
    {
        QString qrCode = nfe.infNFeSupl.qrCode;
        // Text containing "?p=" goes out as it is. Other forms are wrapped in CDATA, where
        // characters such as & between query parameters may stand unescaped in XML.
        if (!qrCode.contains(QStringLiteral("?p=")))
            qrCode = QStringLiteral("<![CDATA[") + qrCode + QStringLiteral("]]>");
        TDOVaXmlNode supl = AddChild(nfeNode, QStringLiteral("infNFeSupl"));
        supl.appendChild(AddNode(tcStr, QStringLiteral("ZX02"), QStringLiteral("qrCode"), 60, 1000, 1, qrCode,
                                 QStringLiteral("Texto com o QR-Code impresso no DANFE NFC-e."), false));
        // This element starts with 4.00; older layouts have only the QR code in the group.
        if (versao100(Versao()) >= 400)
            supl.appendChild(
                AddNode(tcStr, QStringLiteral("ZX03"), QStringLiteral("urlChave"), 21, 100, 1, nfe.infNFeSupl.urlChave,
                        QStringLiteral("URL de consulta por chave de acesso a ser impressa no DANFE NFC-e"), false));
    }

    const TSignature &sig = nfe.signature;
    bool gerarAssinatura = false;
    // The two conditional modes look at the same three fields, digest, signature value and
    // certificate. If only some of them are filled, for example a digest without a certificate,
    // neither mode writes the signature.
    switch (Opcoes().GerarTagAssinatura)
    {
    case taSempre:
        gerarAssinatura = true;
        break;
    case taNunca:
        break;
    case taSomenteSeAssinada:
        // All three must be present, so that an incomplete signature is not written.
        gerarAssinatura = !sig.DigestValue.isEmpty() && !sig.SignatureValue.isEmpty() && !sig.X509Certificate.isEmpty();
        break;
    case taSomenteParaNaoAssinada:
        // Writes the group only for a note on which none of the three has been filled.
        gerarAssinatura = sig.DigestValue.isEmpty() && sig.SignatureValue.isEmpty() && sig.X509Certificate.isEmpty();
        break;
    }
    if (gerarAssinatura)
    {
        // The reference has to equal "#" plus the Id attribute of infNFe, as XML signatures locate
        // the signed element that way. The prefix is removed and added again so that it appears
        // exactly once. It is stored in the model first because GerarSignature receives that
        // object.
        nfe.signature.URI = u'#' + QStringLiteral("NFe") + DOVaDFeUtil::RemoverLiteralChave(nfe.infNFe.ID);
        nfeNode.appendChild(GerarSignature(nfe.signature));
    }

    // Comes last so that the protocol follows NFe inside nfeProc; root is the wrapper in this
    // case.
    if (comProtocolo)
        root.appendChild(GerarProtNFe());
    return false;
}

// Fixes the order of the groups under infNFe, which the layout prescribes as a sequence; moving a
// call moves the element. Most groups are appended without a test here, and methods such as
// GerarCobr return an empty node when there is nothing to write. GerarXml must have set the ID
// before.
TDOVaXmlNode TNFeXmlWriter::GerarInfNFe()
{
    const TNFe &nfe = *FNFe;
    const int v = versao100(Versao());
    TDOVaXmlNode inf = CreateElement(QStringLiteral("infNFe"));
    inf.setAttribute(QStringLiteral("Id"), nfe.infNFe.ID);
    inf.setAttribute(QStringLiteral("versao"), versaoTexto(Versao()));

    inf.appendChild(GerarIde());
    inf.appendChild(GerarEmit());
    inf.appendChild(GerarAvulsa());
    // An NFC-e without an identified consumer has no recipient.
    if (!nfe.Dest.CNPJCPF.isEmpty() || !nfe.Dest.idEstrangeiro.isEmpty() || nfe.Dest.EnderDest.UF == u"EX" ||
        nfe.Ide.modelo != 65)
        inf.appendChild(GerarDest());
    inf.appendChild(GerarRetirada());
    inf.appendChild(GerarEntrega());
    // Groups that can repeat come back as lists and are appended one by one, here and for the
    // items, payments and references.
    for (TDOVaXmlNode n : GerarautXML())
        inf.appendChild(n);
    for (TDOVaXmlNode n : GerarDet())
        inf.appendChild(n);
    inf.appendChild(GerarTotal());
    inf.appendChild(GerarTransp());
    inf.appendChild(GerarCobr());
    // At 3.00 and 3.10 payments are written only for models other than 55; from 4.00 for every
    // model. So a 3.10 note of model 55 has no pag, while one of model 65 has.
    if ((v >= 300 && nfe.Ide.modelo != 55) || v >= 400)
        for (TDOVaXmlNode n : Gerarpag())
            inf.appendChild(n);
    inf.appendChild(GerarInfIntermed());
    inf.appendChild(GerarInfAdic());
    inf.appendChild(GerarExporta());
    inf.appendChild(GerarCompra());
    inf.appendChild(GerarCana());
    if (v >= 400)
        inf.appendChild(GerarinfRespTec());
    inf.appendChild(GerarAgropecuario());
    return inf;
}

// Writes the identification group, whose fields and order depend on the version. The main break is
// at 3.00: dates become timestamps with a time zone, and the references move from the middle of
// the group to its end. cNF and cDV are expected to hold the values GerarXml took from the key.
TDOVaXmlNode TNFeXmlWriter::GerarIde()
{
    TNFe &nfe = *FNFe;
    const TIde &ide = nfe.Ide;
    const int v = versao100(Versao());
    // An invalid date is how the model says that no exit or entry date was given.
    const bool saidaInformada = ide.dSaiEnt.isValid();
    TDOVaXmlNode n = CreateElement(QStringLiteral("ide"));

    n.appendChild(AddNode(tcInt, QStringLiteral("B02"), QStringLiteral("cUF"), 2, 2, 1, ide.cUF,
                          QStringLiteral("Código IBGE da UF")));
    // The element has already been appended; a failed check adds an alert and the code stays in
    // the document. The municipality checks below work the same way.
    if (!DOVaDFeUtil::ValidarCodigoUF(ide.cUF))
        wAlerta(QStringLiteral("B02"), QStringLiteral("cUF"), QStringLiteral("Código IBGE da UF"), ConteudoInvalido);
    n.appendChild(AddNode(tcInt, QStringLiteral("B03"), QStringLiteral("cNF"), 8, 8, 1, ide.cNF,
                          QStringLiteral("Código do Documento Fiscal")));
    n.appendChild(AddNode(tcStr, QStringLiteral("B04"), QStringLiteral("natOp"), 1, 60, 1, ide.natOp,
                          QStringLiteral("Descrição da Natureza da Operação")));
    // Up to 3.10 the payment indicator belongs to the note as a whole. From 4.00 Gerarpag writes
    // it per payment, inside detPag.
    if (v < 400)
        n.appendChild(AddNode(tcStr, QStringLiteral("B05"), QStringLiteral("indPag"), 1, 1, 1,
                              IndpagToStrEX(ide.indPag), QStringLiteral("Indicador da forma de pagamento")));
    n.appendChild(AddNode(tcInt, QStringLiteral("B06"), QStringLiteral("mod"), 2, 2, 1, ide.modelo,
                          QStringLiteral("Modelo do Documento Fiscal")));
    n.appendChild(AddNode(tcInt, QStringLiteral("B07"), QStringLiteral("serie"), 1, 3, 1, ide.serie,
                          QStringLiteral("Série do Documento Fiscal")));
    n.appendChild(AddNode(tcInt, QStringLiteral("B08"), QStringLiteral("nNF"), 1, 9, 1, ide.nNF,
                          QStringLiteral("Numero do Documento Fiscal")));
    if (v < 300)
    {
        n.appendChild(AddNode(tcDat, QStringLiteral("B09"), QStringLiteral("dEmi"), 10, 10, 1, ide.dEmi,
                              QStringLiteral("Data de emissão")));
        n.appendChild(AddNode(tcDat, QStringLiteral("B10"), QStringLiteral("dSaiEnt"), 10, 10, 0, ide.dSaiEnt,
                              QStringLiteral("Data de saída ou entrada da mercadoria/produto")));
        // The time is tied to the date: an hSaiEnt without dSaiEnt is not written.
        if (saidaInformada)
            n.appendChild(AddNode(tcHor, QStringLiteral("B10a"), QStringLiteral("hSaiEnt"), 8, 8, 0, ide.hSaiEnt,
                                  QStringLiteral("Hora de saída ou entrada da mercadoria/produto")));
    }
    else
    {
        // The 25 characters are 19 for date and time plus six for the offset, such as -03:00. The
        // state code is passed along so that the offset can be found for the issuer's state.
        n.appendChild(AddNode(tcStr, QStringLiteral("B09"), QStringLiteral("dhEmi"), 25, 25, 1,
                              DOVaDateTime::DateTimeWithTimeZone(ide.dEmi, ide.cUF),
                              QStringLiteral("Data de emissão")));
        // Only model 55 carries this timestamp; for an NFC-e a filled date is passed over without
        // an alert.
        if (ide.modelo == 55 && saidaInformada)
            n.appendChild(AddNode(tcStr, QStringLiteral("B10"), QStringLiteral("dhSaiEnt"), 25, 25, 0,
                                  DOVaDateTime::DateTimeWithTimeZone(ide.dSaiEnt, ide.cUF),
                                  QStringLiteral("Data de saída ou entrada da mercadoria/produto")));
    }
    n.appendChild(AddNode(tcDat, QStringLiteral("B09"), QStringLiteral("dPrevEntrega"), 10, 10, 0, ide.dPrevEntrega,
                          QStringLiteral("Data de previsão de entrega")));
    n.appendChild(AddNode(tcStr, QStringLiteral("B11"), QStringLiteral("tpNF"), 1, 1, 1, tpNFToStr(ide.tpNF),
                          QStringLiteral("Tipo do Documento Fiscal")));
    if (v >= 300)
        n.appendChild(AddNode(tcStr, QStringLiteral("B11a"), QStringLiteral("idDest"), 1, 1, 1,
                              DestinoOperacaoToStr(ide.idDest), QStringLiteral("Destino da Operação")));
    n.appendChild(AddNode(tcInt, QStringLiteral("B12"), QStringLiteral("cMunFG"), 7, 7, 1, ide.cMunFG,
                          QStringLiteral("Código do Município FG")));
    if (!DOVaDFeUtil::ValidarMunicipio(ide.cMunFG))
        wAlerta(QStringLiteral("B12"), QStringLiteral("cMunFG"), QStringLiteral("Código do Município FG"),
                ConteudoInvalido);
    // Zero means not informed. The test also keeps the municipality check from raising an alert
    // for a field nobody filled.
    if (ide.cMunFGIBS > 0)
    {
        const QString descricao = QStringLiteral("Código do Município de consumo, fato gerador do IBS / CBS");
        n.appendChild(
            AddNode(tcInt, QStringLiteral("B12a"), QStringLiteral("cMunFGIBS"), 7, 7, 0, ide.cMunFGIBS, descricao));
        if (!DOVaDFeUtil::ValidarMunicipio(ide.cMunFGIBS))
            wAlerta(QStringLiteral("B12"), QStringLiteral("cMunFGIBS"), descricao, ConteudoInvalido);
    }
    // Before 3.00 the references stand here, between the municipality and tpImp. The opposite test
    // further down covers later versions, so they are written once.
    if (v < 300)
        for (TDOVaXmlNode ref : GerarIdeNFref())
            n.appendChild(ref);
    n.appendChild(AddNode(tcStr, QStringLiteral("B21"), QStringLiteral("tpImp"), 1, 1, 1, TpImpToStr(ide.tpImp),
                          QStringLiteral("Formato de Impressão do Documento Auxiliar")));
    n.appendChild(AddNode(tcStr, QStringLiteral("B22"), QStringLiteral("tpEmis"), 1, 1, 1, TipoEmissaoToStr(ide.tpEmis),
                          QStringLiteral("Tipo de Emissão")));
    n.appendChild(AddNode(tcInt, QStringLiteral("B23"), QStringLiteral("cDV"), 1, 1, 1, ide.cDV,
                          QStringLiteral("Digito Verificador")));
    n.appendChild(AddNode(tcStr, QStringLiteral("B24"), QStringLiteral("tpAmb"), 1, 1, 1, TipoAmbienteToStr(ide.tpAmb),
                          QStringLiteral("Identificação do Ambiente")));
    n.appendChild(AddNode(tcStr, QStringLiteral("B25"), QStringLiteral("finNFe"), 1, 1, 1, FinNFeToStr(ide.finNFe),
                          QStringLiteral("Finalidade de emissão da NFe")));
    // The debit type counts only for a debit note: a value left in the model under another purpose
    // is not written. The credit type below follows the same rule.
    if (v >= 400 && ide.finNFe == fnDebito)
        n.appendChild(AddNode(tcStr, QStringLiteral("B25a"), QStringLiteral("tpNFDebito"), 2, 2, 0,
                              tpNFDebitoToStr(ide.tpNFDebito), QStringLiteral("Tipo de Nota de Débito")));
    if (v >= 400 && ide.finNFe == fnCredito)
        n.appendChild(AddNode(tcStr, QStringLiteral("B25b"), QStringLiteral("tpNFCredito"), 2, 2, 0,
                              tpNFCreditoToStr(ide.tpNFCredito), QStringLiteral("Tipo de Nota de Crédito")));
    if (v >= 300)
    {
        n.appendChild(AddNode(tcStr, QStringLiteral("B25a"), QStringLiteral("indFinal"), 1, 1, 1,
                              ConsumidorFinalToStr(ide.indFinal),
                              QStringLiteral("Indicador de Operação com Consumidor Final")));
        n.appendChild(AddNode(tcStr, QStringLiteral("B25b"), QStringLiteral("indPres"), 1, 1, 1,
                              PresencaCompradorToStr(ide.indPres),
                              QStringLiteral("Indicador de Presença do Consumidor Final")));
    }
    if (v >= 400)
    {
        n.appendChild(AddNode(tcStr, QStringLiteral("B25b"), QStringLiteral("indIntermed"), 1, 1, 0,
                              IndIntermedToStr(ide.indIntermed),
                              QStringLiteral("Indicador de Intermediador/marketplace")));
        n.appendChild(AddNode(tcNumStr, QStringLiteral("B25c"), QStringLiteral("cIndOp"), 6, 6, 0, ide.cIndOp,
                              QStringLiteral("Código indicador do local da operação de fornecimento")));
    }
    n.appendChild(AddNode(tcStr, QStringLiteral("B26"), QStringLiteral("procEmi"), 1, 1, 1, procEmiToStr(ide.procEmi),
                          QStringLiteral("Processo de emissão do DF-e")));
    n.appendChild(AddNode(tcStr, QStringLiteral("B27"), QStringLiteral("verProc"), 1, 20, 1, ide.verProc,
                          QStringLiteral("Versão do processo de emissão")));
    // Either field signals contingency, and then both are requested with occurrence 1. A
    // justification without a date still leads to a dhCont request.
    if (ide.dhCont.isValid() || !ide.xJust.isEmpty())
    {
        // Before 3.00 the timestamp has no offset and takes 19 characters; later it has the
        // 25-character form used for dhEmi.
        if (v < 300)
            n.appendChild(AddNode(tcStr, QStringLiteral("B28"), QStringLiteral("dhCont"), 19, 19, 1,
                                  DOVaDateTime::DateTimeTodh(ide.dhCont),
                                  QStringLiteral("Data e Hora da entrada em contingência")));
        else
            n.appendChild(AddNode(tcStr, QStringLiteral("B28"), QStringLiteral("dhCont"), 25, 25, 1,
                                  DOVaDateTime::DateTimeWithTimeZone(ide.dhCont, ide.cUF),
                                  QStringLiteral("Data e Hora da entrada em contingência")));
        n.appendChild(AddNode(tcStr, QStringLiteral("B29"), QStringLiteral("xJust"), 1, 256, 1, ide.xJust,
                              QStringLiteral("Justificativa da entrada em contingência")));
    }
    // Position of the references from 3.00 on, after the contingency data.
    if (v >= 300)
        for (TDOVaXmlNode ref : GerarIdeNFref())
            n.appendChild(ref);
    n.appendChild(Gerar_gCompraGov(ide.gCompraGov));
    n.appendChild(Gerar_gPagAntecipado(ide.gPagAntecipado));
    return n;
}

// Creates one NFref per entry and lets the filled fields decide which kind of reference goes
// inside. The helpers receive the index, not the entry, and read the collection again, so it must
// not change during the loop.
TDOVaXmlNodeList TNFeXmlWriter::GerarIdeNFref()
{
    const TNFrefCollection &refs = FNFe->Ide.NFref;
    TDOVaXmlNodeList lista;
    for (int i = 0; i < refs.Count(); ++i)
    {
        const TNFrefCollectionItem &ref = refs[i];
        TDOVaXmlNode n = CreateElement(QStringLiteral("NFref"));
        if (!ref.refNFe.isEmpty() || !ref.refNFeSig.isEmpty())
            n.appendChild(GerarIdeNFrerefNFe(i));
        // A note number above zero marks this reference as filled; the other fields of RefNF are
        // not considered. RefNFP is tested in the same way.
        if (ref.RefNF.nNF > 0)
            n.appendChild(GerarIdeNFrefRefNF(i));
        if (ref.RefNFP.nNF > 0)
            n.appendChild(GerarRefNFP(i));
        if (!ref.refCTe.isEmpty())
            n.appendChild(GerarIdeNFrerefCTe(i));
        if (!ref.RefECF.nCOO.isEmpty())
            n.appendChild(GerarRefECF(i));
        lista.append(n);
    }
    // Only a warning: with 1000 references all of them are already in the list.
    if (refs.Count() > 999)
        AlertaOcorrencias(QStringLiteral("B12a"), QStringLiteral("NFref"),
                          QStringLiteral("Quantidade de Documento Fiscal"), 999);
    return lista;
}

// Gives one key element per reference. If both keys are filled, refNFe wins and refNFeSig is not
// written. The caller guarantees that at least one of them has text.
TDOVaXmlNode TNFeXmlWriter::GerarIdeNFrerefNFe(int i)
{
    const TNFrefCollectionItem &ref = FNFe->Ide.NFref[i];
    const QString descricao = QStringLiteral("Chave de acesso das NF-e referenciadas");
    if (!ref.refNFe.isEmpty())
    {
        // The element gets the key without its literal prefix, to fit the exact length of 44,
        // while the check below receives the text as it stands in the model.
        TDOVaXmlNode n = AddNode(tcStr, QStringLiteral("B13"), QStringLiteral("refNFe"), 44, 44, 1,
                                 DOVaDFeUtil::RemoverLiteralChave(ref.refNFe), descricao);
        if (!DOVaDFeUtil::ValidarChave(ref.refNFe))
            wAlerta(QStringLiteral("B13"), QStringLiteral("refNFe"), descricao, ConteudoInvalido);
        return n;
    }
    return AddNode(tcStr, QStringLiteral("B13"), QStringLiteral("refNFeSig"), 44, 44, 1,
                   DOVaDFeUtil::RemoverLiteralChave(ref.refNFeSig), descricao);
}

// Describes a referenced paper note by its fields, as it has no access key. State, period and
// model are checked one by one, so a single reference can raise several alerts and is still
// returned complete.
TDOVaXmlNode TNFeXmlWriter::GerarIdeNFrefRefNF(int i)
{
    const TRefNF &ref = FNFe->Ide.NFref[i].RefNF;
    TDOVaXmlNode n = CreateElement(QStringLiteral("refNF"));
    n.appendChild(AddNode(tcInt, QStringLiteral("B15"), QStringLiteral("cUF"), 2, 2, 1, ref.cUF,
                          QStringLiteral("Código IBGE da UF")));
    if (!DOVaDFeUtil::ValidarCodigoUF(ref.cUF))
        wAlerta(QStringLiteral("B15"), QStringLiteral("cUF"), QStringLiteral("Código IBGE da UF"), ConteudoInvalido);
    n.appendChild(
        AddNode(tcEsp, QStringLiteral("B16"), QStringLiteral("AAMM"), 4, 4, 1, ref.AAMM, QStringLiteral("Ano e Mês")));
    if (!DOVaDFeUtil::ValidarAAMM(ref.AAMM))
        wAlerta(QStringLiteral("B16"), QStringLiteral("AAMM"), QStringLiteral("Ano e Mês"),
                QStringLiteral("Periodo inválido"));
    n.appendChild(AddNodeCNPJ(QStringLiteral("B17"), ref.CNPJ, CodigoPaisBrasil, true));
    n.appendChild(AddNode(tcInt, QStringLiteral("B18"), QStringLiteral("mod"), 2, 2, 1, ref.modelo,
                          QStringLiteral("Modelo do Documento Fiscal")));
    // The version is passed because the models accepted in a reference depend on the layout.
    if (!DOVaDFeUtil::ValidarMod(ref.modelo, Versao()))
        wAlerta(QStringLiteral("B18"), QStringLiteral("mod"), QStringLiteral("Modelo do Documento Fiscal"),
                QStringLiteral("Modelo de documento inválido"));
    n.appendChild(AddNode(tcInt, QStringLiteral("B19"), QStringLiteral("serie"), 1, 3, 1, ref.serie,
                          QStringLiteral("Série do Documento Fiscal")));
    n.appendChild(AddNode(tcInt, QStringLiteral("B20"), QStringLiteral("nNF"), 1, 9, 1, ref.nNF,
                          QStringLiteral("Numero do Documento Fiscal")));
    return n;
}

// Differs from refNF in that the issuer may be identified by CNPJ or CPF, hence the two ids in the
// call, and in that the state registration IE is required.
TDOVaXmlNode TNFeXmlWriter::GerarRefNFP(int i)
{
    const TRefNFP &ref = FNFe->Ide.NFref[i].RefNFP;
    TDOVaXmlNode n = CreateElement(QStringLiteral("refNFP"));
    n.appendChild(AddNode(tcInt, QStringLiteral("B20b"), QStringLiteral("cUF"), 2, 2, 1, ref.cUF,
                          QStringLiteral("Código IBGE da UF")));
    if (!DOVaDFeUtil::ValidarCodigoUF(ref.cUF))
        wAlerta(QStringLiteral("B20b"), QStringLiteral("cUF"), QStringLiteral("Código IBGE da UF"), ConteudoInvalido);
    n.appendChild(
        AddNode(tcEsp, QStringLiteral("B20c"), QStringLiteral("AAMM"), 4, 4, 1, ref.AAMM, QStringLiteral("Ano e Mês")));
    if (!DOVaDFeUtil::ValidarAAMM(ref.AAMM))
        wAlerta(QStringLiteral("B20c"), QStringLiteral("AAMM"), QStringLiteral("Ano e Mês"),
                QStringLiteral("Periodo inválido"));
    n.appendChild(AddNodeCNPJCPF(QStringLiteral("B20d"), QStringLiteral("B20e"), ref.CNPJCPF, true, true));
    n.appendChild(AddNode(tcStr, QStringLiteral("B20f"), QStringLiteral("IE"), 1, 14, 1, ref.IE,
                          QStringLiteral("Inscrição Estadual")));
    n.appendChild(AddNode(tcInt, QStringLiteral("B20f"), QStringLiteral("mod"), 2, 2, 1, ref.modelo,
                          QStringLiteral("Modelo do Documento Fiscal")));
    n.appendChild(AddNode(tcInt, QStringLiteral("B20g"), QStringLiteral("serie"), 1, 3, 1, ref.serie,
                          QStringLiteral("Série do Documento Fiscal")));
    n.appendChild(AddNode(tcInt, QStringLiteral("B20h"), QStringLiteral("nNF"), 1, 9, 1, ref.nNF,
                          QStringLiteral("Numero do Documento Fiscal")));
    return n;
}

// Handles the key as GerarIdeNFrerefNFe does: written without prefix, checked as stored. It is
// called only when refCTe has text, so the required element has a value.
TDOVaXmlNode TNFeXmlWriter::GerarIdeNFrerefCTe(int i)
{
    const QString &chave = FNFe->Ide.NFref[i].refCTe;
    const QString descricao = QStringLiteral("Chave de acesso do CT-e referenciado");
    TDOVaXmlNode n = AddNode(tcStr, QStringLiteral("B20i"), QStringLiteral("refCTe"), 44, 44, 1,
                             DOVaDFeUtil::RemoverLiteralChave(chave), descricao);
    if (!DOVaDFeUtil::ValidarChave(chave))
        wAlerta(QStringLiteral("B20i"), QStringLiteral("refCTe"), descricao, ConteudoInvalido);
    return n;
}

// Called when nCOO has text. The counter is a string in the model but goes out under the integer
// type with a fixed length of six, and nECF with three.
TDOVaXmlNode TNFeXmlWriter::GerarRefECF(int i)
{
    const TRefECF &ref = FNFe->Ide.NFref[i].RefECF;
    TDOVaXmlNode n = CreateElement(QStringLiteral("refECF"));
    n.appendChild(AddNode(tcStr, QStringLiteral("B20k"), QStringLiteral("mod"), 2, 2, 1, ECFModRefToStr(ref.modelo),
                          QStringLiteral("Modelo do Documento Fiscal")));
    n.appendChild(AddNode(tcInt, QStringLiteral("B20l"), QStringLiteral("nECF"), 3, 3, 1, ref.nECF,
                          QStringLiteral("Número de ordem seqüencial do ECF")));
    n.appendChild(AddNode(tcInt, QStringLiteral("B20m"), QStringLiteral("nCOO"), 6, 6, 1, ref.nCOO,
                          QStringLiteral("Número do Contador de Ordem de Operação - COO")));
    return n;
}

// Returns the municipality to write for an address and leaves the model untouched. Country 0
// counts as Brazil, so an address without a country keeps its own data. For any other country the
// arguments are replaced as a whole, giving 9999999, EXTERIOR and EX.
TNFeXmlWriter::TMunicipioUF TNFeXmlWriter::AjustarMunicipioUF(int cMun, const QString &xMun, const QString &UF,
                                                              int cPais)
{
    TMunicipioUF r;
    if (cPais == 0 || cPais == CodigoPaisBrasil)
        r = {cMun, xMun, UF};
    else
        r = {CodigoMunicipioExterior, QStringLiteral("EXTERIOR"), QStringLiteral("EX")};

    const TNFeXmlWriterOptions &op = Opcoes();
    // With the option on, the missing half of code and name is looked up from the other half and
    // the state. Code 0 with a name gets the code; a code with an empty name gets the name. If
    // both are missing, only the code lookup is tried.
    if (op.NormatizarMunicipios)
    {
        // Foreign addresses fail both tests, since they carry a nonzero code and a name, so no
        // lookup is made for them. The comparison with EXTERIOR also covers that name typed in
        // with code 0.
        if (r.cMun == 0 && r.xMun != u"EXTERIOR")
            r.cMun = DOVaDFeUtil::ObterCodigoMunicipio(r.xMun, r.UF, op.PathArquivoMunicipios);
        else if (r.xMun.isEmpty() && r.cMun != CodigoMunicipioExterior)
            r.xMun = DOVaDFeUtil::ObterNomeMunicipio(r.cMun, r.UF, op.PathArquivoMunicipios, true);
    }
    return r;
}
