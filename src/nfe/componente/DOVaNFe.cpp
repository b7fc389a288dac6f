/*
 * Drives the NF-e operations on one component: sending notes, querying, voiding, events,
 * cancellation, printing, and the codes derived from a note. Operations work on shared state,
 * namely the loaded notes, the event batch and the web service objects, whose last results stay
 * readable after a call. Cancellation and correction letters both rebuild the event batch and hand
 * it to EnviarEvento, which fills the gaps and sends it. Cancellation also relies on
 * ConsultarChave having just left the key and protocol in the query service. Failures reach the
 * caller as exceptions, while QR codes and contingency keys are returned as text.
 */
#include "nfe/componente/DOVaNFe.h"

#include "nfe/componente/DOVaNFeWebServices.h"
#include "platform/sys/Relogio.h"

#include "nfe/DOVaDFeUtil.h"
#include "nfe/DOVaDateTime.h"
#include "nfe/DOVaException.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/pcnConversao.h"

#include <QCryptographicHash>

using namespace pcnConversaoNFe;

TDOVaNFe::TDOVaNFe()
{
    // The note list and the web services are built with a reference to this component. Members are
    // destroyed in reverse order of declaration, so the web services go before the event batch and
    // the notes.
    SetConfiguracoes(std::make_unique<TConfiguracoesNFe>(this));
    m_notas = std::make_unique<TNotasFiscais>(*this);
    m_cartaCorrecao = std::make_unique<TCartaCorrecao>();
    m_evento = std::make_unique<TEventoNFe>();
    m_webServices = std::make_unique<TWebServices>(*this);
}

TDOVaNFe::~TDOVaNFe()
{
    // The DANFE is linked, not owned, so it is only unlinked here. The back pointer is cleared
    // only if it still names this component, which leaves a link to another one alone.
    if (m_danfe && m_danfe->m_nfe == this)
        m_danfe->m_nfe = nullptr;
}

// The mirror of the destructor above: whichever side dies first clears the other's pointer, so
// neither keeps a dangling one.
TDOVaDFeDANFeReport::~TDOVaDFeDANFeReport()
{
    if (m_nfe && m_nfe->m_danfe == this)
        m_nfe->m_danfe = nullptr;
}

void TDOVaNFe::SetDANFE(TDOVaDFeDANFeReport *danfe)
{
    if (danfe == m_danfe)
        return;
    // The old print component is released before the new one is stored. If P is linked to A and B
    // takes it, P's old link in A is cleared below, and then P points to B.
    if (m_danfe && m_danfe->m_nfe == this)
        m_danfe->m_nfe = nullptr;
    m_danfe = danfe;
    if (!danfe)
        return;
    // A print component serves one NF-e component at a time.
    if (danfe->m_nfe && danfe->m_nfe != this)
        danfe->m_nfe->m_danfe = nullptr;
    danfe->m_nfe = this;
}

void TDOVaNFe::SetStatus(TStatusDOVaNFe status)
{
    if (status == m_status)
        return;
    // Stored before the callback runs, so a handler that reads Status() sees the new value.
    m_status = status;
    if (OnStatusChange)
        OnStatusChange();
}

QString TDOVaNFe::NomeServicoToNomeSchema(const QString &servico) const
{
    bool ok = false;
    const TLayOut layout = pcnConversaoNFe::ServicoToLayOut(ok, servico);
    // A service name that maps to no layout gives empty text, which GerarNomeArqSchema passes on
    // as "no schema".
    return ok ? pcnConversaoNFe::SchemaNFeToStr(pcnConversaoNFe::LayOutToSchema(layout)) : QString();
}

QString TDOVaNFe::GetNomeModeloDFe() const
{
    return pcnConversaoNFe::ModeloDFToPrefixo(Configuracoes().Geral().ModeloDF());
}

QString TDOVaNFe::GetNameSpaceURI() const
{
    return QStringLiteral("http://www.portalfiscal.inf.br/nfe");
}

