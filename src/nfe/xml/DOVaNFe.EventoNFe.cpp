/*
 * Turns a batch of NF-e events into the envEvento message and reads stored event texts back into
 * the batch. GerarXml walks Evento, and for each item GerarEvento writes the identification, then
 * GerarDetEvento asks GerarDetNFe for the event-specific fields and falls back to GerarDetReforma
 * when that one does not know the type. Content problems become alerts and do not stop the
 * writing, so a true result says nothing about validity. The node order in the code is the element
 * order in the message. Reading goes from LerXML to LerXMLFromString, which appends one item that
 * GerarXml can write again, signature included.
 */
#include "nfe/xml/DOVaNFe.EventoNFe.h"

#include "nfe/DOVaDFeUtil.h"
#include "nfe/DOVaDateTime.h"
#include "nfe/pcnConversao.h"
#include "nfe/xml/pcnRetEnvEventoNFe.h"

#include <QFile>

using namespace pcnConversaoNFe;

namespace
{
const QString NAME_SPACE_NFE_EVENTONFE = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

// The interested party's permission for the carriers it hires, written when it permits.
const QString CondicoesUsoAtorInteressado =
    QStringLiteral("O emitente ou destinatário da NF-e, declara que permite o transportador declarado no campo "
                   "CNPJ/CPF deste evento a autorizar os transportadores subcontratados ou redespachados a terem "
                   "acesso ao download da NF-e");

// Tells the four recipient manifestations from the rest. Their author is the recipient of the note
// and not its issuer, so GerarEvento must not draw conclusions about the author's document from
// the series in the access key.
bool manifestacaoDestinatario(TDOVaTipoEvento t)
{
    return t == teManifDestConfirmacao || t == teManifDestCiencia || t == teManifDestDesconhecimento ||
           t == teManifDestOperNaoRealizada;
}


// The IBGE code of a state's abbreviation; 0 (taken as DF) when it names none.
int codigoDaUF(const QString &uf)
{
    // The two tables are parallel: the code at index i belongs to the abbreviation at index i, so
    // they must be extended together. The comparison is exact, so a lower-case "sp" finds nothing
    // and ends at 0.
    for (std::size_t i = 0; i < pcnConversao::DFeUF.size(); ++i)
        if (uf == QLatin1String(pcnConversao::DFeUF[i]))
            return pcnConversao::DFeUFCodigo[i];
    return 0;
}

// Strips punctuation from a CNPJ or CPF but keeps letters, so a CNPJ that contains letters
// survives: "12.abc.345/0001-99" becomes "12ABC345000199", 14 characters. Callers choose between
// CNPJ and CPF by the length of this result, so nothing else may be left in it.
QString letrasEDigitosEventoNFe(const QString &s)
{
    QString r;
    for (QChar c : s)
        if (c.isLetterOrNumber() && c.unicode() < 128)
            r += c.toUpper();
    return r;
}

// Appends a node only if there is one. GerarDetEvento returns an empty node for a type it does not
// write, and this test lets its caller pass the result on unchecked.
void anexar(TDOVaXmlNode &pai, const TDOVaXmlNode &filho)
{
    if (filho)
        pai.appendChild(filho);
}
} // namespace

// The second half is a range over the declaration order of TDOVaTipoEvento, both ends included. A
// new enumerator placed between those two joins the group without any change here, and moving one
// of them changes the whole set.
bool TEventoNFe::ComAcentos(TDOVaTipoEvento t)
{
    return t == teAtorInteressadoNFe || t == teCancConcFinanceira ||
           (t >= tePagIntegLibCredPresAdq && t <= teAtualizacaoDataPrevisaoEntrega);
}

// The default options are enough here: the one setting this writer changes, RetirarAcentos, is
// switched in GerarDetEvento once the event type is known.
std::unique_ptr<TDOVaXmlWriterOptions> TEventoNFe::CreateOptions()
{
    return std::make_unique<TDOVaXmlWriterOptions>();
}

