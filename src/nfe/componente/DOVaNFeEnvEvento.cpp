#include "nfe/componente/DOVaNFeEnvEvento.h"

#include "nfe/DOVaException.h"
#include "nfe/DOVaTimeZone.h"
#include "nfe/componente/DOVaNFe.h"
#include "nfe/componente/DOVaXmlDeclaracao.h"
#include "nfe/pcnConversao.h"
#include "nfe/xml/DOVaNFe.EventoNFe.h"
#include "nfe/xml/pcnRetEnvEventoNFe.h"

namespace
{
const QString DSigNsEnvEvento = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");

// Where an event type is sent: the state of the key (or the national contingency authority), the national
// environment, or the Rio Grande do Sul virtual authority.
enum class SecaoEnvEvento
{
    UFDaChave,
    UFDaChaveSemContingencia,
    AN,
    SVRS
};

SecaoEnvEvento secaoDoEnvEvento(TDOVaTipoEvento t, TpcnModeloDF modeloConfigurado)
{
    switch (t)
    {
    case teCCe:
    case teCancelamento:
    case tePedProrrog1:
    case tePedProrrog2:
    case teCanPedProrrog1:
    case teCanPedProrrog2:
    case teCancSubst:
        return SecaoEnvEvento::UFDaChave;
    case teInsucessoEntregaNFe:
    case teCancInsucessoEntregaNFe:
    case teCancGenerico:
        return SecaoEnvEvento::SVRS;
    case teConcFinanceira:
    case teCancConcFinanceira:
        return modeloConfigurado == moNFe ? SecaoEnvEvento::SVRS : SecaoEnvEvento::UFDaChaveSemContingencia;
    default:
        if (t >= tePagIntegLibCredPresAdq && t <= teAtualizacaoDataPrevisaoEntrega)
            return SecaoEnvEvento::SVRS;
        return SecaoEnvEvento::AN;
    }
}

// The schema of an event type's details; schErro when the type has none.
TSchemaNFe schemaDoEnvEvento(TDOVaTipoEvento t)
{
    switch (t)
    {
    case teCCe: return schEnvCCe;
    case teCancelamento: return schcancNFe;
    case teManifDestConfirmacao: return schManifDestConfirmacao;
    case teManifDestCiencia: return schManifDestCiencia;
    case teManifDestDesconhecimento: return schManifDestDesconhecimento;
    case teManifDestOperNaoRealizada: return schManifDestOperNaoRealizada;
    case teEPECNFe: return schEnvEPEC;
    case tePedProrrog1: return schPedProrrog1;
    case tePedProrrog2: return schPedProrrog2;
    case teCanPedProrrog1: return schCanPedProrrog1;
    case teCanPedProrrog2: return schCanPedProrrog2;
    case teCancSubst: return schCancSubst;
    case teComprEntregaNFe: return schCompEntrega;
    case teCancComprEntregaNFe: return schCancCompEntrega;
    case teAtorInteressadoNFe: return schAtorInteressadoNFe;
    case teInsucessoEntregaNFe: return schInsucessoEntregaNFe;
    case teCancInsucessoEntregaNFe: return schCancInsucessoEntregaNFe;
    case teConcFinanceira: return schConcFinanceira;
    case teCancConcFinanceira: return schCancConcFinanceira;
    case teCancGenerico: return schCancGenerico;
    case tePagIntegLibCredPresAdq: return schPagIntegLibCredPresAdq;
    case teImporALCZFM: return schImporALCZFM;
    case tePerecPerdaRouboFurtoTranspContratFornec: return schPerecPerdaRouboFurtoTranspContratFornec;
    case teFornecNaoRealizPagAntec: return schFornecNaoRealizPagAntec;
    case teSolicApropCredPres: return schSolicApropCredPres;
    case teDestItemConsPessoal: return schDestItemConsPessoal;
    case tePerecPerdaRouboFurtoTranspContratAqu: return schPerecPerdaRouboFurtoTranspContratAqu;
    case teAceiteDebitoApuracaoNotaCredito: return schAceiteDebitoApuracaoNotaCredito;
    case teImobilizacaoItem: return schImobilizacaoItem;
    case teSolicApropCredCombustivel: return schSolicApropCredCombustivel;
    case teSolicApropCredBensServicos: return schSolicApropCredBensServicos;
    case teManifPedTransfCredIBSSucessao: return schManifPedTransfCredIBSSucessao;
    case teManifPedTransfCredCBSSucessao: return schManifPedTransfCredCBSSucessao;
    case teAtualizacaoDataPrevisaoEntrega: return schAtualizacaoDataPrevisaoEntrega;
    default: return schErro;
    }
}

// The common fields and the fields of the event's own type, as the message carries them.
void copiarEnvEvento(TInfEvento &para, const TInfEvento &de, TDOVaTipoAmbiente ambiente)
{
    para.tpAmb = ambiente;
    para.CNPJ = de.CNPJ;
    para.setCOrgao(de.cOrgao());
    para.chNFe = de.chNFe;
    para.dhEvento = de.dhEvento;
    para.tpEvento = de.tpEvento;
    para.nSeqEvento = de.nSeqEvento;
    para.versaoEvento = de.versaoEvento;
    TDetEvento &p = para.detEvento;
    const TDetEvento &d = de.detEvento;
    p.cOrgaoAutor = d.cOrgaoAutor;
    p.tpAutor = d.tpAutor;
    p.verAplic = d.verAplic;
    switch (de.tpEvento)
    {
    case teCCe:
        p.xCorrecao = d.xCorrecao;
        p.setXCondUso(d.xCondUso());
        break;
    case teCancelamento:
        p.nProt = d.nProt;
        p.xJust = d.xJust;
        break;
    case teManifDestOperNaoRealizada:
        p.xJust = d.xJust;
        break;
    case teEPECNFe:
        p.dhEmi = d.dhEmi;
        p.tpNF = d.tpNF;
        p.IE = d.IE;
        p.dest = d.dest;
        p.vNF = d.vNF;
        p.vICMS = d.vICMS;
        p.vST = d.vST;
        break;
    case tePedProrrog1:
    case tePedProrrog2:
        p.nProt = d.nProt;
        p.itemPedido = d.itemPedido;
        break;
    case teCanPedProrrog1:
    case teCanPedProrrog2:
        p.idPedidoCancelado = d.idPedidoCancelado;
        p.nProt = d.nProt;
        break;
    case teCancSubst:
        p.nProt = d.nProt;
        p.xJust = d.xJust;
        p.chNFeRef = d.chNFeRef;
        break;
    case teComprEntregaNFe:
        p.dhEntrega = d.dhEntrega;
        p.nDoc = d.nDoc;
        p.xNome = d.xNome;
        p.latGPS = d.latGPS;
        p.longGPS = d.longGPS;
        p.hashComprovante = d.hashComprovante;
        p.dhHashComprovante = d.dhHashComprovante;
        break;
    case teAtorInteressadoNFe:
        p.autXML = d.autXML;
        p.tpAutorizacao = d.tpAutorizacao;
        p.setXCondUso(d.xCondUso());
        break;
    case teInsucessoEntregaNFe:
        p.dhTentativaEntrega = d.dhTentativaEntrega;
        p.nTentativa = d.nTentativa;
        p.tpMotivo = d.tpMotivo;
        p.xJustMotivo = d.xJustMotivo;
        p.latGPS = d.latGPS;
        p.longGPS = d.longGPS;
        p.hashTentativaEntrega = d.hashTentativaEntrega;
        p.dhHashTentativaEntrega = d.dhHashTentativaEntrega;
        p.UF = d.UF;
        break;
    case teCancComprEntregaNFe:
    case teCancInsucessoEntregaNFe:
    case teCancConcFinanceira:
        p.nProtEvento = d.nProtEvento;
        break;
    case teConcFinanceira:
        p.detPag = d.detPag;
        break;
    case teCancGenerico:
        p.tpEventoAut = d.tpEventoAut;
        p.nProtEvento = d.nProtEvento;
        break;
    case teImporALCZFM:
        p.gConsumoZFM = d.gConsumoZFM;
        break;
    case tePerecPerdaRouboFurtoTranspContratFornec:
        p.gPerecimentoForn = d.gPerecimentoForn;
        break;
    case teFornecNaoRealizPagAntec:
        p.gItemNaoFornecido = d.gItemNaoFornecido;
        break;
    case teSolicApropCredPres:
        p.gCredPres = d.gCredPres;
        break;
    case teDestItemConsPessoal:
        p.gConsumo = d.gConsumo;
        break;
    case tePerecPerdaRouboFurtoTranspContratAqu:
        p.gPerecimento = d.gPerecimento;
        break;
    case teImobilizacaoItem:
        p.gImobilizacao = d.gImobilizacao;
        break;
    case teSolicApropCredCombustivel:
        p.gConsumoComb = d.gConsumoComb;
        break;
    case teSolicApropCredBensServicos:
        p.gCredito = d.gCredito;
        break;
    case teAceiteDebitoApuracaoNotaCredito:
    case teManifPedTransfCredIBSSucessao:
    case teManifPedTransfCredCBSSucessao:
        p.indAceitacao = d.indAceitacao;
        break;
    case teAtualizacaoDataPrevisaoEntrega:
        p.dPrevEntrega = d.dPrevEntrega;
        break;
    default:
        break;
    }
}

// The text of the first element named, tags included, or its content only.
QString recortarEnvEvento(const QString &xml, const QString &nome, bool comTags)
{
    const qsizetype ini = xml.indexOf(QLatin1Char('<') + nome);
    if (ini < 0)
        return {};
    const qsizetype abre = xml.indexOf(QLatin1Char('>'), ini);
    const QString fecha = QStringLiteral("</") + nome + QLatin1Char('>');
    const qsizetype fim = abre < 0 ? -1 : xml.indexOf(fecha, abre);
    if (fim < 0)
        return {};
    return comTags ? xml.mid(ini, fim + fecha.size() - ini) : xml.mid(abre + 1, fim - abre - 1);
}

bool envEventoRegistrado(int cStat)
{
    return cStat == 135 || cStat == 136 || cStat == 155;
}
} // namespace