void TDOVaNFe::LerServicoDeParams(TLayOut layout, double &versao, QString &url, QString &servicoNs, QString &soapAction)
{
    const TConfiguracoesNFe &c = Configuracoes();
    // In the two SVC emission types the contingency authority takes the place of the configured
    // state as the lookup key.
    QString autorizador = c.WebServices().UF();
    if (c.Geral().FormaEmissao == teSVCAN)
        autorizador = QStringLiteral("SVC-AN");
    else if (c.Geral().FormaEmissao == teSVCRS)
        autorizador = QStringLiteral("SVC-RS");
    // The caller's version is overwritten with the configured one, and the texts are cleared so
    // that nothing from an earlier lookup is carried into this one.
    versao = pcnConversaoNFe::VersaoDFToDbl(c.Geral().VersaoDF);
    url.clear();
    servicoNs.clear();
    soapAction.clear();
    TDOVaDFe::LerServicoDeParams(GetNomeModeloDFe(), autorizador, c.WebServices().Ambiente,
                                 pcnConversaoNFe::LayOutToServico(layout), versao, url, servicoNs, soapAction);
}

QString TDOVaNFe::LerVersaoDeParams(TLayOut layout)
{
    const TConfiguracoesNFe &c = Configuracoes();
    const double versao = TDOVaDFe::LerVersaoDeParams(
        GetNomeModeloDFe(), c.WebServices().UF(), c.WebServices().Ambiente, pcnConversaoNFe::LayOutToServico(layout),
        pcnConversaoNFe::VersaoDFToDbl(c.Geral().VersaoDF));
    return QString::number(versao, 'f', 2);
}

QString TDOVaNFe::GerarNomeArqSchema(TLayOut layout, double versaoServico)
{
    const QString nome = NomeServicoToNomeSchema(pcnConversaoNFe::LayOutToServico(layout));
    if (nome.isEmpty())
        return {};
    return AchaArquivoSchema(nome, versaoServico);
}

QString TDOVaNFe::GerarNomeArqSchemaEvento(TSchemaNFe schema, double versaoServico)
{
    // The version is compared in whole hundredths, which avoids testing a double for exact
    // equality: 0.004 counts as 0, 0.01 does not.
    if (qRound(versaoServico * 100) == 0)
        return {};
    QString pasta = Configuracoes().Arquivos().PathSchemas();
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    // The version is written with two decimals, so version 1 ends the name with "_v1.00.xsd".
    return pasta + SchemaEventoToStr(schema) + (schema == schEnvEPEC ? GetNomeModeloDFe() : QString()) +
           QStringLiteral("_v") + QString::number(versaoServico, 'f', 2) + QStringLiteral(".xsd");
}

// Searches the text for marker tags without parsing it. The first marker tested wins, and text
// with none of them is taken as a note.
TSchemaNFe TDOVaNFe::IdentificaSchema(const QString &xml)
{
    if (xml.contains(QLatin1String("<infNFe")))
        return schNfe;
    if (xml.contains(QLatin1String("<infCanc")))
        return schcancNFe;
    if (xml.contains(QLatin1String("<infInut")))
        return schInutNFe;
    if (!xml.contains(QLatin1String("<infEvento")))
        return schNfe;
    const qsizetype ini = xml.indexOf(QLatin1String("<tpEvento>"));
    const qsizetype fim = xml.indexOf(QLatin1String("</tpEvento>"), ini);
    // 10 is the length of "<tpEvento>". A missing or unclosed tag leaves the type empty, which
    // falls through to the correction letter schema, as does any type not listed below.
    const QString tipo = ini >= 0 && fim > ini ? xml.mid(ini + 10, fim - ini - 10).trimmed() : QString();
    if (tipo == u"110111")
        return schEnvEventoCancNFe;
    if (tipo == u"210200" || tipo == u"210210" || tipo == u"210220" || tipo == u"210240")
        return schEnvConfRecebto;
    if (tipo == u"110140")
        return schEnvEPEC;
    return schEnvCCe;
}

bool TDOVaNFe::CstatConfirmada(int cStat)
{
    return cStat == 100 || cStat == 120 || cStat == 150;
}

bool TDOVaNFe::CstatProcessado(int cStat)
{
    return CstatConfirmada(cStat);
}

bool TDOVaNFe::CstatCancelada(int cStat)
{
    return cStat == 101 || cStat == 135 || cStat == 151 || cStat == 155;
}

bool TDOVaNFe::EhAutorizacao(TpcnVersaoDF versao, TpcnModeloDF modelo, int uf)
{
    // The exception for state 13 covers model NFC-e at version 3.10 only; at 4.00 every state and
    // model gives true.
    if (versao == ve310 && modelo == moNFCe)
        return uf != 13;
    return versao == ve310 || versao == ve400;
}