// Rebuilds the message from scratch, so alerts and nodes of an earlier call are dropped first. It
// also changes the batch itself, because GerarEvento stores the computed id in each item. The
// result is true on every normal return; callers have to look at the alerts to learn about bad
// content.
bool TEventoNFe::GerarXml()
{
    ListaDeAlertas.clear();
    Document().clear();
    TDOVaXmlNode root = CreateElement(QStringLiteral("envEvento"), NAME_SPACE_NFE_EVENTONFE);
    root.setAttribute(QStringLiteral("versao"), Versao);
    Document().setRoot(root);
    anexar(root, AddNode(tcInt64, QStringLiteral("#1"), QStringLiteral("idLote"), 1, 15, 1, idLote,
                         QStringLiteral("Numero do Lote")));
    // An empty batch yields an envEvento that holds idLote alone.
    for (int i = 0; i < Evento.Count(); ++i)
        root.appendChild(GerarEvento(Evento[i]));
    // The limit only raises an alert. With 21 events all 21 are already in the message by this
    // point.
    if (Evento.Count() > 20)
        wAlerta(QStringLiteral("#1"), QStringLiteral("evento"), QString(),
                QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 20"));
    // Literal line breaks are removed from the whole serialized text, inside field values as well
    // as between elements, so a break typed into a long text joins the words around it.
    QString xml = Document().toString();
    xml.remove(u'\r');
    xml.remove(u'\n');
    XmlEnvio = xml;
    return true;
}

// Writes a date and time with the zone offset that belongs to the state code cUF. Callers
// therefore have to pass the code of the place the time refers to, which is not the same field for
// every event.
TDOVaXmlNode TEventoNFe::DataHora(const QString &id, const QString &tag, const QDateTime &dh, int cUF,
                                  short ocorrencias)
{
    // Years up to 1899 count as "not filled in", like an invalid date, and give an empty text.
    // What becomes of the empty text depends on ocorrencias, 1 for a required element.
    const QString texto = dh.isValid() && dh.date().year() > 1899 ? DOVaDateTime::DateTimeWithTimeZone(dh, cUF)
                                                                   : QString();
    return AddNode(tcStr, id, tag, 1, 50, ocorrencias, texto);
}

// Writes one evento element. It fills in inf.id as a side effect, and it works out the author's
// document when the event does not bring one.
TDOVaXmlNode TEventoNFe::GerarEvento(TInfEventoCollectionItem &item)
{
    TInfEvento &inf = item.InfEvento;
    const QString chave = DOVaDFeUtil::RemoverLiteralChave(inf.chNFe);
    // The id is "ID", the event type, the access key and the sequence padded to two digits. For
    // type 110111 and sequence 1 this gives "ID110111", the 44 characters of the key and "01": 2 +
    // 6 + 44 + 2 = 54, the length tested below. A shorter id points to a missing type or an
    // incomplete key.
    inf.id = QStringLiteral("ID") + inf.TipoEvento() + chave +
             QStringLiteral("%1").arg(inf.nSeqEvento, 2, 10, QLatin1Char('0'));
    if (inf.id.size() < 54)
        wAlerta(QStringLiteral("HP07"), QStringLiteral("ID"), QString(), QStringLiteral("ID de Evento inválido"));

    // The namespace is declared here again although envEvento has it, so an evento taken out of
    // the batch is still complete on its own.
    TDOVaXmlNode evento = CreateElement(QStringLiteral("evento"), NAME_SPACE_NFE_EVENTONFE);
    evento.setAttribute(QStringLiteral("versao"), Versao);
    TDOVaXmlNode infNode = CreateElement(QStringLiteral("infEvento"));
    infNode.setAttribute(QStringLiteral("Id"), inf.id);
    evento.appendChild(infNode);

    anexar(infNode, AddNode(tcInt, QStringLiteral("HP08"), QStringLiteral("cOrgao"), 1, 2, 1, inf.cOrgao()));
    anexar(infNode, AddNode(tcStr, QStringLiteral("HP09"), QStringLiteral("tpAmb"), 1, 1, 1,
                            DOVaDFe::Conversao::TipoAmbienteToStr(inf.tpAmb)));

    QString documento = letrasEDigitosEventoNFe(inf.CNPJ);
    // Without an explicit document the author is taken from the access key, which carries the
    // issuer's. Events authored by someone else need inf.CNPJ filled in.
    if (documento.isEmpty())
        documento = DOVaDFeUtil::ExtrairCNPJCPFChaveAcesso(chave);
    // In the 44-character key the series is at positions 22 to 24 counted from zero, after state
    // (2), year and month (4), issuer document (14) and model (2).
    const int serie = chave.mid(22, 3).toInt();
    // For these series a 14-character document is treated as a CPF padded on the left, and
    // dropping three characters leaves 11: "00012345678901" becomes "12345678901". The shortened
    // value then takes the CPF branch below. The step has to come before the length test, which
    // would otherwise write a CNPJ.
    if (documento.size() == 14 && serie >= 910 && serie <= 969 && !manifestacaoDestinatario(inf.tpEvento))
        documento = documento.mid(3);
    if (documento.size() == 14)
    {
        anexar(infNode, AddNode(tcStr, QStringLiteral("HP10"), QStringLiteral("CNPJ"), 14, 14, 1, documento,
                                QStringLiteral("CNPJ(MF)")));
        if (!DOVaDFeUtil::ValidarCNPJ(documento))
            wAlerta(QStringLiteral("HP10"), QStringLiteral("CNPJ"), QStringLiteral("CNPJ(MF)"),
                    QStringLiteral("Conteúdo inválido"));
    }
    else
    {
        // This branch takes whatever is not 14 characters long, an empty document included. The
        // element is still attempted as a required one, and the alert below reports the bad value.
        anexar(infNode, AddNode(tcStr, QStringLiteral("HP11"), QStringLiteral("CPF"), 11, 11, 1, documento,
                                QStringLiteral("CPF")));
        if (!DOVaDFeUtil::ValidarCPF(documento))
            wAlerta(QStringLiteral("HP11"), QStringLiteral("CPF"), QStringLiteral("CPF"),
                    QStringLiteral("Conteúdo inválido"));
    }

    anexar(infNode, AddNode(tcStr, QStringLiteral("HP12"), QStringLiteral("chNFe"), 44, 44, 1, inf.chNFe));
    if (!DOVaDFeUtil::ValidarChave(inf.chNFe))
        wAlerta(QStringLiteral("HP12"), QStringLiteral("chNFe"), QString(),
                QStringLiteral("Chave de NF-e inválida"));
    // The time zone follows the receiving body's code, the same value written above as cOrgao.
    anexar(infNode, DataHora(QStringLiteral("HP13"), QStringLiteral("dhEvento"), inf.dhEvento, inf.cOrgao(), 1));
    anexar(infNode, AddNode(tcInt, QStringLiteral("HP14"), QStringLiteral("tpEvento"), 6, 6, 1, inf.TipoEvento()));
    anexar(infNode, AddNode(tcInt, QStringLiteral("HP15"), QStringLiteral("nSeqEvento"), 1, 2, 1, inf.nSeqEvento));
    anexar(infNode, AddNode(tcStr, QStringLiteral("HP16"), QStringLiteral("verEvento"), 1, 4, 1, Versao));
    anexar(infNode, GerarDetEvento(inf));

    // A signature is written only when the item already has one, recognized by its URI, for
    // instance after LerXMLFromString. New events leave here unsigned.
    if (!item.signature.URI.isEmpty())
        anexar(evento, GerarSignature(item.signature));
    return evento;
}

// Writes the three fields that identify who registers the event. With emitente true the author
// type is fixed at "1" and d.tpAutor is ignored, so events that only the issuer can register do
// not depend on the caller setting it.
void TEventoNFe::GerarAutor(TDOVaXmlNode &det, const TDetEvento &d, bool emitente)
{
    anexar(det, AddNode(tcInt, QStringLiteral("P20"), QStringLiteral("cOrgaoAutor"), 1, 2, 1, d.cOrgaoAutor));
    anexar(det, AddNode(tcStr, QStringLiteral("P21"), QStringLiteral("tpAutor"), 1, 1, 1,
                        emitente ? QStringLiteral("1") : TipoAutorToStr(d.tpAutor)));
    anexar(det, AddNode(tcStr, QStringLiteral("P22"), QStringLiteral("verAplic"), 1, 20, 1, d.verAplic));
}

// Builds detEvento, or returns an empty node, in which case infEvento is written without a detail.
// That happens for an unmapped type, for one without a description and for those from
// teVinculoPgto on, a test that relies on the enumeration order.
TDOVaXmlNode TEventoNFe::GerarDetEvento(const TInfEvento &inf)
{
    const TDOVaTipoEvento tipo = inf.tpEvento;
    if (tipo == teNaoMapeado || inf.DescEvento().isEmpty() || tipo >= teVinculoPgto)
        return {};
    // This has to happen before the first text of the detail is added, so that descEvento keeps
    // its accents as well.
    if (ComAcentos(tipo))
        Opcoes().RetirarAcentos = false;

    TDOVaXmlNode det = CreateElement(QStringLiteral("detEvento"));
    det.setAttribute(QStringLiteral("versao"), Versao);
    anexar(det, AddNode(tcStr, QStringLiteral("HP19"), QStringLiteral("descEvento"), 4, 60, 1, inf.DescEvento()));
    // The result tells whether the type was recognized, not whether its content is good. Exactly
    // one of the two methods adds the specific fields.
    if (!GerarDetNFe(det, inf))
        GerarDetReforma(det, inf);
    return det;
}

// Shortens the many plain text fields of the events. min and max are the length limits and oc is
// the minimum number of occurrences: 0 makes the element optional, 1 required.
void TEventoNFe::Texto(TDOVaXmlNode &det, const char *id, const char *tag, short min, short max, short oc,
                       const QString &v)
{
    anexar(det, AddNode(tcStr, QString::fromLatin1(id), QString::fromLatin1(tag), min, max, oc, v));
}

// The events of the note itself, its delivery and its deadlines; false for another type.
bool TEventoNFe::GerarDetNFe(TDOVaXmlNode &det, const TInfEvento &inf)
{
    const TDOVaTipoEvento tipo = inf.tpEvento;
    const TDetEvento &d = inf.detEvento;
    switch (tipo)
    {
    case teCCe:
        Texto(det, "HP20", "xCorrecao", 15, 1000, 1, d.xCorrecao);
        Texto(det, "HP20a", "xCondUso", 1, 5000, 1, d.xCondUso());
        break;
    case teCancelamento:
        Texto(det, "HP20", "nProt", 15, 17, 1, d.nProt);
        Texto(det, "HP21", "xJust", 15, 255, 1, d.xJust);
        break;
    case teManifDestDesconhecimento:
        // The justification is optional for this manifestation (0 occurrences) but required for
        // teManifDestOperNaoRealizada below, which is why the two cases are kept apart.
        Texto(det, "HP21", "xJust", 15, 255, 0, d.xJust);
        break;
    case teManifDestOperNaoRealizada:
        Texto(det, "HP21", "xJust", 15, 255, 1, d.xJust);
        break;
    case teEPECNFe:
        GerarEPEC(det, inf);
        break;
    case teInsucessoEntregaNFe:
        GerarInsucessoEntrega(det, d);
        break;
    case teConcFinanceira:
        Texto(det, "P22", "verAplic", 1, 20, 1, d.verAplic);
        // Payments beyond the hundredth are still written; the alert is the only effect.
        if (d.detPag.Count() > 100)
            wAlerta(QStringLiteral("P23"), QStringLiteral("detPag"), QString(),
                    QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 100"));
        for (const auto &pg : d.detPag)
            det.appendChild(GerarDetPag(pg));
        break;
    case teAtorInteressadoNFe:
        GerarAtorInteressado(det, d);
        break;
    case tePedProrrog1:
    case tePedProrrog2:
        Texto(det, "P20", "nProt", 15, 15, 1, d.nProt);
        for (const auto &it : d.itemPedido)
        {
            TDOVaXmlNode g = CreateElement(QStringLiteral("itemPedido"));
            g.setAttribute(QStringLiteral("numItem"), QString::number(it.numItem));
            anexar(g, AddNode(tcDe2, QStringLiteral("P22"), QStringLiteral("qtdeItem"), 1, 15, 1, it.qtdeItem));
            det.appendChild(g);
        }
        break;
    case teCanPedProrrog1:
    case teCanPedProrrog2:
        Texto(det, "P20", "idPedidoCancelado", 54, 54, 1, d.idPedidoCancelado);
        Texto(det, "P21", "nProt", 15, 15, 1, d.nProt);
        break;
    case teCancSubst:
        GerarAutor(det, d, true);
        Texto(det, "P23", "nProt", 15, 15, 1, d.nProt);
        Texto(det, "P24", "xJust", 15, 255, 1, d.xJust);
        Texto(det, "P25", "chNFeRef", 44, 44, 1, d.chNFeRef);
        if (!DOVaDFeUtil::ValidarChave(d.chNFeRef))
            wAlerta(QStringLiteral("P25"), QStringLiteral("chNFeRef"), QString(),
                    QStringLiteral("Chave de NF-e Refenciada inválida"));
        break;
    case teComprEntregaNFe:
        GerarComprovanteEntrega(det, d);
        break;
    case teCancComprEntregaNFe:
        GerarAutor(det, d, true);
        Texto(det, "P23", "nProtEvento", 15, 15, 1, d.nProtEvento);
        break;
    case teCancInsucessoEntregaNFe:
    case teCancGenerico:
        // These two cancellations carry the author's body and application version but no tpAutor,
        // so GerarAutor cannot be used for them.
        anexar(det, AddNode(tcInt, QStringLiteral("P20"), QStringLiteral("cOrgaoAutor"), 1, 2, 1, d.cOrgaoAutor));
        Texto(det, "P22", "verAplic", 1, 20, 1, d.verAplic);
        // Only the generic cancellation has to name the type of event it cancels; the other one
        // implies it.
        if (tipo == teCancGenerico)
            Texto(det, "P23", "tpEventoAut", 6, 6, 1, d.tpEventoAut);
        Texto(det, "P24", "nProtEvento", 15, 15, 1, d.nProtEvento);
        break;
    case teCancConcFinanceira:
        Texto(det, "P22", "verAplic", 1, 20, 1, d.verAplic);
        Texto(det, "P23", "nProtEvento", 15, 15, 1, d.nProtEvento);
        break;
    // teManifDestConfirmacao and teManifDestCiencia also end here. GerarDetReforma does not know
    // them either, so their detail consists of descEvento alone, and they need no case of their
    // own.
    default:
        return false;
    }
    return true;
}

// The events of the tax reform: the author, then the event's own fields and item groups.
void TEventoNFe::GerarDetReforma(TDOVaXmlNode &det, const TInfEvento &inf)
{
    const TDetEvento &d = inf.detEvento;
    switch (inf.tpEvento)
    {
    case teSolicApropCredPres:
        GerarAutor(det, d, false);
        GerarCredPres(det, d);
        break;
    case tePagIntegLibCredPresAdq:
        GerarAutor(det, d, false);
        // The indicator is a constant: registering this event is itself the statement, so the
        // model is not consulted.
        Texto(det, "P23", "indQuitacao", 1, 1, 1, QStringLiteral("1"));
        break;
    case teImporALCZFM:
        GerarAutor(det, d, false);
        // The strings name the group, its quantity and its unit, and the two flags ask for values
        // inside the stock group and for a referenced document. An exchange of two strings or of
        // the flags would still compile, so compare with the neighbouring cases when adding one.
        GerarItensEvento(det, d.gConsumoZFM, "gConsumo", "qtde", "unidade", false, false);
        break;
    case tePerecPerdaRouboFurtoTranspContratFornec:
        GerarAutor(det, d, false);
        // The only event that sets the first flag: its stock group also gets vIBS and vCBS.
        GerarItensEvento(det, d.gPerecimentoForn, "gPerecimento", "qPerecimento", "uPerecimento", true, false);
        break;
    case teFornecNaoRealizPagAntec:
        GerarAutor(det, d, false);
        GerarItensEvento(det, d.gItemNaoFornecido, "gItemNaoFornecido", "qNaoFornecida", "uNaoFornecida", false, false);
        break;
    case teDestItemConsPessoal:
        GerarAutor(det, d, false);
        // The only event that sets the second flag, so each item also points to an item of another
        // document.
        GerarItensEvento(det, d.gConsumo, "gConsumo", "qConsumo", "uConsumo", false, true);
        break;
    case tePerecPerdaRouboFurtoTranspContratAqu:
        GerarAutor(det, d, false);
        GerarItensEvento(det, d.gPerecimento, "gPerecimento", "qPerecimento", "uPerecimento", false, false);
        break;
    case teImobilizacaoItem:
        GerarAutor(det, d, false);
        GerarItensEvento(det, d.gImobilizacao, "gImobilizacao", "qImobilizado", "uImobilizado", false, false);
        break;
    case teSolicApropCredCombustivel:
        GerarAutor(det, d, false);
        GerarItensEvento(det, d.gConsumoComb, "gConsumoComb", "qComb", "uComb", false, false);
        break;
    case teSolicApropCredBensServicos:
        GerarAutor(det, d, false);
        GerarCredito(det, d);
        break;
    case teAceiteDebitoApuracaoNotaCredito:
    case teManifPedTransfCredIBSSucessao:
    case teManifPedTransfCredCBSSucessao:
        GerarAutor(det, d, false);
        Texto(det, "P23", "indAceitacao", 1, 1, 1, DOVaDFe::Conversao::indAceitacaoToStr(d.indAceitacao));
        break;
    case teAtualizacaoDataPrevisaoEntrega:
        GerarAutor(det, d, false);
        // The node is built from a date with time, so the plain date is given midnight; tcDat with
        // length 10 leaves only the date part.
        anexar(det, AddNode(tcDat, QStringLiteral("P23"), QStringLiteral("dPrevEntrega"), 10, 10, 1,
                            QDateTime(d.dPrevEntrega, QTime(0, 0))));
        break;
    default:
        break;
    }
}

// Both times of this event use the zone of the state where delivery was tried, d.UF, and not that
// of the authoring body. An unknown abbreviation gives code 0, which is taken as DF.
void TEventoNFe::GerarInsucessoEntrega(TDOVaXmlNode &det, const TDetEvento &d)
{
    const int ufTentativa = codigoDaUF(d.UF);
    anexar(det, AddNode(tcInt, QStringLiteral("P20"), QStringLiteral("cOrgaoAutor"), 1, 2, 1, d.cOrgaoAutor));
    Texto(det, "P22", "verAplic", 1, 20, 1, d.verAplic);
    anexar(det, DataHora(QStringLiteral("P23"), QStringLiteral("dhTentativaEntrega"), d.dhTentativaEntrega,
                         ufTentativa, 1));
    anexar(det, AddNode(tcInt, QStringLiteral("P24"), QStringLiteral("nTentativa"), 3, 3, 0, d.nTentativa));
    Texto(det, "P25", "tpMotivo", 1, 1, 1, tpMotivoToStr(d.tpMotivo));
    // The free-text reason accompanies only the motive "other"; for the rest xJustMotivo is
    // ignored even if it is filled in.
    if (d.tpMotivo == tmOutro)
        Texto(det, "P26", "xJustMotivo", 25, 250, 1, d.xJustMotivo);
    anexar(det, AddNode(tcDe6, QStringLiteral("P27"), QStringLiteral("latGPS"), 1, 10, 0, d.latGPS));
    anexar(det, AddNode(tcDe6, QStringLiteral("P28"), QStringLiteral("longGPS"), 1, 11, 0, d.longGPS));
    Texto(det, "P29", "hashTentativaEntrega", 28, 28, 1, d.hashTentativaEntrega);
    anexar(det, DataHora(QStringLiteral("P30"), QStringLiteral("dhHashTentativaEntrega"),
                         d.dhHashTentativaEntrega, ufTentativa, 1));
}

void TEventoNFe::GerarAtorInteressado(TDOVaXmlNode &det, const TDetEvento &d)
{
    GerarAutor(det, d, false);
    // As with the other limits, entries beyond the first are reported but still written.
    if (d.autXML.Count() > 1)
        wAlerta(QStringLiteral("P24"), QStringLiteral("autXML"), QString(),
                QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 1"));
    for (const auto &a : d.autXML)
    {
        TDOVaXmlNode g = CreateElement(QStringLiteral("autXML"));
        anexar(g, Documento(QStringLiteral("P25"), a.CNPJCPF));
        det.appendChild(g);
    }
    Texto(det, "P27", "tpAutorizacao", 1, 1, 0, AutorizacaoToStr(d.tpAutorizacao));
    // The fixed statement goes out only with a permission. It contains accented words, which is
    // one reason teAtorInteressadoNFe is listed in ComAcentos.
    if (d.tpAutorizacao == taPermite)
        Texto(det, "P28", "xCondUso", 1, 255, 1, CondicoesUsoAtorInteressado);
}

void TEventoNFe::GerarComprovanteEntrega(TDOVaXmlNode &det, const TDetEvento &d)
{
    // The authoring body's code doubles as the state code for the time zone of both times below.
    const int ufAutor = d.cOrgaoAutor;
    GerarAutor(det, d, true);
    anexar(det, DataHora(QStringLiteral("P23"), QStringLiteral("dhEntrega"), d.dhEntrega, ufAutor, 1));
    Texto(det, "P24", "nDoc", 2, 20, 1, d.nDoc);
    Texto(det, "P25", "xNome", 2, 60, 1, d.xNome);
    anexar(det, AddNode(tcDe6, QStringLiteral("P26"), QStringLiteral("latGPS"), 1, 10, 0, d.latGPS));
    anexar(det, AddNode(tcDe6, QStringLiteral("P27"), QStringLiteral("longGPS"), 1, 11, 0, d.longGPS));
    Texto(det, "P28", "hashComprovante", 28, 28, 1, d.hashComprovante);
    anexar(det, DataHora(QStringLiteral("P29"), QStringLiteral("dhHashComprovante"), d.dhHashComprovante,
                         ufAutor, 1));
}

void TEventoNFe::GerarCredPres(TDOVaXmlNode &det, const TDetEvento &d)
{
    if (d.gCredPres.Count() > 990)
        wAlerta(QStringLiteral("P23"), QStringLiteral("gCredPresOper"), QString(),
                QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 990"));
    for (const auto &it : d.gCredPres)
    {
        TDOVaXmlNode g = CreateElement(QStringLiteral("gCredPresOper"));
        g.setAttribute(QStringLiteral("nItem"), QString::number(it.nItem));
        anexar(g, AddNode(tcDe2, QStringLiteral("P24"), QStringLiteral("vBCCredPres"), 1, 15, 1, it.vBCCredPres));
        anexar(g, AddNode(tcStr, QStringLiteral("P25"), QStringLiteral("cCredPres"), 2, 2, 1,
                          DOVaDFe::Conversao::cCredPresToStr(it.cCredPres)));
        // The IBS and CBS groups have the same two fields, so one loop writes both, IBS first. The
        // pairs hold pointers into the current item and are used only while that item is being
        // visited.
        for (const auto &[tag, grupo] : {std::pair{"gIBSCredPres", &it.gIBSCredPres},
                                         std::pair{"gCBSCredPres", &it.gCBSCredPres}})
        {
            TDOVaXmlNode c = CreateElement(QString::fromLatin1(tag));
            anexar(c, AddNode(tcDe2, QStringLiteral("P26"), QStringLiteral("pCredPres"), 1, 7, 1,
                              grupo->pCredPres));
            anexar(c, AddNode(tcDe2, QStringLiteral("P27"), QStringLiteral("vCredPres"), 1, 15, 1,
                              grupo->vCredPres));
            g.appendChild(c);
        }
        det.appendChild(g);
    }
}

// Writes one gCredito per item, with its number as the nItem attribute and the two credit amounts
// inside.
void TEventoNFe::GerarCredito(TDOVaXmlNode &det, const TDetEvento &d)
{
    for (const auto &it : d.gCredito)
    {
        TDOVaXmlNode g = CreateElement(QStringLiteral("gCredito"));
        g.setAttribute(QStringLiteral("nItem"), QString::number(it.nItem));
        anexar(g, AddNode(tcDe2, QStringLiteral("P24"), QStringLiteral("vCredIBS"), 1, 15, 1, it.vCredIBS));
        anexar(g, AddNode(tcDe2, QStringLiteral("P25"), QStringLiteral("vCredCBS"), 1, 15, 1, it.vCredCBS));
        det.appendChild(g);
    }
}

// The item groups of the tax-reform events: element names differ, the shape is the same.
void TEventoNFe::GerarItensEvento(TDOVaXmlNode &det, const TDOVaObjectList<TgItemEventoCollectionItem> &lista,
                                  const char *grupo, const char *qtd, const char *un, bool comValoresNoEstoque,
                                  bool comReferenciado)
{
    if (lista.Count() > 990)
        wAlerta(QStringLiteral("P23"), QString::fromLatin1(grupo), QString(),
                QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 990"));
    for (const auto &it : lista)
    {
        TDOVaXmlNode g = CreateElement(QString::fromLatin1(grupo));
        g.setAttribute(QStringLiteral("nItem"), QString::number(it.nItem));
        anexar(g, AddNode(tcDe2, QStringLiteral("P24"), QStringLiteral("vIBS"), 1, 15, 1, it.vIBS));
        anexar(g, AddNode(tcDe2, QStringLiteral("P25"), QStringLiteral("vCBS"), 1, 15, 1, it.vCBS));
        TDOVaXmlNode e = CreateElement(QStringLiteral("gControleEstoque"));
        anexar(e, AddNode(tcDe4, QStringLiteral("P26"), QString::fromLatin1(qtd), 1, 15, 1,
                          it.gControleEstoque.quantidade));
        anexar(e, AddNode(tcStr, QStringLiteral("P27"), QString::fromLatin1(un), 1, 6, 1,
                          it.gControleEstoque.unidade));
        if (comValoresNoEstoque)
        {
            // These amounts belong to the stock group and come from gControleEstoque; they share
            // their tags with the item's own vIBS and vCBS above but are separate values.
            anexar(e, AddNode(tcDe2, QStringLiteral("P28"), QStringLiteral("vIBS"), 1, 15, 1,
                              it.gControleEstoque.vIBS));
            anexar(e, AddNode(tcDe2, QStringLiteral("P29"), QStringLiteral("vCBS"), 1, 15, 1,
                              it.gControleEstoque.vCBS));
        }
        g.appendChild(e);
        if (comReferenciado)
        {
            TDOVaXmlNode r = CreateElement(QStringLiteral("DFeReferenciado"));
            anexar(r, AddNode(tcStr, QStringLiteral("P30"), QStringLiteral("chaveAcesso"), 44, 44, 1,
                              it.DFeReferenciado.chaveAcesso));
            anexar(r, AddNode(tcInt, QStringLiteral("P31"), QStringLiteral("nItem"), 1, 3, 1,
                              it.DFeReferenciado.nItem));
            g.appendChild(r);
        }
        det.appendChild(g);
    }
}

// The choice is made after punctuation is removed: "123.456.789-01" leaves 11 characters and
// becomes a CPF. An empty or odd-length value also ends up in the CPF element.
TDOVaXmlNode TEventoNFe::Documento(const QString &id, const QString &doc)
{
    const QString digitos = letrasEDigitosEventoNFe(doc);
    if (digitos.size() == 14)
        return AddNode(tcStr, id, QStringLiteral("CNPJ"), 14, 14, 1, digitos, QStringLiteral("CNPJ(MF)"));
    return AddNode(tcStr, id, QStringLiteral("CPF"), 11, 11, 1, digitos, QStringLiteral("CPF"));
}

// Writes the advance summary of a note. Its shape depends on the model in the access key: model 55
// always has a dest group with the totals inside it, while the other path may omit dest and puts
// the totals directly into the detail.
void TEventoNFe::GerarEPEC(TDOVaXmlNode &det, const TInfEvento &inf)
{
    const TDetEvento &d = inf.detEvento;
    GerarAutor(det, d, true);
    anexar(det, DataHora(QStringLiteral("P23"), QStringLiteral("dhEmi"), d.dhEmi, d.cOrgaoAutor, 1));
    anexar(det, AddNode(tcStr, QStringLiteral("P24"), QStringLiteral("tpNF"), 1, 1, 1,
                        DOVaDFe::Conversao::tpNFToStr(d.tpNF)));
    anexar(det, AddNode(tcStr, QStringLiteral("P25"), QStringLiteral("IE"), 2, 14, 1, d.IE));

    const TDestinatario &dest = d.dest;
    // A filled foreign id or the state "EX" is enough. With "EX" and no id, idEstrangeiro is
    // chosen with an empty value, which its minimum length of 0 allows.
    const bool estrangeiro = !dest.idEstrangeiro.isEmpty() || dest.UF == u"EX";
    const auto documento = [&](TDOVaXmlNode &g) {
        if (estrangeiro)
            anexar(g, AddNode(tcStr, QStringLiteral("P28"), QStringLiteral("idEstrangeiro"), 0, 20, 1,
                              dest.idEstrangeiro));
        else
            anexar(g, Documento(QStringLiteral("P27"), dest.CNPJCPF));
    };
    const auto valor = [&](TDOVaXmlNode &g, const char *id, const char *tag, double v) {
        anexar(g, AddNode(tcDe2, QString::fromLatin1(id), QString::fromLatin1(tag), 1, 15, 1, v));
    };
    if (DOVaDFeUtil::ExtrairModeloChaveAcesso(DOVaDFeUtil::RemoverLiteralChave(inf.chNFe)) == u"55")
    {
        TDOVaXmlNode g = CreateElement(QStringLiteral("dest"));
        anexar(g, AddNode(tcStr, QStringLiteral("P26"), QStringLiteral("UF"), 2, 2, 1, dest.UF));
        documento(g);
        anexar(g, AddNode(tcStr, QStringLiteral("P29"), QStringLiteral("IE"), 2, 14, 0, dest.IE));
        valor(g, "P30", "vNF", d.vNF);
        valor(g, "P31", "vICMS", d.vICMS);
        valor(g, "P32", "vST", d.vST);
        det.appendChild(g);
        // The totals are already inside dest for model 55, so going on would write vNF and vICMS a
        // second time in the detail.
        return;
    }
    // An NFC-e names its buyer only when it has one.
    if (!dest.UF.isEmpty() && (!dest.idEstrangeiro.isEmpty() || !dest.CNPJCPF.isEmpty()))
    {
        TDOVaXmlNode g = CreateElement(QStringLiteral("dest"));
        anexar(g, AddNode(tcStr, QStringLiteral("P26"), QStringLiteral("UF"), 2, 2, 1, dest.UF));
        documento(g);
        det.appendChild(g);
    }
    // Outside model 55 only two totals are written; vST has no place here.
    valor(det, "P30", "vNF", d.vNF);
    valor(det, "P31", "vICMS", d.vICMS);
}

// Builds one payment. The payer and receiver parts are each written only when there is something
// to identify them.
TDOVaXmlNode TEventoNFe::GerarDetPag(const TdetPagCollectionItem &pg)
{
    TDOVaXmlNode g = CreateElement(QStringLiteral("detPag"));
    const auto texto = [&](const char *id, const char *tag, short min, short max, short oc, const QString &v) {
        anexar(g, AddNode(tcStr, QString::fromLatin1(id), QString::fromLatin1(tag), min, max, oc, v));
    };
    texto("P24", "indPag", 1, 1, 0, IndpagToStr(pg.indPag));
    texto("P25", "tPag", 2, 2, 1, FormaPagamentoToStr(pg.tPag));
    texto("P26", "xPag", 2, 60, 0, pg.xPag);
    anexar(g, AddNode(tcDe2, QStringLiteral("P27"), QStringLiteral("vPag"), 1, 15, 1, pg.vPag));
    anexar(g, AddNode(tcDat, QStringLiteral("P28"), QStringLiteral("dPag"), 10, 10, 1, QDateTime(pg.dPag, QTime(0, 0))));
    // Either field opens the block, and then both CNPJPag and UFPag are required. CNPJIF, tBand
    // and cAut depend on it too: with neither field filled they are left out, whatever they
    // contain.
    if (!pg.CNPJPag.isEmpty() || !pg.UFPag.isEmpty())
    {
        texto("P29", "CNPJPag", 14, 14, 1, pg.CNPJPag);
        texto("P30", "UFPag", 2, 2, 1, pg.UFPag);
        texto("P31", "CNPJIF", 14, 14, 0, pg.CNPJIF);
        texto("P32", "tBand", 2, 2, 0, BandeiraCartaoToStr(pg.tBand));
        texto("P33", "cAut", 1, 128, 0, pg.cAut);
    }
    if (!pg.CNPJReceb.isEmpty() || !pg.UFReceb.isEmpty())
    {
        texto("P34", "CNPJReceb", 14, 14, 1, pg.CNPJReceb);
        texto("P35", "UFReceb", 2, 2, 1, pg.UFReceb);
    }
    return g;
}

// Some names use the batch number and others the access key of the first event, so idLote 7 gives
// "7-cce.xml" for a correction letter. In the key-based names the first event stands for the whole
// batch, and an empty batch leaves just the suffix.
QString TEventoNFe::ObterNomeArquivo(TDOVaTipoEvento tpEvento) const
{
    const QString lote = QString::number(idLote);
    const QString chave = Evento.Count() > 0 ? Evento[0].InfEvento.chNFe : QString();
    switch (tpEvento)
    {
    case teCCe:
        return lote + QStringLiteral("-cce.xml");
    case teCancelamento:
    case teCancSubst:
        return lote + QStringLiteral("-can-eve.xml");
    case teManifDestConfirmacao:
    case teManifDestCiencia:
    case teManifDestDesconhecimento:
    case teManifDestOperNaoRealizada:
        return lote + QStringLiteral("-man-des.xml");
    case teEPECNFe:
        return chave + QStringLiteral("-ped-epec.xml");
    case tePedProrrog1:
    case tePedProrrog2:
        return chave + QStringLiteral("-ped-prorr.xml");
    case teCanPedProrrog1:
    case teCanPedProrrog2:
        return chave + QStringLiteral("-can-prorr.xml");
    case teComprEntregaNFe:
        return chave + QStringLiteral("-comp-entr.xml");
    case teCancComprEntregaNFe:
        return chave + QStringLiteral("-can-entr.xml");
    case teAtorInteressadoNFe:
        return chave + QStringLiteral("-ator-inter.xml");
    default:
        throw EventoException(QStringLiteral("Obter nome do arquivo de Evento não Implementado!"));
    }
}

// Lets a TRetEventoNFe parse the text and copies the result into a new item. The item is appended
// before the outcome is considered, so after a false result the batch still holds one more,
// possibly partial, event.
bool TEventoNFe::LerXMLFromString(const QString &AXML)
{
    TRetEventoNFe leitor;
    leitor.XmlRetorno = AXML;
    const bool lido = leitor.LerXml();

    TInfEventoCollectionItem &item = Evento.New();
    item.XML = AXML;
    // The whole-object assignment below would replace the new item's own detail version with the
    // reader's, so it is saved first and put back afterwards.
    const QString versaoDetalhe = item.InfEvento.detEvento.versao;
    item.InfEvento = leitor.InfEvento;
    item.InfEvento.detEvento.versao = versaoDetalhe;
    // These two setters run after the assignment, so they have the last word on both values.
    item.InfEvento.setCOrgao(leitor.InfEvento.cOrgao());
    item.InfEvento.detEvento.setXCondUso(leitor.InfEvento.detEvento.xCondUso());
    if (item.InfEvento.detEvento.autXML.Count() > 1)
    {
        // This must be a copy and not a reference, because Clear empties the list before the entry
        // is added back. Only the first authorized party is kept, in line with the limit of one in
        // GerarAtorInteressado.
        const TautXMLCollectionItem primeiro = item.InfEvento.detEvento.autXML[0];
        item.InfEvento.detEvento.autXML.Clear();
        item.InfEvento.detEvento.autXML.New() = primeiro;
    }
    // The URI is also what makes GerarEvento write the signature again, so a loaded event keeps
    // its signature block.
    item.signature.URI = leitor.signature.URI;
    item.signature.DigestValue = leitor.signature.DigestValue;
    item.signature.SignatureValue = leitor.signature.SignatureValue;
    item.signature.X509Certificate = leitor.signature.X509Certificate;
    // Just the first return is taken over, and its list of pending keys and its file name are
    // blanked after the copy.
    if (leitor.retEvento.Count() > 0)
    {
        item.RetInfEvento = leitor.retEvento[0].RetInfEvento;
        item.RetInfEvento.chNFePend.Clear();
        item.RetInfEvento.NomeArquivo.clear();
    }
    return lido;
}

// Loads a stored event file as UTF-8, brings its line ends to one form and hands the text to
// LerXMLFromString. It raises on a file that cannot be opened or is too large, in both cases
// before anything is added to the batch.
bool TEventoNFe::LerXML(const QString &CaminhoArquivo)
{
    QFile arquivo(CaminhoArquivo);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EDOVaException(QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                                 .arg(CaminhoArquivo, arquivo.errorString()));
    // Checked before readAll, so an oversized file is never loaded into memory.
    if (arquivo.size() > TDOVaXmlDocument::DefaultMaxSize)
        throw EDOVaException(QStringLiteral("Arquivo de evento grande demais: %1").arg(CaminhoArquivo));
    // Splitting at LF and cutting a final CR accepts both kinds of line end, even mixed:
    // "a\nb\r\n" becomes the lines "a" and "b" and is joined as "a\r\nb". The item's XML holds
    // this rebuilt text and not the exact bytes of the file.
    QStringList linhas = QString::fromUtf8(arquivo.readAll()).split(u'\n');
    for (QString &l : linhas)
        if (l.endsWith(u'\r'))
            l.chop(1);
    // A file that ends in a line break produces one empty last piece, removed here so that the
    // joined text has no trailing break. An empty file leaves no lines and is passed on as an
    // empty text.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return LerXMLFromString(linhas.join(QStringLiteral("\r\n")));
}