TNFeEnvEvento::TNFeEnvEvento(TDOVaNFe &owner, TEventoNFe &evento)
    : TNFeWebService(owner, "TNFeEnvEvento", stNFeEvento, LayNFeEvento, "ped-eve", "eve"), FEvento(evento)
{
    Clear();
}

TNFeEnvEvento::~TNFeEnvEvento() = default;

void TNFeEnvEvento::Clear()
{
    TNFeWebService::Clear();
    cStat = 0;
    xMotivo.clear();
    FCNPJ.clear();
    FIE.clear();
    TpAmb = ConfNFe().WebServices().Ambiente;
    FEventoRetorno = std::make_unique<TRetEventoNFe>();
    FEventosAssinados.clear();
}

QString TNFeEnvEvento::GerarPathEvento(const QString &ACNPJ, const QString &AIE) const
{
    const TDOVaTipoEvento tipo = FEvento.Evento.Count() > 0 ? FEvento.Evento[0].InfEvento.tpEvento : teNaoMapeado;
    return ConfNFe().Arquivos().GetPathEvento(tipo, ACNPJ, AIE);
}

void TNFeEnvEvento::DefinirURL()
{
    FPLayout = LayNFeEvento;
    const TConfiguracoesNFe &c = ConfNFe();
    TpcnModeloDF modelo = c.Geral().ModeloDF();
    QString secao = c.WebServices().UF();
    if (FEvento.Evento.Count() > 0)
    {
        const TInfEvento &e = FEvento.Evento[0].InfEvento;
        FCNPJ = e.CNPJ;
        TpAmb = e.tpAmb;
        modelo = ModeloDFe(e.chNFe);
        FIE = e.detEvento.IE;
        const int cUF = SemLiteral(e.chNFe).left(2).toInt();
        switch (secaoDoEnvEvento(e.tpEvento, c.Geral().ModeloDF()))
        {
        case SecaoEnvEvento::UFDaChave:
            secao = SecaoUF(cUF);
            break;
        case SecaoEnvEvento::UFDaChaveSemContingencia:
            secao = pcnConversao::CodigoUFparaUF(cUF);
            break;
        case SecaoEnvEvento::SVRS:
            secao = QStringLiteral("SVRS");
            break;
        case SecaoEnvEvento::AN:
            if (e.tpEvento == teEPECNFe && modelo == moNFCe && cUF == 35)
            {
                FPLayout = LayNFCeEPEC;
                secao = SecaoUF(cUF);
            }
            else
            {
                FPLayout = LayNFeEventoAN;
                secao = QStringLiteral("AN");
            }
            break;
        }
    }
    LerServico(modelo, secao, TpAmb, VersaoConfigurada());
}