bool TDOVaNFe::Enviar(qint64 lote, bool Imprimir, bool Sincrono, bool Zipado)
{
    return Enviar(QString::number(lote), Imprimir, Sincrono, Zipado);
}

bool TDOVaNFe::Enviar(const QString &lote, bool Imprimir, bool Sincrono, bool Zipado)
{
    TNotasFiscais &notas = NotasFiscais();
    if (notas.Count() <= 0)
        GerarException(QStringLiteral("ERRO: Nenhuma NF-e adicionada ao Lote"));
    // A batch of 50 passes, 51 is refused. Both count checks come before signing, so a refused
    // batch leaves the notes untouched.
    if (notas.Count() > 50)
        GerarException(
            QStringLiteral("ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: ") +
            QString::number(notas.Count()));
    // Signing comes first so that validation sees the notes in the form in which they will be
    // sent.
    notas.Assinar();
    notas.Validar();
    const bool resultado = EnviarLote(lote, Sincrono, Zipado);
    // Printing goes note by note and does not look at the batch result: in a partly accepted batch
    // the confirmed notes are still printed.
    if (Imprimir && DANFE())
        for (int i = 0; i < notas.Count(); ++i)
            if (notas[i].Confirmada())
                notas[i].Imprimir();
    return resultado;
}

bool TDOVaNFe::EnviarLote(const QString &lote, bool sincrono, bool zipado)
{
    return WebServices().Envia(lote, sincrono, zipado);
}

bool TDOVaNFe::Consultar(const QString &AChave, bool AExtrairEventos)
{
    TNotasFiscais &notas = NotasFiscais();
    if (notas.Count() == 0 && AChave.isEmpty())
        GerarException(QStringLiteral("ERRO: Nenhuma Nota Fiscal Eletrônica ou Chave Informada!"));
    if (!AChave.isEmpty())
    {
        // A given key wins over the loaded notes, and those are dropped from the list before the
        // query runs.
        notas.Clear();
        ConsultarChave(AChave, AExtrairEventos);
        return true;
    }
    for (int i = 0; i < notas.Count(); ++i)
        ConsultarChave(notas[i].NumID(), AExtrairEventos);
    return true;
}

// Key and event option must be set before Executar. The service object is reused by every query,
// so callers must read its key and protocol before the next one.
bool TDOVaNFe::ConsultarChave(const QString &chave, bool extrairEventos)
{
    TNFeConsulta &consulta = WebServices().Consulta();
    consulta.SetNFeChave(chave);
    consulta.ExtrairEventos = extrairEventos;
    // Issuing relies on a raise when the note is neither authorised nor cancelled at the authority.
    if (!consulta.Executar())
        GerarException(consulta.Msg());
    return true;
}

bool TDOVaNFe::Inutilizar(const QString &ACNPJ, const QString &AJustificativa, int AAno, int ASerie,
                          int ANumInicial, int ANumFinal)
{
    WebServices().Inutiliza(ACNPJ, AJustificativa, AAno, Configuracoes().Geral().ModeloDFCodigo(), ASerie,
                            ANumInicial, ANumFinal);
    return true;
}

bool TDOVaNFe::EnviarEvento(qint64 idLote)
{
    TEventoNFe &lote = EventoNFe();
    if (lote.Evento.Count() <= 0)
        GerarException(QStringLiteral("ERRO: Nenhum Evento adicionado ao Lote"));
    if (lote.Evento.Count() > 20)
        GerarException(
            QStringLiteral("ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: ") +
            QString::number(lote.Evento.Count()));

    TNFeEnvEvento &servico = WebServices().EnvEvento();
    servico.idLote = idLote;
    TNotasFiscais &notas = NotasFiscais();
    for (int i = 0; i < lote.Evento.Count(); ++i)
    {
        TInfEvento &e = lote.Evento[i].InfEvento;
        // Sequence 0 means "not set" and becomes 1; another number from the caller is kept.
        if (e.nSeqEvento == 0)
            e.nSeqEvento = 1;
        e.tpAmb = Configuracoes().WebServices().Ambiente;
        // With no notes loaded there is nothing to complete from, so key, author and protocol go
        // out as the caller filled them.
        if (notas.Count() == 0)
            continue;

        const QString chave = DOVaDFeUtil::RemoverLiteralChave(e.chNFe);
        NotaFiscal *nota = nullptr;
        // The search stops at the first match. An event without a key matches at once and so takes
        // the first loaded note.
        for (int n = 0; n < notas.Count() && !nota; ++n)
            if (chave.isEmpty() || notas[n].NumID() == chave)
                nota = &notas[n];
        if (!nota)
        {
            GerarException(QStringLiteral("Não existe NFe com a chave [") + chave + QStringLiteral("] carregada"));
            continue;
        }
        // Only blanks are filled from here on, so values the caller set are kept. The key is
        // completed before the protocol because the query below needs it.
        if (e.CNPJ.trimmed().isEmpty())
            e.CNPJ = nota->NFe().Emit.CNPJCPF;
        if (e.chNFe.isEmpty())
            e.chNFe = nota->NumID();
        // A cancellation's protocol is sought in three steps: the event's own, then the one stored
        // in the note, and last a query to the authority, which raises if it fails.
        if ((e.tpEvento == teCancelamento || e.tpEvento == teCancSubst) && e.detEvento.nProt.trimmed().isEmpty())
        {
            e.detEvento.nProt = nota->NFe().procNFe.nProt;
            if (e.detEvento.nProt.trimmed().isEmpty())
            {
                ConsultarChave(e.chNFe, false);
                e.detEvento.nProt = WebServices().Consulta().Protocolo;
            }
        }
    }

    if (!servico.Executar())
        GerarException(servico.Msg());
    return true;
}

bool TDOVaNFe::Cancelamento(const QString &AJustificativa, qint64 ALote)
{
    TNotasFiscais &notas = NotasFiscais();
    if (notas.Count() == 0)
        GerarException(QStringLiteral("ERRO: Nenhuma Nota Fiscal Eletrônica Informada!"));
    // Each note goes out as its own batch of one event. If the second of three notes fails, the
    // first is already cancelled and the third has not been sent.
    for (int i = 0; i < notas.Count(); ++i)
    {
        ConsultarChave(notas[i].NumID(), false);
        const TNFeConsulta &consulta = WebServices().Consulta();
        const QString chave = consulta.NFeChave();

        TEventoNFe &lote = EventoNFe();
        // EventoNFe is emptied on each pass, so whatever the caller had put there is lost and at
        // the end it holds the last note's event only.
        lote.Evento.Clear();
        TInfEvento &e = lote.Evento.New().InfEvento;
        e.CNPJ = notas[i].NFe().Emit.CNPJCPF;
        bool numerico = false;
        // The authority code comes from the first two characters of the key, so a key starting
        // with "35" gives 35; text that is not a number gives 0.
        const int orgao = DOVaDFeUtil::RemoverLiteralChave(chave).left(2).toInt(&numerico);
        e.setCOrgao(numerico ? orgao : 0);
        e.dhEvento = relogio::agora();
        e.tpEvento = teCancelamento;
        e.chNFe = chave;
        e.detEvento.nProt = consulta.Protocolo;
        e.detEvento.xJust = AJustificativa;

        // The authority's text replaces the error; an exchange that brought no text keeps its own message.
        try
        {
            EnviarEvento(ALote);
        }
        catch (const EDOVaException &)
        {
            const QString motivo = WebServices().EnvEvento().xMotivo;
            if (motivo.isEmpty())
                throw;
            GerarException(motivo);
        }
        // A processed batch may still refuse the cancellation itself: that is no success.
        const TRetInfEvento &ret = lote.Evento[0].RetInfEvento;
        // Index 0 is this note's event, the only one in the batch. The event's own text is
        // preferred in the error, with the batch's text as the fallback.
        if (ret.cStat != 135 && ret.cStat != 136 && ret.cStat != 155)
            GerarException(ret.xMotivo.isEmpty() ? WebServices().EnvEvento().xMotivo : ret.xMotivo);
    }
    return true;
}