void TNFeEnvEvento::DefinirServicoEAction()
{
    ServicoEAction(ConfNFe().Geral().VersaoDF == ve400, "NFeRecepcaoEvento4", "/nfeRecepcaoEvento", "RecepcaoEvento");
}

void TNFeEnvEvento::DefinirDadosMsg()
{
    const TConfiguracoesNFe &c = ConfNFe();
    TEventoNFe lote;
    lote.idLote = idLote;
    // Each event's details are checked against its own type's schema, so a mixed batch is checked soundly.
    QList<TSchemaNFe> schemas;
    for (int i = 0; i < FEvento.Evento.Count(); ++i)
    {
        const TInfEvento &de = FEvento.Evento[i].InfEvento;
        copiarEnvEvento(lote.Evento.New().InfEvento, de, TpAmb);
        schemas << schemaDoEnvEvento(de.tpEvento);
    }
    lote.Versao = FPVersaoServico;
    TDOVaXmlWriterOptions &o = lote.Opcoes();
    o.FormatoAlerta = c.Geral().FormatoAlerta();
    o.RetirarAcentos = c.Geral().RetirarAcentos;
    o.RetirarEspacos = c.Geral().RetirarEspacos;
    o.IdentarXML = c.Geral().IdentarXML;
    o.QuebraLinha = c.WebServices().QuebradeLinha;
    DOVaTimeZone::SetTimeZoneConf(c.WebServices().TimeZoneConf);
    lote.GerarXml();
    const QString xml = lote.XmlEnvio;

    // Every evento is signed on its own, then the batch is put together again around them.
    const qsizetype primeiro = xml.indexOf(QLatin1String("<evento "));
    const qsizetype fimLote = xml.lastIndexOf(QLatin1String("</envEvento>"));
    const QString cabecalho = xml.left(primeiro >= 0 ? primeiro : fimLote);
    QString eventos = primeiro >= 0 ? xml.mid(primeiro, fimLote - primeiro) : QString();
    QString declaracao;
    QString assinados;
    QStringList semAssinatura;
    FEventosAssinados.clear();
    const QString fimEvento = QStringLiteral("</evento>");
    for (qsizetype fim = eventos.indexOf(fimEvento); fim >= 0; fim = eventos.indexOf(fimEvento))
    {
        semAssinatura << eventos.left(fim + fimEvento.size());
        eventos.remove(0, fim + fimEvento.size());
        AssinarXML(semAssinatura.last(), QStringLiteral("evento"), QStringLiteral("infEvento"),
                   QStringLiteral("Falha ao assinar o Envio de Evento "));
        // A declaration made by signing goes once in front of the batch, never between the events.
        const QString assinado = dovadeclaracao::semDeclaracao(FPDadosMsg);
        if (declaracao.isEmpty() && assinado.size() != FPDadosMsg.size())
            declaracao = FPDadosMsg.left(FPDadosMsg.indexOf(QLatin1String("?>")) + 2);
        FEventosAssinados << assinado;
        assinados += assinado;
    }
    FPDadosMsg = declaracao + cabecalho + assinados + QStringLiteral("</envEvento>");

    FPMsg.clear();
    TDFeSSL &ssl = FPNFe.SSL();
    const double versao = FPVersaoServico.toDouble();
    const QString arquivoLote = FPNFe.GerarNomeArqSchema(FPLayout, versao);
    QString erro;
    const bool valido = !arquivoLote.isEmpty() && ssl.Validar(FPDadosMsg, arquivoLote, erro);
    FPMsg = erro;
    if (!valido || schemas.contains(schErro))
    {
        if (FPMsg.isEmpty())
            FPMsg = QStringLiteral("Schema do Evento não foi definido");
        throw EDOVaNFeException(QStringLiteral("Falha na validação da Mensagem do Evento: ") + FPMsg);
    }

    const QString inicioDetalhe = QStringLiteral("<detEvento versao=\"") + FPVersaoServico +
                                  QStringLiteral("\" xmlns=\"") + NFeNs() + QStringLiteral("\">");
    for (int i = 0; i < semAssinatura.size() && i < schemas.size(); ++i)
    {
        const QString detalhe = inicioDetalhe + recortarEnvEvento(semAssinatura.at(i), QStringLiteral("detEvento"), false) +
                                QStringLiteral("</detEvento>");
        erro.clear();
        if (!ssl.Validar(detalhe, FPNFe.GerarNomeArqSchemaEvento(schemas.at(i), versao), erro))
            throw EDOVaNFeException(QStringLiteral("Falha na validação dos dados do Evento: ") + erro);
    }

    for (int i = 0; i < FEvento.Evento.Count() && i < lote.Evento.Count(); ++i)
        FEvento.Evento[i].InfEvento.id = lote.Evento[i].InfEvento.id;
}