// The letters are copied, so what EnviarEvento fills in lands on the copies and the prepared ones
// stay unchanged for another send. The replies are therefore found in EventoNFe, not in
// CartaCorrecao.
bool TDOVaNFe::EnviarCartaCorrecao(qint64 idLote)
{
    TEventoNFe &lote = EventoNFe();
    lote.Evento.Clear();
    const TEventoNFe &cartas = CartaCorrecao().CCe;
    for (int i = 0; i < cartas.Evento.Count(); ++i)
    {
        const TInfEvento &de = cartas.Evento[i].InfEvento;
        TInfEvento &para = lote.Evento.New().InfEvento;
        para.id = de.id;
        para.setCOrgao(de.cOrgao());
        para.tpAmb = de.tpAmb;
        para.CNPJ = de.CNPJ;
        para.chNFe = de.chNFe;
        para.dhEvento = de.dhEvento;
        // The type is forced to a correction letter whatever the prepared event says.
        para.tpEvento = teCCe;
        para.nSeqEvento = de.nSeqEvento;
        para.versaoEvento = de.versaoEvento;
        para.detEvento.versao = de.detEvento.versao;
        para.detEvento.descEvento = de.detEvento.descEvento;
        para.detEvento.setXCondUso(de.detEvento.xCondUso());
        para.detEvento.xCorrecao = de.detEvento.xCorrecao;
    }
    return EnviarEvento(idLote);
}

void TDOVaNFe::exigirDANFE()
{
    if (!m_danfe)
        GerarException(QStringLiteral("Componente DANFE não associado."));
}

void TDOVaNFe::ImprimirEvento()
{
    exigirDANFE();
    if (m_danfe)
        m_danfe->ImprimirEVENTO();
}

void TDOVaNFe::ImprimirEventoPDF()
{
    exigirDANFE();
    if (m_danfe)
        m_danfe->ImprimirEVENTOPDF();
}

void TDOVaNFe::ImprimirInutilizacao()
{
    exigirDANFE();
    if (m_danfe)
        m_danfe->ImprimirINUTILIZACAO();
}

void TDOVaNFe::ImprimirInutilizacaoPDF()
{
    exigirDANFE();
    if (m_danfe)
        m_danfe->ImprimirINUTILIZACAOPDF();
}

void TDOVaNFe::EnviarEmail()
{
    // The status goes back to idle before the throw, so the component does not stay in the mail
    // state after the exception.
    SetStatus(stNFeEmail);
    SetStatus(stIdle);
    throw RIREdEZiRuzoradir(QStringLiteral("Componente DOVaMail não associado"));
}

void TDOVaNFe::EnviarEmailEvento()
{
    EnviarEmail();
}

// QR code, consultation address and contingency key

namespace
{
// Writes two hex digits per byte: the letter "O" gives "4F", or "4f" when lower case is asked for.
QString hex(const QByteArray &bytes, bool minusculo)
{
    const QString h = QString::fromLatin1(bytes.toHex().toUpper());
    return minusculo ? h.toLower() : h;
}

// Gives 40 upper-case digits in every state; the lower-case rule of hexMinusculo does not apply to
// this hash.
QString sha1Hex(const QString &texto)
{
    return QString::fromLatin1(QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Sha1).toHex().toUpper());
}

QString valor2(const Money &m)
{
    return m.rounded(2).toString(2);
}

// Strips punctuation but keeps letters: "12.345-6" becomes "123456". The recipient's document type
// is chosen by the length left after this.
QString letrasEDigitosNFe(const QString &s)
{
    QString r;
    for (const QChar c : s)
        if (c.unicode() < 128 && c.isLetterOrNumber())
            r += c;
    return r.trimmed();
}

// For these state codes the digest and the issue date are written in lower-case hex in the QR
// code.
bool hexMinusculo(int cUF)
{
    return cUF == 35 || cUF == 41 || cUF == 50;
}
} // namespace

TpcnVersaoQrCode TDOVaNFe::AjustarVersaoQRCode(TpcnVersaoQrCode versaoQRCode, TpcnVersaoDF versaoDF)
{
    // From layout 4.00 on, the configured QR version is raised to at least 1.00. Earlier layouts
    // give veqr000 whatever is configured, which GetURLQRCode treats as form 1.
    if (versaoDF >= ve400)
        return versaoQRCode < veqr100 ? veqr100 : versaoQRCode;
    return veqr000;
}

// Builds one of three forms. Form 3 needs no CSC and carries a signed hash when offline; forms 2
// and 1 end in a SHA-1 that includes the CSC.
QString TDOVaNFe::GetURLQRCode(const TNFe &nfe)
{
    const TGeralConfNFe &g = Configuracoes().Geral();
    const QString chave = DOVaDFeUtil::RemoverLiteralChave(nfe.infNFe.ID);
    const int cUF = nfe.Ide.cUF;
    const QString ambiente = DOVaDFe::Conversao::TipoAmbienteToStr(nfe.Ide.tpAmb);
    // Offline is read from the emission type inside the access key, not from the note's own
    // emission field, so the key must already be set.
    const bool offline = DOVaDFeUtil::ExtrairTipoEmissaoChaveAcesso(chave) == 9;
    const QString dia = nfe.Ide.dEmi.toString(QStringLiteral("dd"));
    const QString vNF = valor2(nfe.Total.ICMSTot.vNF);

    // Model 55 uses form 3 whatever QR version is configured; the other models follow the
    // configuration.
    int forma = 3;
    if (nfe.Ide.modelo != 55)
    {
        bool ok = false;
        const TpcnVersaoQrCode versao = AjustarVersaoQRCode(g.VersaoQRCode, DblToVersaoDF(ok, nfe.infNFe.Versao));
        forma = versao == veqr200 ? 2 : versao == veqr300 ? 3 : 1;
    }
    const QString url =
        LerURLDeParams(nfe.Ide.modelo == 55 ? QStringLiteral("NFe") : QStringLiteral("NFCe"),
                       pcnConversao::CodigoUFparaUF(cUF), nfe.Ide.tpAmb, QStringLiteral("URL-QRCode"), double(forma));
    // Some addresses may already end in the parameter name, so it is added only when absent.
    const QString p = url.contains(QLatin1String("?p=")) ? QString() : QStringLiteral("?p=");

    if (forma == 3)
    {
        QString entrada = chave + QStringLiteral("|3|") + ambiente;
        if (offline)
        {
            const QString doc = letrasEDigitosNFe(nfe.Dest.CNPJCPF);
            QString tipo;
            if (!nfe.Dest.idEstrangeiro.isEmpty())
                tipo = QStringLiteral("3");
            if (doc.size() == 11)
                tipo = QStringLiteral("2");
            else if (doc.size() == 14)
                tipo = QStringLiteral("1");
            const QString dest = nfe.Dest.idEstrangeiro.isEmpty() ? doc : nfe.Dest.idEstrangeiro.trimmed();
            entrada +=
                QLatin1Char('|') + dia + QLatin1Char('|') + vNF + QLatin1Char('|') + tipo + QLatin1Char('|') + dest;
            // The hash covers all the text built so far, without the separator placed before it. A
            // new field must be added above this line to be covered.
            entrada += QLatin1Char('|') + SSL().CalcHashSHA1Assinado(entrada.toUtf8());
        }
        return url + p + entrada;
    }

    // The CSC forms hash over the taxpayer's secret; without it the code would be guessable.
    if (g.CSC().isEmpty())
        GerarException(QStringLiteral("CSC não informado: o QR-Code da NFC-e exige o Código de Segurança do "
                                      "Contribuinte (CSC) e o seu identificador (IdCSC)."));
    bool ok = false;
    const int idCSC = g.IdCSC().toInt(&ok);
    const bool minusculo = hexMinusculo(cUF);
    // This is the hex of the digest's text as characters, without decoding it first. The note must
    // be signed beforehand, or the field comes out empty.
    const QString digVal = hex(nfe.signature.DigestValue.toUtf8(), minusculo);

    if (forma == 2)
    {
        QString entrada = chave + QStringLiteral("|2|") + ambiente + QLatin1Char('|');
        // Each offline field closes with its own "|", so the identifier can follow directly in
        // both cases.
        if (offline)
            entrada += dia + QLatin1Char('|') + vNF + QLatin1Char('|') + digVal + QLatin1Char('|');
        // Form 2 writes the identifier without leading zeros: "000001" becomes "1". One that is
        // not a number becomes 0.
        const QString id = QString::number(ok ? idCSC : 0);
        // The CSC enters the hash right after the identifier, with no separator, and is not
        // written in the address itself.
        return url + p + entrada + id + QLatin1Char('|') + sha1Hex(entrada + id + g.CSC());
    }

    const QString cDest =
        nfe.Dest.idEstrangeiro.isEmpty() ? letrasEDigitosNFe(nfe.Dest.CNPJCPF) : nfe.Dest.idEstrangeiro.trimmed();
    const QString dhEmi = hex(DOVaDateTime::DateTimeWithTimeZone(nfe.Ide.dEmi, cUF).toUtf8(), minusculo);
    // Form 1 pads the same identifier to six digits, so 1 becomes "000001".
    const QString id = QStringLiteral("%1").arg(ok ? idCSC : 0, 6, 10, QLatin1Char('0'));
    // The hash is taken over this exact text, so changing the order or spelling of the parameters
    // changes the hash. An empty recipient leaves out cDest altogether.
    QString entrada = QStringLiteral("chNFe=") + chave + QStringLiteral("&nVersao=100&tpAmb=") + ambiente;
    if (!cDest.isEmpty())
        entrada += QStringLiteral("&cDest=") + cDest;
    entrada += QStringLiteral("&dhEmi=") + dhEmi + QStringLiteral("&vNF=") + vNF + QStringLiteral("&vICMS=") +
               valor2(nfe.Total.ICMSTot.vICMS) + QStringLiteral("&digVal=") + digVal + QStringLiteral("&cIdToken=");
    const QString hash = sha1Hex(entrada + id + g.CSC());
    // The parameters continue with "&" when the configured address already has a query part.
    return url + (url.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) + entrada + id +
           QStringLiteral("&cHashQRCode=") + hash;
}