QString TNFeEnvEvento::GerarPrefixoArquivo()
{
    return QString::number(idLote);
}

bool TNFeEnvEvento::TratarResposta()
{
    FEvento.idLote = idLote;
    ExtrairRetWS({"nfeRecepcaoEventoResult", "nfeRecepcaoEventoNFResult", "nfeResultMsg"});
    TRetEventoNFe &ret = *FEventoRetorno;
    LerRetorno(ret, FPRetWS);
    cStat = ret.cStat;
    xMotivo = ret.xMotivo;
    FPMsg = ret.xMotivo;
    TpAmb = ret.tpAmb;
    if (cStat != 128)
        return false;

    QList<bool> usados(ret.retEvento.Count(), false);
    for (int i = 0; i < FEvento.Evento.Count(); ++i)
    {
        const int r = ResultadoDoEvento(i, usados);
        if (r < 0)
            continue;
        const TRetInfEvento &de = ret.retEvento[r].RetInfEvento;
        TRetInfEvento &para = FEvento.Evento[i].RetInfEvento;
        para.tpAmb = de.tpAmb;
        para.nProt = de.nProt;
        para.dhRegEvento = de.dhRegEvento;
        para.cStat = de.cStat;
        para.xMotivo = de.xMotivo;
        para.XML.clear();
        para.NomeArquivo.clear();
        if (envEventoRegistrado(de.cStat))
            SalvarEventoProcessado(i, r);
    }
    return true;
}

int TNFeEnvEvento::ResultadoDoEvento(int evento, QList<bool> &usados) const
{
    // Two events of one note differ by type or sequence: a result missing those is matched by its key alone.
    const TInfEvento &e = FEvento.Evento[evento].InfEvento;
    const QString chave = SemLiteral(e.chNFe);
    for (int r = 0; r < FEventoRetorno->retEvento.Count(); ++r)
    {
        const TRetInfEvento &ret = FEventoRetorno->retEvento[r].RetInfEvento;
        if (usados[r] || SemLiteral(ret.chNFe) != chave)
            continue;
        if (ret.tpEvento != teNaoMapeado && ret.tpEvento != e.tpEvento)
            continue;
        if (ret.nSeqEvento != 0 && ret.nSeqEvento != e.nSeqEvento)
            continue;
        usados[r] = true;
        return r;
    }
    return -1;
}

void TNFeEnvEvento::SalvarEventoProcessado(int evento, int resultado)
{
    TInfEventoCollectionItem &item = FEvento.Evento[evento];
    TRetInfEvento &ret = FEventoRetorno->retEvento[resultado].RetInfEvento;
    const QString assinado = evento < FEventosAssinados.size() ? FEventosAssinados.at(evento) : QString();
    const QString versao = FPNFe.LerVersaoDeParams(LayNFeEvento);

    // The signed infEvento and its signature go byte for byte as they were sent, so the file still verifies.
    const QString processado =
        QStringLiteral("<procEventoNFe versao=\"") + versao + QStringLiteral("\" xmlns=\"") + NFeNs() +
        QStringLiteral("\"><evento versao=\"") + versao + QStringLiteral("\">") +
        recortarEnvEvento(assinado, QStringLiteral("infEvento"), true) + QStringLiteral("<Signature xmlns=\"") + DSigNsEnvEvento +
        QStringLiteral("\">") + recortarEnvEvento(assinado, QStringLiteral("Signature"), false) +
        QStringLiteral("</Signature></evento><retEvento versao=\"") + versao + QStringLiteral("\">") + ret.XML +
        QStringLiteral("</retEvento></procEventoNFe>");

    TArquivosConfNFe &a = ConfNFe().Arquivos();
    if (a.SalvarEvento)
    {
        QString pasta = GerarPathEvento(item.InfEvento.CNPJ, item.InfEvento.detEvento.IE);
        if (!pasta.endsWith(QLatin1Char('/')))
            pasta += QLatin1Char('/');
        // The name comes from the identifier; only letters and digits, so it stays inside the event folder.
        QString nome;
        for (const QChar ch : item.InfEvento.id.mid(item.InfEvento.id.startsWith(QLatin1String("ID")) ? 2 : 0))
            if (ch.unicode() < 128 && ch.isLetterOrNumber())
                nome += ch;
        nome += QStringLiteral("-procEventoNFe.xml");
        FPNFe.Gravar(nome, processado, pasta, true);
        ret.NomeArquivo = pasta + nome;
        item.RetInfEvento.NomeArquivo = ret.NomeArquivo;
    }
    ret.XML = processado;
    item.RetInfEvento.XML = processado;
}

QString TNFeEnvEvento::GerarMsgLog() const
{
    const TRetEventoNFe &r = *FEventoRetorno;
    QString texto = Linha(QStringLiteral("Versão Layout: "), r.versao) +
                    Linha(QStringLiteral("Ambiente: "), AmbienteLog(r.tpAmb)) +
                    Linha(QStringLiteral("Versão Aplicativo: "), r.verAplic) +
                    Linha(QStringLiteral("Status Código: "), QString::number(r.cStat)) +
                    Linha(QStringLiteral("Status Descrição: "), r.xMotivo);
    if (r.retEvento.Count() > 0)
        texto += Linha(QStringLiteral("Recebimento: "), dovaretorno::DataHoraBr(r.retEvento[0].RetInfEvento.dhRegEvento));
    return texto;
}