QString TDOVaNFe::GetURLConsultaNFCe(int cUF, TDOVaTipoAmbiente ambiente, double versao)
{
    const TGeralConfNFe &g = Configuracoes().Geral();
    bool ok = false;
    // The address table is searched by QR version, not layout version; AjustarVersaoQRCode turns
    // one into the other, so layouts before 4.00 search with veqr000.
    const double versaoQR = VersaoQrCodeToDbl(AjustarVersaoQRCode(g.VersaoQRCode, DblToVersaoDF(ok, versao)));
    const QString uf = pcnConversao::CodigoUFparaUF(cUF);
    if (g.ModeloDF() == moNFCe)
        return LerURLDeParams(QStringLiteral("NFCe"), uf, ambiente, QStringLiteral("URL-ConsultaNFCe"), versaoQR);
    return LerURLDeParams(QStringLiteral("NFe"), uf, ambiente, QStringLiteral("URL-ConsultaNFe"), versaoQR);
}

// Joins state (2), emission type (1), document (14), total (14), two tax flags and day (2), 35
// digits in all, then adds a check digit to make 36.
QString TDOVaNFe::GerarChaveContingencia(const TNFe &nfe)
{
    const bool exterior = nfe.Dest.EnderDest.UF == u"EX";
    QString chave;
    if (exterior)
        chave = QStringLiteral("99");
    else
        chave = QString::number(nfe.Ide.tpNF == tnSaida ? nfe.Dest.EnderDest.cMun : nfe.Emit.EnderEmit.cMun).left(2);
    const TDOVaTipoEmissao tp = nfe.Ide.tpEmis;
    chave += (tp == teContingencia || tp == teFSDA || tp == teSVCAN || tp == teSVCRS)
                 ? DOVaDFe::Conversao::TipoEmissaoToStr(tp)
                 : QStringLiteral("0");
    // Padding only lengthens: an 11-digit document gets three zeros in front, while one longer
    // than 14 is not cut and would shift the fields after it.
    chave += exterior ? QString(14, QLatin1Char('0')) : nfe.Dest.CNPJCPF.rightJustified(14, QLatin1Char('0'));
    chave += QString::number(nfe.Total.ICMSTot.vNF.rounded(2).raw() / 100).rightJustified(14, QLatin1Char('0'));
    // Each flag is 1 when the tax amount is present and 2 when it is zero.
    chave += nfe.Total.ICMSTot.vICMS.isZero() ? QLatin1Char('2') : QLatin1Char('1');
    chave += nfe.Total.ICMSTot.vST.isZero() ? QLatin1Char('2') : QLatin1Char('1');
    chave += nfe.Ide.dEmi.toString(QStringLiteral("dd"));

    // One weight for each of the 35 positions, running 2 to 9 from the right and starting over.
    static const char pesos[] = "43298765432987654329876543298765432";
    int soma = 0;
    for (int i = 0; i < 35 && i < chave.size(); ++i)
        soma += chave.at(i).digitValue() * (pesos[i] - '0');
    const int resto = soma % 11;
    // Modulo 11: a sum of 257 leaves 4 and gives 7. Remainders 0 and 1 would give 11 and 10, which
    // do not fit one digit, so both become 0.
    chave += QString::number(resto < 2 ? 0 : 11 - resto);
    return chave;
}
