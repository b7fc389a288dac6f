#include "nfe/componente/DOVaNFeWebServices.h"

#include "nfe/DOVaDFeUtil.h"
#include "nfe/DOVaException.h"
#include "nfe/DOVaTimeZone.h"
#include "nfe/componente/DOVaNFe.h"
#include "nfe/componente/DOVaXmlDeclaracao.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/pcnConversao.h"
#include "nfe/xml/DOVaNFe.EventoNFe.h"
#include "nfe/xml/DOVaXmlDom.h"
#include "nfe/xml/pcnRetEnvEventoNFe.h"
#include "platform/sys/IniFile.h"
#include "platform/sys/ProgramDir.h"
#include "platform/sys/Relogio.h"

#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <zlib.h>

using namespace pcnConversaoNFe;

namespace
{
const QString CRLF_NFEWEBSERVICES = QStringLiteral("\r\n");
const QString SemResposta = QStringLiteral("Erro ao obter resposta do webservice.");

QString linha(const QString &rotulo, const QString &valor, bool espaco = true)
{
    return rotulo + valor + (espaco ? QStringLiteral(" ") : QString()) + CRLF_NFEWEBSERVICES;
}

QString ambienteNFeWebServices(TDOVaTipoAmbiente a)
{
    return a == taProducao ? QStringLiteral("1") : QStringLiteral("2");
}

bool assinado(const QString &xml)
{
    return xml.contains(QLatin1String("<signature"), Qt::CaseInsensitive);
}

// The first element, in document order, whose local name is the name asked (any case).
TDOVaXmlNode procurarNFeWebServices(const TDOVaXmlNode &no, const QString &nome)
{
    if (no.localName().compare(nome, Qt::CaseInsensitive) == 0)
        return no;
    for (const TDOVaXmlNode &filho : no.childNodes())
        if (const TDOVaXmlNode achado = procurarNFeWebServices(filho, nome))
            return achado;
    return {};
}

// The content of an element as an XML text: its child elements, or its text when the result travels escaped.
QString conteudo(const TDOVaXmlNode &no)
{
    const QList<TDOVaXmlNode> filhos = no.childNodes();
    if (filhos.isEmpty())
        return no.textContent().trimmed();
    QString texto;
    for (const TDOVaXmlNode &f : filhos)
        texto += TDOVaXmlDocument::toString(f);
    return texto.trimmed();
}

QByteArray gzip(const QByteArray &dados)
{
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw EDOVaException(QStringLiteral("Falha ao compactar o lote."));
    QByteArray saida(int(deflateBound(&z, uLong(dados.size()))) + 32, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef *>(saida.data());
    z.avail_out = uInt(saida.size());
    const int r = deflate(&z, Z_FINISH);
    saida.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    if (r != Z_STREAM_END)
        throw EDOVaException(QStringLiteral("Falha ao compactar o lote."));
    return saida;
}

// The host domain of the Rio Grande do Sul virtual authority, whose clock answers one hour off.
QString dominioSVRS()
{
    const IniFile config(programdir::file(QStringLiteral("Config_Velquor.Ini")));
    return config.readString(QStringLiteral("NFe"), QStringLiteral("DominioSVRS"), QStringLiteral("svrs.rs.gov.br"))
        .trimmed();
}

QString semLiteral(const QString &chave)
{
    return DOVaDFeUtil::RemoverLiteralChave(chave);
}

NotaFiscal *notaDaChave(TNotasFiscais &notas, const QString &chave)
{
    const QString k = semLiteral(chave);
    if (k.isEmpty())
        return nullptr;
    for (int i = 0; i < notas.Count(); ++i)
        if (notas[i].NumID() == k)
            return &notas[i];
    return nullptr;
}

QString nfeNs()
{
    return QStringLiteral("http://www.portalfiscal.inf.br/nfe");
}

// The protocol's values into a note's protocol holder.
template <typename P> void copiarProtocolo(TProcDFe &p, const P &prot)
{
    p.tpAmb = prot.tpAmb;
    p.verAplic = prot.verAplic;
    p.chDFe = prot.chDFe;
    p.dhRecbto = prot.dhRecbto;
    p.nProt = prot.nProt;
    p.digVal = prot.digVal;
    p.cStat = prot.cStat;
    p.xMotivo = prot.xMotivo;
    p.cMsg = prot.cMsg;
    p.xMsg = prot.xMsg;
}
} // namespace

// Generic frame

TDFeWebService::TDFeWebService(TDOVaDFe &owner)
    : FPClassName(QStringLiteral("TDFeWebService")), FPSoapVersion(QStringLiteral("soap12")),
      FPSoapEnvelopeAtributtes(QStringLiteral("xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                              "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                                              "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"")),
      FPHeaderElement(QStringLiteral("nfeCabecMsg")), FPBodyElement(QStringLiteral("nfeDadosMsg")), FPDFeOwner(owner)
{
}

TDFeWebService::~TDFeWebService() = default;

TConfiguracoes &TDFeWebService::Configuracoes() const
{
    return FPDFeOwner.Configuracoes();
}

void TDFeWebService::Clear()
{
    FPDadosMsg.clear();
    FPRetornoWS.clear();
    FPRetWS.clear();
    FPMsg.clear();
}

void TDFeWebService::GerarException(const QString &Msg, const std::exception *E)
{
    FPDFeOwner.GerarException(Msg, E);
}

void TDFeWebService::FazerLog(const QString &Msg, bool Exibir)
{
    bool tratado = false;
    FPDFeOwner.FazerLog(Msg, tratado);
    if (!tratado && Exibir && !Msg.isEmpty() && Configuracoes().WebServices().Visualizar && FPDFeOwner.OnVisualizar)
        FPDFeOwner.OnVisualizar(Msg);
}

bool TDFeWebService::Executar()
{
    FazerLog(QStringLiteral("Inicio ") + ClassName(), false);
    InicializarServico();
    bool resultado = false;
    try
    {
        DefinirDadosMsg();
        DefinirEnvelopeSoap();
        SalvarEnvio();
        try
        {
            EnviarDados();
            std::exception_ptr erro;
            try
            {
                resultado = TratarResposta();
            }
            catch (...)
            {
                erro = std::current_exception();
            }
            FazerLog(GerarMsgLog(), true);
            SalvarResposta();
            if (erro)
                std::rethrow_exception(erro);
        }
        catch (const RIREdEZiRuzoradir &e)
        {
            FazerLog(QStringLiteral("ERRO: ") + e.Message(), false);
            throw;
        }
        catch (const std::exception &e)
        {
            resultado = false;
            GerarException(GerarMsgErro(e), &e);
        }
    }
    catch (...)
    {
        FinalizarServico();
        throw;
    }
    FinalizarServico();
    return resultado;
}

void TDFeWebService::InicializarServico()
{
    Clear();
    DefinirURL();
    if (FPURL.isEmpty())
        GerarException(QStringLiteral("URL não definida para: ") + ClassName());
    DefinirServicoEAction();
    if (FPServico.isEmpty())
        GerarException(QStringLiteral("Servico não definido para: ") + ClassName());
    if (FPSoapAction.isEmpty())
        GerarException(QStringLiteral("SoapAction não definido para: ") + ClassName());
    // The endpoint table writes "*" for a service posted without an action.
    if (FPSoapAction == u"*")
        FPSoapAction.clear();
}

void TDFeWebService::DefinirServicoEAction()
{
    GerarException(QStringLiteral("DefinirServicoEAction não implementado para: ") + ClassName());
}

void TDFeWebService::DefinirURL()
{
    GerarException(QStringLiteral("DefinirURL não implementado para: ") + ClassName());
}

void TDFeWebService::DefinirDadosMsg()
{
    FPDadosMsg.clear();
    GerarException(QStringLiteral("DefinirDadosMsg não implementado para: ") + ClassName());
}

void TDFeWebService::DefinirEnvelopeSoap()
{
    const QString &p = FPSoapVersion;
    QString texto = QLatin1Char('<') + p + QStringLiteral(":Envelope ") + FPSoapEnvelopeAtributtes + QLatin1Char('>');
    if (!FPHeaderElement.isEmpty())
        texto += QLatin1Char('<') + p + QStringLiteral(":Header><") + FPHeaderElement + QStringLiteral(" xmlns=\"") +
                 FPServico + QStringLiteral("\">") + GerarCabecalhoSoap() + QStringLiteral("</") + FPHeaderElement +
                 QStringLiteral("></") + p + QStringLiteral(":Header>");
    texto += QLatin1Char('<') + p + QStringLiteral(":Body><") + FPBodyElement + QStringLiteral(" xmlns=\"") +
             FPServico + QStringLiteral("\">") + FPDadosMsg + QStringLiteral("</") + FPBodyElement +
             QStringLiteral("></") + p + QStringLiteral(":Body></") + p + QStringLiteral(":Envelope>");
    FPEnvelopeSoap = texto;
}

void TDFeWebService::SalvarEnvio()
{
    if (FPArqEnv.isEmpty())
        return;
    const QString prefixo = GerarPrefixoArquivo();
    const TConfiguracoes &c = Configuracoes();
    if (c.Geral().Salvar)
        FPDFeOwner.Gravar(prefixo + QLatin1Char('-') + FPArqEnv + QStringLiteral(".xml"), FPDadosMsg, QString(),
                          assinado(FPDadosMsg));
    if (c.WebServices().Salvar)
        FPDFeOwner.Gravar(prefixo + QLatin1Char('-') + FPArqEnv + QStringLiteral("-soap.xml"), FPEnvelopeSoap,
                          QString(), assinado(FPEnvelopeSoap));
}

void TDFeWebService::SalvarResposta()
{
    if (FPArqResp.isEmpty())
        return;
    const QString prefixo = GerarPrefixoArquivo();
    const TConfiguracoes &c = Configuracoes();
    if (c.Geral().Salvar)
        FPDFeOwner.Gravar(prefixo + QLatin1Char('-') + FPArqResp + QStringLiteral(".xml"), FPRetWS, QString(), true);
    if (c.WebServices().Salvar)
        FPDFeOwner.Gravar(prefixo + QLatin1Char('-') + FPArqResp + QStringLiteral("-soap.xml"), FPRetornoWS,
                          QString(), true);
}

void TDFeWebService::EnviarDados()
{
    FPRetWS.clear();
    FPRetornoWS.clear();
    TDFeSSL &ssl = FPDFeOwner.SSL();
    const TCertificadosConf &cert = Configuracoes().Certificados();
    if ((!cert.NumeroSerie().isEmpty() || !cert.DadosPFX().isEmpty() || !cert.ArquivoPFX().isEmpty()) &&
        cert.VerificarValidade)
    {
        const QDateTime vencimento = ssl.CertDataVenc();
        if (vencimento < relogio::agora())
            GerarException(QStringLiteral("Data de Validade do Certificado já expirou: ") +
                           vencimento.toString(QStringLiteral("dd/MM/yyyy")));
    }
    // The text goes out as UTF-8 whatever it is; the facade encodes it.
    try
    {
        FPRetornoWS = ssl.Enviar(FPEnvelopeSoap, FPURL, FPSoapAction, FPMimeType, FPAuthorizationHeader,
                                 FPValidateReturnCode);
    }
    catch (const EDFeSSLException &e)
    {
        if (ssl.InternalErrorCode() == 10060)
            throw RIREdEZiRuzoradirTimeOut();
        throw RIREdEZiRuzoradir(e.Message());
    }
}

bool TDFeWebService::TratarResposta()
{
    GerarException(QStringLiteral("TratarResposta não implementado para: ") + ClassName());
    return false;
}

void TDFeWebService::FinalizarServico() {}

void TDFeWebService::VerificarSemResposta()
{
    if (FPRetWS.isEmpty())
        GerarException(SemResposta + (FPRetornoWS.isEmpty() ? QString() : CRLF_NFEWEBSERVICES + FPRetornoWS));
}

void TDFeWebService::RespostaIlegivel()
{
    GerarException(SemResposta + CRLF_NFEWEBSERVICES + FPRetornoWS);
    throw RIREdEZiRuzoradir(SemResposta); // only when a log handler took the error
}

void TDFeWebService::ExtrairRetWS(std::initializer_list<const char *> nomes)
{
    FPRetWS.clear();
    try
    {
        TDOVaXmlDocument doc;
        doc.parse(FPRetornoWS);
        if (const TDOVaXmlNode raiz = doc.root())
            for (const char *nome : nomes)
                if (const TDOVaXmlNode achado = procurarNFeWebServices(raiz, QLatin1String(nome)))
                {
                    FPRetWS = conteudo(achado);
                    break;
                }
    }
    catch (const EDOVaException &)
    {
        FPRetWS.clear(); // not XML: no answer
    }
    VerificarSemResposta();
}

QString TDFeWebService::GetUrlWsd() const
{
    return FPDFeOwner.GetNameSpaceURI() + QStringLiteral("/wsdl/");
}

void TDFeWebService::AssinarXML(const QString &AXML, const QString &docElement, const QString &infElement,
                                const QString &MsgErro, const QString &SignatureNode,
                                const QString &SelectionNamespaces, const QString &IdSignature)
{
    try
    {
        FPDadosMsg = FPDFeOwner.SSL().Assinar(AXML, docElement, infElement, SignatureNode, SelectionNamespaces,
                                              IdSignature);
    }
    catch (const std::exception &e)
    {
        const auto *ssl = dynamic_cast<const EDFeSSLException *>(&e);
        const auto *dova = dynamic_cast<const EDOVaException *>(&e);
        const QString texto = ssl ? ssl->Message() : dova ? dova->Message() : QString::fromUtf8(e.what());
        GerarException(MsgErro.isEmpty() ? texto : MsgErro + CRLF_NFEWEBSERVICES + texto);
    }
}

QString TDFeWebService::GerarMsgLog() const
{
    return {};
}

QString TDFeWebService::GerarMsgErro(const std::exception &) const
{
    return {};
}

QString TDFeWebService::GerarCabecalhoSoap()
{
    return GerarUFSoap() + GerarVersaoDadosSoap();
}

QString TDFeWebService::GerarVersaoDadosSoap()
{
    GerarException(QStringLiteral("GerarVersaoDadosSoap não implementado para: ") + ClassName());
    return {};
}

QString TDFeWebService::GerarUFSoap()
{
    return QStringLiteral("<cUF>") + QString::number(Configuracoes().WebServices().UFCodigo()) +
           QStringLiteral("</cUF>");
}

QString TDFeWebService::GerarPrefixoArquivo()
{
    return relogio::agora().toString(QStringLiteral("yyyyMMddhhmmss"));
}

// NF-e layer

TNFeWebService::TNFeWebService(TDOVaNFe &owner) : TDFeWebService(owner), FPNFe(owner)
{
    FPClassName = QStringLiteral("TNFeWebService");
}

TConfiguracoesNFe &TNFeWebService::ConfNFe() const
{
    return FPNFe.Configuracoes();
}

void TNFeWebService::Clear()
{
    TDFeWebService::Clear();
    FPStatus = stIdle;
    FPNFe.SSL().UseCertificateHTTP = true;
}

void TNFeWebService::InicializarServico()
{
    TDFeWebService::InicializarServico();
    FOldSSLType = FPNFe.SSL().SSLType;
    FOldHeaderElement = FPHeaderElement;
    // Layout 4.00 posts without a SOAP header.
    if (ConfNFe().Geral().VersaoDF == ve400)
        FPHeaderElement.clear();
    FPNFe.SetStatus(FPStatus);
}

void TNFeWebService::DefinirURL()
{
    FPVersaoServico.clear();
    FPURL.clear();
    FPServico.clear();
    FPSoapAction.clear();
    double versao = 0;
    FPNFe.LerServicoDeParams(FPLayout, versao, FPURL, FPServico, FPSoapAction);
    FPVersaoServico = QString::number(versao, 'f', 2);
}

void TNFeWebService::LerServico(TpcnModeloDF modelo, const QString &uf, TDOVaTipoAmbiente ambienteNFeWebServices,
                                double versao)
{
    FPVersaoServico.clear();
    FPURL.clear();
    FPServico.clear();
    FPSoapAction.clear();
    FPNFe.TDOVaDFe::LerServicoDeParams(ModeloDFToPrefixo(modelo), uf, ambienteNFeWebServices, LayOutToServico(FPLayout),
                                       versao, FPURL, FPServico, FPSoapAction);
    FPVersaoServico = QString::number(versao, 'f', 2);
}

QString TNFeWebService::SecaoUF(int cUF) const
{
    const TDOVaTipoEmissao forma = ConfNFe().Geral().FormaEmissao;
    if (forma == teSVCAN)
        return QStringLiteral("SVC-AN");
    if (forma == teSVCRS)
        return QStringLiteral("SVC-RS");
    return pcnConversao::CodigoUFparaUF(cUF);
}

QString TNFeWebService::Wsdl(const char *nome) const
{
    return GetUrlWsd() + QLatin1String(nome);
}

bool TNFeWebService::Versao400() const
{
    return qRound(FPVersaoServico.toDouble() * 100) >= 400;
}

void TNFeWebService::ServicoEAction400(const char *servico, const char *acao)
{
    if (FPServico.isEmpty())
        FPServico = Wsdl(servico);
    if (FPSoapAction.isEmpty())
        FPSoapAction = FPServico + QLatin1String(acao);
}

void TNFeWebService::FinalizarServico()
{
    FPNFe.SSL().SSLType = FOldSSLType;
    FPHeaderElement = FOldHeaderElement;
    FPNFe.SetStatus(stIdle);
}

QString TNFeWebService::GerarVersaoDadosSoap()
{
    if (FPVersaoServico.isEmpty())
        FPVersaoServico = FPNFe.LerVersaoDeParams(FPLayout);
    return QStringLiteral("<versaoDados>") + FPVersaoServico + QStringLiteral("</versaoDados>");
}

TpcnModeloDF TNFeWebService::ModeloDFe(const QString &Chave) const
{
    if (!Chave.trimmed().isEmpty())
    {
        const QString m = DOVaDFeUtil::ExtrairModeloChaveAcesso(Chave);
        if (m == u"55")
            return moNFe;
        if (m == u"65")
            return moNFCe;
    }
    return ConfNFe().Geral().ModeloDF();
}

void TNFeWebService::ServicoEActionDoLote(TLayOut recepcao, const char *antigo, const char *anterior400,
                                          const char *servico400, const char *acao400)
{
    if (FPLayout == recepcao || !Versao400())
    {
        FPServico = Wsdl(FPLayout == recepcao ? antigo : anterior400);
        FPSoapAction = FPServico;
    }
    else
        ServicoEAction400(servico400, acao400);
}

TpcnVersaoDF TNFeWebService::VersaoDoLote(TNotasFiscais &notas) const
{
    if (notas.Count() == 0)
        return ConfNFe().Geral().VersaoDF;
    bool ok = false;
    const TpcnVersaoDF v = DblToVersaoDF(ok, notas[0].NFe().infNFe.Versao);
    return ok ? v : ConfNFe().Geral().VersaoDF;
}

void TNFeWebService::DefinirURLDoLote(TNotasFiscais &notas, TpcnVersaoDF versao, TLayOut autorizacao,
                                      TLayOut recepcao, TDOVaTipoAmbiente &tpAmb)
{
    const TConfiguracoesNFe &c = ConfNFe();
    TpcnModeloDF modelo = c.Geral().ModeloDF();
    int cUF = c.WebServices().UFCodigo();
    if (notas.Count() > 0)
    {
        const TNFe &nfe = notas[0].NFe();
        modelo = nfe.Ide.modelo == 65 ? moNFCe : moNFe;
        cUF = nfe.Ide.cUF;
        if (nfe.Ide.tpAmb != c.WebServices().Ambiente)
            throw EDOVaNFeException(QStringLiteral("Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                                                   "(Configuracoes.WebServices.Ambiente)"));
    }
    tpAmb = c.WebServices().Ambiente;
    FPLayout = TDOVaNFe::EhAutorizacao(versao, modelo, cUF) ? autorizacao : recepcao;
    LerServico(modelo, SecaoUF(cUF), tpAmb, VersaoDFToDbl(versao));
}

void TNFeWebService::VerificarDigest(NotaFiscal &nota, const QString &digVal, bool ignorarCaixa) const
{
    if (!ConfNFe().Geral().ValidarDigest || digVal.isEmpty())
        return;
    const QString daNota = nota.NFe().signature.DigestValue;
    if (ignorarCaixa && daNota.isEmpty())
        return;
    const bool iguais = ignorarCaixa ? digVal.toUpper() == daNota.toUpper() : digVal == daNota;
    if (!iguais)
        throw EDOVaNFeException(QStringLiteral("DigestValue do documento ") + nota.NumID() +
                                QStringLiteral(" não confere."));
}

QString TNFeWebService::Processado(const QString &xmlDFe, const QString &xmlProt) const
{
    TProcDFe proc(FPVersaoServico, QStringLiteral("NFe"), QStringLiteral("nfeProc"),
                  QStringLiteral("xmlns=\"") + nfeNs() + QLatin1Char('"'));
    proc.XML_DFe = dovadeclaracao::semDeclaracao(xmlDFe);
    proc.XML_prot = xmlProt;
    return proc.GerarXML();
}

void TNFeWebService::SalvarNota(NotaFiscal &nota)
{
    const TArquivosConfNFe &a = ConfNFe().Arquivos();
    if (!a.Salvar || (a.SalvarApenasNFeProcessadas && !nota.Processada()))
        return;
    if (!nota.NomeArq.isEmpty() && QFile::exists(nota.NomeArq))
        FPNFe.Gravar(nota.NomeArq, nota.XMLOriginal(), QString(), true);
    if (nota.NomeArq != nota.CalcularNomeArquivoCompleto())
        nota.GravarXML();
}

// Service status

TNFeStatusServico::TNFeStatusServico(TDOVaNFe &owner) : TNFeWebService(owner)
{
    FPClassName = QStringLiteral("TNFeStatusServico");
    Clear();
}

void TNFeStatusServico::Clear()
{
    TNFeWebService::Clear();
    FPStatus = stNFeStatusServico;
    FPLayout = LayNfeStatusServico;
    FPArqEnv = QStringLiteral("ped-sta");
    FPArqResp = QStringLiteral("sta");
    versao.clear();
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    dhRecbto = {};
    TMed = 0;
    dhRetorno = {};
    xObs.clear();
    tpAmb = ConfNFe().WebServices().Ambiente;
    cUF = ConfNFe().WebServices().UFCodigo();
}

void TNFeStatusServico::DefinirServicoEAction()
{
    if (Versao400())
    {
        ServicoEAction400("NFeStatusServico4", "/nfeStatusServicoNF");
        return;
    }
    const TConfiguracoesNFe &c = ConfNFe();
    if (c.WebServices().UFCodigo() == 29 && c.Geral().ModeloDF() == moNFe && c.Geral().VersaoDF == ve310 &&
        c.Geral().FormaEmissao == teNormal)
    {
        FPServico = Wsdl("NfeStatusServico");
        FPSoapAction = FPServico + QStringLiteral("/NfeStatusServicoNF");
        return;
    }
    FPServico = Wsdl("NfeStatusServico2");
    FPSoapAction = FPServico;
}

void TNFeStatusServico::DefinirDadosMsg()
{
    TConsStatServ pedido;
    pedido.Versao = FPVersaoServico;
    pedido.tpAmb = ConfNFe().WebServices().Ambiente;
    pedido.cUF = ConfNFe().WebServices().UFCodigo();
    FPDadosMsg = pedido.GerarXML();
}

bool TNFeStatusServico::TratarResposta()
{
    ExtrairRetWS({"nfeStatusServicoNF2Result", "NfeStatusServicoNFResult", "nfeResultMsg"});
    TRetConsStatServ ret;
    ret.XmlRetorno = FPRetWS;
    if (!ret.LerXml() || ret.cStat == 0)
        RespostaIlegivel();
    versao = ret.versao;
    tpAmb = ret.tpAmb;
    verAplic = ret.verAplic;
    cStat = ret.cStat;
    xMotivo = ret.xMotivo;
    cUF = ret.cUF;

    dhRecbto = ret.dhRecbto;
    const QString dominio = dominioSVRS();
    if (dhRecbto.isValid() && !dominio.isEmpty() && FPURL.contains(dominio, Qt::CaseInsensitive))
    {
        const qint64 minutos = qAbs(relogio::agora().secsTo(dhRecbto)) / 60;
        const QTimeZone zona = DOVaTimeZone::TimeZoneUF(pcnConversao::CodigoUFparaUF(ret.cUF));
        if (minutos > 50 && !zona.isDaylightTime(dhRecbto))
            dhRecbto = dhRecbto.addSecs(-3600);
    }

    TMed = ret.tMed;
    dhRetorno = ret.dhRetorno;
    xObs = ret.xObs;
    FPMsg = xMotivo + CRLF_NFEWEBSERVICES + xObs;
    TWebServicesConf &ws = ConfNFe().WebServices();
    if (ws.AjustaAguardaConsultaRet)
        ws.AguardarConsultaRet = unsigned(qMax(0, TMed)) * 1000u;
    return cStat == 107;
}

QString TNFeStatusServico::GerarMsgLog() const
{
    return linha(QStringLiteral("Versão Layout: "), versao) +
           linha(QStringLiteral("Ambiente: "), ambienteNFeWebServices(tpAmb), false) +
           linha(QStringLiteral("Versão Aplicativo: "), verAplic) +
           linha(QStringLiteral("Status Código: "), QString::number(cStat), false) +
           linha(QStringLiteral("Status Descrição: "), xMotivo, false) +
           linha(QStringLiteral("UF: "), pcnConversao::CodigoUFparaUF(cUF), false) +
           linha(QStringLiteral("Recebimento: "), dovaretorno::DataHoraBr(dhRecbto), false) +
           linha(QStringLiteral("Tempo Médio: "), QString::number(TMed), false) +
           linha(QStringLiteral("Retorno: "), dovaretorno::DataHoraBr(dhRetorno), false) +
           linha(QStringLiteral("Observação: "), xObs, false);
}

QString TNFeStatusServico::GerarMsgErro(const std::exception &) const
{
    return QStringLiteral("WebService Consulta Status serviço:") + CRLF_NFEWEBSERVICES +
           QStringLiteral("- Inativo ou Inoperante tente novamente.");
}

// Authorisation

TNFeRecepcao::TNFeRecepcao(TDOVaNFe &owner, TNotasFiscais &notas) : TNFeWebService(owner), FNotasFiscais(notas)
{
    FPClassName = QStringLiteral("TNFeRecepcao");
    Clear();
}

void TNFeRecepcao::Clear()
{
    TNFeWebService::Clear();
    FPStatus = stNFeRecepcao;
    FPLayout = LayNfeRecepcao;
    FPArqEnv = QStringLiteral("env-lot");
    FPArqResp = QStringLiteral("rec");
    versao.clear();
    TMed = 0;
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    FRecibo.clear();
    dhRecbto = {};
    Protocolo.clear();
    TpAmb = ConfNFe().WebServices().Ambiente;
    cUF = ConfNFe().WebServices().UFCodigo();
    FNFeRetornoSincrono = std::make_unique<TRetConsSitNFe>(FPVersaoServico);
    FNFeRetorno = std::make_unique<TretEnvDFe>();
}

void TNFeRecepcao::InicializarServico()
{
    const int n = FNotasFiscais.Count();
    if (ConfNFe().Geral().ModeloDF() == moNFCe)
    {
        Sincrono = true;
        if (n > 1)
            GerarException(
                QStringLiteral("ERRO: Conjunto de NFC-e transmitidas (máximo de 1 NFC-e) excedido. Quantidade atual: ") +
                QString::number(n));
    }
    else if (n > 50)
        GerarException(
            QStringLiteral("ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: ") +
            QString::number(n));
    FVersaoDF = VersaoDoLote(FNotasFiscais);
    TNFeWebService::InicializarServico();
    // The note's version, not the configured one, decides the header.
    FPHeaderElement = FVersaoDF < ve400 ? FOldHeaderElement : QString();
}

void TNFeRecepcao::DefinirURL()
{
    DefinirURLDoLote(FNotasFiscais, FVersaoDF, LayNfeAutorizacao, LayNfeRecepcao, TpAmb);
}

void TNFeRecepcao::DefinirServicoEAction()
{
    ServicoEActionDoLote(LayNfeRecepcao, "NfeRecepcao2", "NfeAutorizacao", "NFeAutorizacao4", "/nfeAutorizacaoLote");
    if (Zipado)
    {
        FPSoapAction += Versao400() ? QStringLiteral("ZIP") : QStringLiteral("LoteZip");
        FPBodyElement = QStringLiteral("nfeDadosMsgZip");
    }
    else
        FPBodyElement = QStringLiteral("nfeDadosMsg");
}

void TNFeRecepcao::DefinirDadosMsg()
{
    QString indSinc;
    if (FPLayout == LayNfeAutorizacao || ConfNFe().Geral().ModeloDF() == moNFCe || FVersaoDF >= ve310)
        indSinc = QStringLiteral("<indSinc>") + (Sincrono ? QLatin1Char('1') : QLatin1Char('0')) +
                  QStringLiteral("</indSinc>");
    QString notas;
    for (int i = 0; i < FNotasFiscais.Count(); ++i)
    {
        const QString xml = FNotasFiscais[i].XMLAssinado();
        const qsizetype ini = xml.indexOf(QLatin1String("<NFe"));
        const qsizetype fim = ini < 0 ? -1 : xml.indexOf(QLatin1String("</NFe>"), ini);
        if (ini >= 0 && fim > ini)
            notas += xml.mid(ini, fim + 6 - ini);
    }
    FPDadosMsg = QStringLiteral("<enviNFe xmlns=\"") + nfeNs() + QStringLiteral("\" versao=\"") + FPVersaoServico +
                 QStringLiteral("\"><idLote>") + Lote() + QStringLiteral("</idLote>") + indSinc + notas +
                 QStringLiteral("</enviNFe>");
    if (Zipado)
        FPDadosMsg = QString::fromLatin1(gzip((dovadeclaracao::UTF8 + FPDadosMsg).toUtf8()).toBase64());
    if (FPDadosMsg.size() > 512000)
        GerarException(QStringLiteral("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: ") +
                       QString::number(FPDadosMsg.size() / 1024) + QStringLiteral(" Kbytes"));
    FRecibo.clear();
}

bool TNFeRecepcao::leituraAssincrona() const
{
    return (ConfNFe().Geral().ModeloDF() != moNFCe && FVersaoDF < ve310) || !Sincrono;
}

bool TNFeRecepcao::TratarResposta()
{
    ExtrairRetWS({"nfeAutorizacaoLoteResult", "nfeAutorizacaoResult", "nfeAutorizacaoLoteZipResult", "nfeResultMsg",
                  "nfeResultMsgZip", "nfeRecepcaoLote2Result"});
    if (leituraAssincrona())
    {
        TretEnvDFe &ret = *FNFeRetorno;
        ret.XmlRetorno = FPRetWS;
        if (!ret.LerXml() || ret.cStat == 0)
            RespostaIlegivel();
        versao = ret.versao;
        TpAmb = ret.tpAmb;
        verAplic = ret.verAplic;
        cStat = ret.cStat;
        xMotivo = ret.xMotivo;
        cUF = ret.cUF;
        dhRecbto = ret.infRec.dhRecbto;
        TMed = ret.infRec.tMed;
        FRecibo = ret.infRec.nRec;
        FPMsg = xMotivo;
        return cStat == 103;
    }

    // The synchronous answer carries the same protocol part as a query answer.
    static const QRegularExpression envi(QStringLiteral("retEnviNFe"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression reci(QStringLiteral("retConsReciNFe"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString texto = FPRetWS;
    if (texto.contains(envi))
        texto.replace(envi, QStringLiteral("retConsSitNFe"));
    else if (texto.contains(reci))
        texto.replace(reci, QStringLiteral("retConsSitNFe"));
    FNFeRetornoSincrono = std::make_unique<TRetConsSitNFe>(FPVersaoServico);
    TRetConsSitNFe &ret = *FNFeRetornoSincrono;
    ret.XmlRetorno = texto;
    if (!ret.LerXml() || ret.cStat == 0)
        RespostaIlegivel();
    versao = ret.versao;
    TpAmb = ret.tpAmb;
    verAplic = ret.verAplic;
    dhRecbto = ret.dhRecbto;
    cUF = ret.cUF;
    FRecibo = ret.nRec;
    const TProcDFe &prot = ret.protNFe;
    cStat = prot.cStat > 0 ? prot.cStat : ret.cStat;
    xMotivo = prot.xMotivo.isEmpty() ? ret.xMotivo : prot.xMotivo;
    FPMsg = xMotivo;
    if (ret.cStat != 104 || !TDOVaNFe::CstatProcessado(prot.cStat))
        return false;

    // An authorisation counts only for a note of this batch.
    NotaFiscal *nota = notaDaChave(FNotasFiscais, prot.chDFe);
    if (!nota)
    {
        cStat = ret.cStat;
        FPMsg = QStringLiteral("O protocolo da resposta (chave ") + prot.chDFe +
                QStringLiteral(") não corresponde a nenhuma NF-e do lote; nenhuma nota foi autorizada.");
        return false;
    }
    VerificarDigest(*nota, prot.digVal, false);
    const QString processado = Processado(nota->XMLAssinado(), ret.XMLprotNFe);
    TProcDFe &p = nota->NFe().procNFe;
    copiarProtocolo(p, prot);
    p.tpAmb = ret.tpAmb;
    p.verAplic = ret.verAplic;
    p.XML_prot = ret.XMLprotNFe;
    nota->SetXMLOriginal(processado);
    Protocolo = prot.nProt;
    SalvarNota(*nota);
    return true;
}

QString TNFeRecepcao::GerarMsgLog() const
{
    const QString amb = ambienteNFeWebServices(TpAmb);
    const QString uf = pcnConversao::CodigoUFparaUF(cUF);
    if (leituraAssincrona())
        return linha(QStringLiteral("Versão Layout: "), versao) + linha(QStringLiteral("Ambiente: "), amb) +
               linha(QStringLiteral("Versão Aplicativo: "), verAplic) +
               linha(QStringLiteral("Status Código: "), QString::number(cStat)) +
               linha(QStringLiteral("Status Descrição: "), xMotivo) + linha(QStringLiteral("UF: "), uf) +
               linha(QStringLiteral("Recibo: "), Recibo()) +
               linha(QStringLiteral("Recebimento: "), dovaretorno::DataHoraBr(dhRecbto)) +
               linha(QStringLiteral("Tempo Médio: "), QString::number(TMed));
    return linha(QStringLiteral("Versão Layout: "), versao) + linha(QStringLiteral("Ambiente: "), amb) +
           linha(QStringLiteral("Versão Aplicativo: "), verAplic) +
           linha(QStringLiteral("Status Código: "), QString::number(cStat)) +
           linha(QStringLiteral("Status Descrição: "), xMotivo) + linha(QStringLiteral("UF: "), uf) +
           linha(QStringLiteral("dhRecbto: "), dovaretorno::DataHoraBr(dhRecbto)) +
           linha(QStringLiteral("chNFe: "), FNFeRetornoSincrono ? FNFeRetornoSincrono->chNFe : QString());
}

QString TNFeRecepcao::GerarPrefixoArquivo()
{
    if (!Sincrono)
        return Lote();
    if (!Recibo().isEmpty())
    {
        FPArqResp = QStringLiteral("pro-rec");
        return Recibo();
    }
    FPArqResp = QStringLiteral("pro-lot");
    return Lote();
}

// Receipt polling

TNFeRetRecepcao::TNFeRetRecepcao(TDOVaNFe &owner, TNotasFiscais &notas) : TNFeWebService(owner), FNotasFiscais(notas)
{
    FPClassName = QStringLiteral("TNFeRetRecepcao");
    Clear();
}

void TNFeRetRecepcao::Clear()
{
    TNFeWebService::Clear();
    FPStatus = stNFeRetRecepcao;
    FPLayout = LayNfeRetRecepcao;
    FPArqEnv = QStringLiteral("ped-rec");
    FPArqResp = QStringLiteral("pro-rec");
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    versao.clear();
    xMsg.clear();
    cMsg = 0;
    TpAmb = ConfNFe().WebServices().Ambiente;
    cUF = ConfNFe().WebServices().UFCodigo();
    if (FNFeRetorno)
        for (const TProtDFeCollectionItem &prot : std::as_const(FNFeRetorno->ProtDFe))
            for (int i = 0; i < FNotasFiscais.Count(); ++i)
                if (FNotasFiscais[i].NumID() == semLiteral(prot.chDFe))
                {
                    TProcDFe &p = FNotasFiscais[i].NFe().procNFe;
                    p.verAplic.clear();
                    p.chDFe.clear();
                    p.dhRecbto = {};
                    p.nProt.clear();
                    p.digVal.clear();
                    p.cStat = 0;
                    p.xMotivo.clear();
                    p.cMsg = 0;
                    p.xMsg.clear();
                }
    FNFeRetorno = std::make_unique<TRetConsReciDFe>();
}

bool TNFeRetRecepcao::Executar()
{
    TWebServicesConf &ws = ConfNFe().WebServices();
    FPNFe.SetStatus(stNFeRetRecepcao);
    try
    {
        QThread::msleep(ws.AguardarConsultaRet);
        const unsigned intervalo = qMax(1000u, ws.IntervaloTentativas());
        int tentativas = 0;
        bool processando = TNFeWebService::Executar();
        while (processando && tentativas < ws.Tentativas())
        {
            ++tentativas;
            QThread::msleep(intervalo);
            processando = TNFeWebService::Executar();
        }
    }
    catch (...)
    {
        FPNFe.SetStatus(stIdle);
        throw;
    }
    FPNFe.SetStatus(stIdle);
    return cStat == 104 ? TratarRespostaFinal() : false;
}

void TNFeRetRecepcao::InicializarServico()
{
    FVersaoDF = VersaoDoLote(FNotasFiscais);
    TNFeWebService::InicializarServico();
    FPHeaderElement = FVersaoDF < ve400 ? FOldHeaderElement : QString();
}

void TNFeRetRecepcao::DefinirURL()
{
    DefinirURLDoLote(FNotasFiscais, FVersaoDF, LayNfeRetAutorizacao, LayNfeRetRecepcao, TpAmb);
}

void TNFeRetRecepcao::DefinirServicoEAction()
{
    ServicoEActionDoLote(LayNfeRetRecepcao, "NfeRetRecepcao2", "NfeRetAutorizacao", "NFeRetAutorizacao4",
                         "/nfeRetAutorizacaoLote");
}

void TNFeRetRecepcao::DefinirDadosMsg()
{
    TConsReciDFe pedido;
    pedido.tpAmb = TpAmb;
    pedido.nRec = Recibo();
    pedido.Versao = FPVersaoServico;
    FPDadosMsg = pedido.GerarXML();
}

bool TNFeRetRecepcao::TratarResposta()
{
    ExtrairRetWS({"nfeRetAutorizacaoResult", "nfeRetAutorizacaoLoteResult", "nfeResultMsg", "nfeRetRecepcao2Result"});
    TRetConsReciDFe &ret = *FNFeRetorno;
    ret.XmlRetorno = FPRetWS;
    if (!ret.LerXml() || ret.cStat == 0)
        RespostaIlegivel();
    versao = ret.versao;
    TpAmb = ret.tpAmb;
    verAplic = ret.verAplic;
    cStat = ret.cStat;
    cUF = ret.cUF;
    xMotivo = ret.xMotivo;
    cMsg = ret.cMsg;
    xMsg = ret.xMsg;
    FPMsg = xMotivo;
    return cStat == 105;
}

bool TNFeRetRecepcao::TratarRespostaFinal()
{
    const QList<TProtDFeCollectionItem> &prots = FNFeRetorno->ProtDFe;
    if (!prots.isEmpty())
        FPMsg = xMotivo = prots.first().xMotivo;
    for (const TProtDFeCollectionItem &prot : prots)
    {
        NotaFiscal *nota = notaDaChave(FNotasFiscais, prot.chDFe);
        if (!nota)
            continue;
        VerificarDigest(*nota, prot.digVal, false);
        const bool processada = TDOVaNFe::CstatProcessado(prot.cStat);
        const QString processado = processada ? Processado(nota->XMLAssinado(), prot.XMLprotDFe) : QString();
        TProcDFe &p = nota->NFe().procNFe;
        copiarProtocolo(p, prot);
        p.XML_prot = prot.XMLprotDFe;
        if (processada)
        {
            nota->SetXMLOriginal(processado);
            SalvarNota(*nota);
        }
    }
    bool algumaConfirmada = false;
    QString naoConfirmadas;
    for (int i = 0; i < FNotasFiscais.Count(); ++i)
    {
        const NotaFiscal &n = FNotasFiscais[i];
        if (n.Confirmada())
            algumaConfirmada = true;
        else
            naoConfirmadas += QString::number(n.NFe().Ide.nNF) + QStringLiteral("->") + QString::number(n.cStat()) +
                              QLatin1Char('-') + n.Msg() + CRLF_NFEWEBSERVICES;
    }
    if (!naoConfirmadas.isEmpty())
        FPMsg = QStringLiteral("Nota(s) não confirmadas:") + CRLF_NFEWEBSERVICES + naoConfirmadas;
    if (!prots.isEmpty())
    {
        ChaveNFe = prots.first().chDFe;
        Protocolo = prots.first().nProt;
        cStat = prots.first().cStat;
    }
    return algumaConfirmada;
}

QString TNFeRetRecepcao::GerarMsgLog() const
{
    return linha(QStringLiteral("Versão Layout: "), versao) +
           linha(QStringLiteral("Ambiente: "), ambienteNFeWebServices(TpAmb)) +
           linha(QStringLiteral("Versão Aplicativo: "), verAplic) + linha(QStringLiteral("Recibo: "), Recibo()) +
           linha(QStringLiteral("Status Código: "), QString::number(cStat)) +
           linha(QStringLiteral("Status Descrição: "), xMotivo) +
           linha(QStringLiteral("UF: "), pcnConversao::CodigoUFparaUF(cUF)) +
           linha(QStringLiteral("cMsg: "), QString::number(cMsg)) + linha(QStringLiteral("xMsg: "), xMsg);
}

QString TNFeRetRecepcao::GerarPrefixoArquivo()
{
    return Recibo();
}

void TNFeRetRecepcao::FinalizarServico()
{
    // The polling keeps its status between the queries; Executar ends it.
    FPNFe.SSL().SSLType = FOldSSLType;
    FPHeaderElement = FOldHeaderElement;
}

// Protocol query

TNFeConsulta::TNFeConsulta(TDOVaNFe &owner, TNotasFiscais &notas) : TNFeWebService(owner), FNotasFiscais(notas)
{
    FPClassName = QStringLiteral("TNFeConsulta");
    Clear();
}

void TNFeConsulta::Clear()
{
    TNFeWebService::Clear();
    FPStatus = stNFeConsulta;
    FPLayout = LayNfeConsulta;
    FPArqEnv = QStringLiteral("ped-sit");
    FPArqResp = QStringLiteral("sit");
    verAplic.clear();
    cStat = 0;
    XMotivo.clear();
    Protocolo.clear();
    DhRecbto = {};
    versao.clear();
    RetNFeDFe.clear();
    TpAmb = ConfNFe().WebServices().Ambiente;
    cUF = ConfNFe().WebServices().UFCodigo();
    FprotNFe = std::make_unique<TProcDFe>(FPVersaoServico, QStringLiteral("NFe"), QStringLiteral("nfeProc"),
                                          QStringLiteral("xmlns=\"") + nfeNs() + QLatin1Char('"'));
    retCancNFe = TRetCancNFe();
    procEventoNFe.clear();
}

void TNFeConsulta::SetNFeChave(const QString &AValue)
{
    if (AValue == FNFeChave)
        return;
    const QString chave = semLiteral(AValue);
    if (!DOVaDFeUtil::ValidarChave(chave))
        throw EDOVaNFeException(QStringLiteral("Chave \"") + AValue + QStringLiteral("\" inválida."));
    FNFeChave = chave;
}

void TNFeConsulta::DefinirURL()
{
    cUF = FNFeChave.left(2).toInt();
    TpAmb = FNotasFiscais.Count() > 0 ? FNotasFiscais[0].NFe().Ide.tpAmb : ConfNFe().WebServices().Ambiente;
    LerServico(ModeloDFe(FNFeChave), SecaoUF(cUF), TpAmb, VersaoDFToDbl(ConfNFe().Geral().VersaoDF));
}

void TNFeConsulta::DefinirServicoEAction()
{
    if (Versao400())
    {
        ServicoEAction400("NFeConsultaProtocolo4", "/nfeConsultaNF");
        return;
    }
    const TConfiguracoesNFe &c = ConfNFe();
    const bool bahia = c.WebServices().UFCodigo() == 29 && c.Geral().ModeloDF() == moNFe &&
                       c.Geral().VersaoDF == ve310 && c.Geral().FormaEmissao == teNormal;
    FPServico = Wsdl(bahia ? "NfeConsulta" : "NfeConsulta2");
    FPSoapAction = FPServico;
}

void TNFeConsulta::DefinirDadosMsg()
{
    TConsSitNFe pedido;
    pedido.tpAmb = TpAmb;
    pedido.chNFe = FNFeChave;
    pedido.Versao = FPVersaoServico;
    FPDadosMsg = pedido.GerarXML();
}

QString TNFeConsulta::GerarUFSoap()
{
    return QStringLiteral("<cUF>") + QString::number(cUF) + QStringLiteral("</cUF>");
}

QString TNFeConsulta::GerarPrefixoArquivo()
{
    return FNFeChave.trimmed();
}

bool TNFeConsulta::TratarResposta()
{
    ExtrairRetWS({"NfeConsultaNF2Result", "NfeConsultaNFResult", "nfeResultMsg"});
    TRetConsSitNFe ret(FPVersaoServico);
    ret.XmlRetorno = FPRetWS;
    if (!ret.LerXml() || ret.cStat == 0)
        RespostaIlegivel();
    versao = ret.versao;
    TpAmb = ret.tpAmb;
    verAplic = ret.verAplic;
    cStat = ret.cStat;
    XMotivo = ret.xMotivo;
    cUF = ret.cUF;
    FPMsg = XMotivo;
    bool cancelada = false;
    if (ret.retCancNFe.cStat > 0)
    {
        retCancNFe = ret.retCancNFe;
        cancelada = true;
        Protocolo = retCancNFe.nProt;
        DhRecbto = retCancNFe.dhRecbto;
    }
    FprotNFe->Assign(ret.protNFe);
    if (!ret.procEventoNFe.isEmpty())
    {
        procEventoNFe = ret.procEventoNFe;
        for (const TEventoDaConsulta &ev : std::as_const(procEventoNFe))
            for (const TEventoDaConsulta::TRetEvento &r : ev.retEvento)
                if (r.tpEvento == teCancelamento || r.tpEvento == teCancSubst)
                {
                    cancelada = true;
                    Protocolo = r.nProt;
                    DhRecbto = r.dhRegEvento;
                    FPMsg = r.xMotivo;
                }
    }
    if (!cancelada && !FprotNFe->nProt.isEmpty())
    {
        Protocolo = FprotNFe->nProt;
        DhRecbto = FprotNFe->dhRecbto;
        FPMsg = FprotNFe->xMotivo;
    }
    if (!TDOVaNFe::CstatProcessado(cStat) && !TDOVaNFe::CstatCancelada(cStat))
        return false;

    const qsizetype iniEventos = FPRetWS.indexOf(QLatin1String("<procEventoNFe"));
    const qsizetype fimEventos = FPRetWS.indexOf(QLatin1String("</retConsSitNFe"));
    const QString eventos = iniEventos < 0 ? QString()
                                           : FPRetWS.mid(iniEventos, fimEventos < 0 ? -1 : fimEventos - iniEventos);
    if (FNotasFiscais.Count() > 0)
    {
        if (NotaFiscal *nota = notaDaChave(FNotasFiscais, FNFeChave))
            AtualizarNota(*nota, ret, eventos);
        return true;
    }
    if (ExtrairEventos && ConfNFe().Arquivos().SalvarEvento && !ret.procEventoNFe.isEmpty())
        SalvarEventos(eventos, ret.procEventoNFe.first().versao);
    return true;
}

void TNFeConsulta::AtualizarNota(NotaFiscal &nota, const TRetConsSitNFe &ret, const QString &eventos)
{
    const TConfiguracoesNFe &c = ConfNFe();
    bool atualizar = !ret.XMLprotNFe.isEmpty();
    if (TDOVaNFe::CstatCancelada(cStat) && !c.Geral().AtualizarXMLCancelado)
        atualizar = false;
    if (!atualizar && TDOVaNFe::CstatProcessado(ret.protNFe.cStat))
        atualizar = true;

    VerificarDigest(nota, ret.protNFe.digVal, true);
    TProcDFe &p = nota.NFe().procNFe;
    if (atualizar && TDOVaNFe::CstatCancelada(cStat) && c.Geral().AtualizarXMLCancelado)
    {
        p.tpAmb = ret.tpAmb;
        p.verAplic = ret.verAplic;
        p.chDFe = ret.chNFe;
        p.dhRecbto = DhRecbto;
        p.nProt = Protocolo;
        p.digVal = ret.protNFe.digVal;
        p.cStat = ret.cStat;
        p.xMotivo = ret.xMotivo;
        nota.GerarXML();
    }
    else if (atualizar)
    {
        const QString processado = Processado(nota.XMLOriginal(), ret.XMLprotNFe);
        copiarProtocolo(p, ret.protNFe);
        nota.SetXMLOriginal(processado);
    }
    else
        p.cStat = ret.cStat;

    RetNFeDFe.clear();
    const QString original = nota.XMLOriginal();
    const qsizetype abertura = original.indexOf(QLatin1String("<nfeProc"));
    const qsizetype inicio = abertura < 0 ? -1 : original.indexOf(QLatin1Char('>'), abertura);
    const qsizetype fim = original.lastIndexOf(QLatin1String("</nfeProc>"));
    if (!eventos.isEmpty() && inicio > 0 && fim > inicio)
        RetNFeDFe = dovadeclaracao::UTF8 + QStringLiteral("<NFeDFe><procNFe versao=\"") + ret.versao +
                    QStringLiteral("\">") + original.mid(inicio + 1, fim - inicio - 1) +
                    QStringLiteral("</procNFe>") + eventos + QStringLiteral("</NFeDFe>");

    if (!c.Arquivos().Salvar || !atualizar)
        return;
    const TNFe &nfe = nota.NFe();
    QString pasta = c.Arquivos().GetPathNFe(c.Arquivos().EmissaoPathNFe ? nfe.Ide.dEmi : relogio::agora(),
                                            nfe.Emit.CNPJCPF, nfe.Emit.IE, nfe.Ide.modelo);
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    if (!RetNFeDFe.isEmpty())
        FPNFe.Gravar(FNFeChave + QStringLiteral("-NFeDFe.xml"), RetNFeDFe, pasta, true);
    SalvarNota(nota);
    if (ExtrairEventos && !ret.procEventoNFe.isEmpty())
        SalvarEventos(eventos, ret.procEventoNFe.first().versao);
}

void TNFeConsulta::SalvarEventos(QString eventos, const QString &versaoEvento)
{
    TArquivosConfNFe &a = ConfNFe().Arquivos();
    TRetConsSitNFe lidos(FPVersaoServico);
    static const QRegularExpression idDoEvento(QStringLiteral("^ID([0-9]{52})$"));
    while (true)
    {
        const qsizetype ini = eventos.indexOf(QLatin1String("<procEventoNFe"));
        const qsizetype fim = ini < 0 ? -1 : eventos.indexOf(QLatin1String("</procEventoNFe>"), ini);
        if (ini < 0 || fim < 0)
            break;
        const QString evento = eventos.mid(ini, fim + 16 - ini);
        eventos = eventos.mid(fim + 16);

        // The event is read as a document of its own; what names the file comes from it, never from raw text.
        lidos.XmlRetorno = QStringLiteral("<retConsSitNFe xmlns=\"") + nfeNs() + QStringLiteral("\">") + evento +
                           QStringLiteral("</retConsSitNFe>");
        if (!lidos.LerXml() || lidos.procEventoNFe.isEmpty())
            continue;
        const TEventoDaConsulta &ev = lidos.procEventoNFe.first();
        const qsizetype abre = evento.indexOf(QLatin1Char('>'));
        const QString processado = QStringLiteral("<procEventoNFe versao=\"") + versaoEvento.toHtmlEscaped() +
                                   QStringLiteral("\" xmlns=\"") + nfeNs() + QStringLiteral("\">") +
                                   evento.mid(abre + 1, evento.size() - 16 - abre - 1) +
                                   QStringLiteral("</procEventoNFe>");
        const auto m = idDoEvento.match(ev.Id);
        const QString nome = m.hasMatch() ? m.captured(1)
                                          : relogio::agora().toString(QStringLiteral("yyyyMMddhhmmss"));
        QString pasta = a.GetPathEvento(ev.tpEvento, ev.CNPJ, QString(), ev.dhEvento);
        if (!pasta.endsWith(QLatin1Char('/')))
            pasta += QLatin1Char('/');
        if (a.SalvarEvento)
            FPNFe.Gravar(nome + QStringLiteral("-procEventoNFe.xml"), processado, pasta, true);
    }
}

QString TNFeConsulta::GerarMsgLog() const
{
    return linha(QStringLiteral("Versão Layout: "), versao) + linha(QStringLiteral("Identificador: "), FNFeChave) +
           linha(QStringLiteral("Ambiente: "), ambienteNFeWebServices(TpAmb)) +
           linha(QStringLiteral("Versão Aplicativo: "), verAplic) +
           linha(QStringLiteral("Status Código: "), QString::number(cStat)) +
           linha(QStringLiteral("Status Descrição: "), XMotivo) +
           linha(QStringLiteral("UF: "), pcnConversao::CodigoUFparaUF(cUF)) +
           linha(QStringLiteral("Chave Acesso: "), FNFeChave) +
           linha(QStringLiteral("Recebimento: "), dovaretorno::DataHoraBr(DhRecbto)) +
           linha(QStringLiteral("Protocolo: "), Protocolo) +
           linha(QStringLiteral("Digest Value: "), FprotNFe ? FprotNFe->digVal : QString());
}

// Number voiding

TNFeInutilizacao::TNFeInutilizacao(TDOVaNFe &owner) : TNFeWebService(owner)
{
    FPClassName = QStringLiteral("TNFeInutilizacao");
    Clear();
}

void TNFeInutilizacao::Clear()
{
    TNFeWebService::Clear();
    FPStatus = stNFeInutilizacao;
    FPLayout = LayNfeInutilizacao;
    FPArqEnv = QStringLiteral("ped-inu");
    FPArqResp = QStringLiteral("inu");
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    versao.clear();
    dhRecbto = {};
    Protocolo.clear();
    XML_ProcInutNFe.clear();
    TpAmb = ConfNFe().WebServices().Ambiente;
    cUF = ConfNFe().WebServices().UFCodigo();
}

void TNFeInutilizacao::SetJustificativa(const QString &AValue)
{
    const QString texto = AValue.trimmed();
    if (texto.isEmpty())
        GerarException(
            QStringLiteral("Informar uma Justificativa para Inutilização de numeração da Nota Fiscal Eletronica"));
    else if (texto.size() < 15)
        GerarException(QStringLiteral("A Justificativa para Inutilização de numeração da Nota Fiscal Eletronica deve "
                                      "ter no minimo 15 caracteres"));
    else
        FJustificativa = texto;
}

void TNFeInutilizacao::DefinirURL()
{
    if (Modelo != 55 && Modelo != 65)
        throw EDOVaNFeException(QStringLiteral("Modelo Inválido: ") + QString::number(Modelo));
    const TConfiguracoesNFe &c = ConfNFe();
    LerServico(Modelo == 65 ? moNFCe : moNFe, c.WebServices().UF(), c.WebServices().Ambiente,
               VersaoDFToDbl(c.Geral().VersaoDF));
}

void TNFeInutilizacao::DefinirServicoEAction()
{
    if (Versao400())
    {
        ServicoEAction400("NFeInutilizacao4", "/nfeInutilizacaoNF");
        return;
    }
    const TConfiguracoesNFe &c = ConfNFe();
    if (c.WebServices().UFCodigo() == 29 && Modelo == 55 && c.Geral().VersaoDF == ve310 &&
        c.Geral().FormaEmissao == teNormal)
    {
        if (FPServico.isEmpty())
            FPServico = Wsdl("NfeInutilizacao");
        FPSoapAction = FPServico + QStringLiteral("/NfeInutilizacao");
        return;
    }
    FPServico = Wsdl("NfeInutilizacao2");
    FPSoapAction = FPServico;
}

void TNFeInutilizacao::DefinirDadosMsg()
{
    const TConfiguracoesNFe &c = ConfNFe();
    TinutNFe pedido;
    pedido.tpAmb = c.WebServices().Ambiente;
    pedido.cUF = c.WebServices().UFCodigo();
    pedido.ano = Ano;
    pedido.CNPJ = CNPJ;
    pedido.modelo = Modelo;
    pedido.serie = Serie;
    pedido.nNFIni = NumeroInicial;
    pedido.nNFFin = NumeroFinal;
    pedido.xJust = FJustificativa;
    pedido.Versao = FPVersaoServico;
    const QString xml = pedido.GerarXML();
    AssinarXML(xml, QStringLiteral("inutNFe"), QStringLiteral("infInut"),
               QStringLiteral("Falha ao assinar Inutilização Nota Fiscal Eletrônica "));
    ID = pedido.ID;
}

QString TNFeInutilizacao::GerarPrefixoArquivo()
{
    return (ID.startsWith(QLatin1String("ID")) ? ID.mid(2) : ID).trimmed();
}

bool TNFeInutilizacao::TratarResposta()
{
    ExtrairRetWS({"nfeInutilizacaoNF2Result", "nfeInutilizacaoNFResult", "nfeResultMsg"});
    TRetInutNFe ret;
    ret.XmlRetorno = FPRetWS;
    if (!ret.LerXml() || ret.cStat == 0)
        RespostaIlegivel();
    versao = ret.versao;
    TpAmb = ret.tpAmb;
    verAplic = ret.verAplic;
    cStat = ret.cStat;
    xMotivo = ret.xMotivo;
    cUF = ret.cUF;
    dhRecbto = ret.dhRecbto;
    Protocolo = ret.nProt;
    FPMsg = xMotivo;
    if (cStat == 102 || cStat == 563)
    {
        XML_ProcInutNFe = dovadeclaracao::UTF8 + QStringLiteral("<ProcInutNFe versao=\"") + FPVersaoServico +
                          QStringLiteral("\" xmlns=\"") + nfeNs() + QStringLiteral("\">") +
                          dovadeclaracao::semDeclaracao(FPDadosMsg) + dovadeclaracao::semDeclaracao(FPRetWS) +
                          QStringLiteral("</ProcInutNFe>");
        TArquivosConfNFe &a = ConfNFe().Arquivos();
        QString pasta = a.GetPathInu(a.SepararPorCNPJ ? CNPJ : QString(), QString(),
                                     Modelo == 65 ? QStringLiteral("NFCe") : QStringLiteral("NFe"));
        if (!pasta.endsWith(QLatin1Char('/')))
            pasta += QLatin1Char('/');
        NomeArquivo = pasta + GerarPrefixoArquivo() + QStringLiteral("-procInutNFe.xml");
        if (a.Salvar)
            FPNFe.Gravar(NomeArquivo, XML_ProcInutNFe, QString(), true);
    }
    return cStat == 102;
}

QString TNFeInutilizacao::GerarMsgLog() const
{
    return linha(QStringLiteral("Versão Layout: "), versao) +
           linha(QStringLiteral("Ambiente: "), ambienteNFeWebServices(TpAmb)) +
           linha(QStringLiteral("Versão Aplicativo: "), verAplic) +
           linha(QStringLiteral("Status Código: "), QString::number(cStat)) +
           linha(QStringLiteral("Status Descrição: "), xMotivo) +
           linha(QStringLiteral("UF: "), pcnConversao::CodigoUFparaUF(cUF)) +
           linha(QStringLiteral("Recebimento: "), dovaretorno::DataHoraBr(dhRecbto));
}

// Event reception

namespace
{
const QString DSigNs = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");

// Where an event type is sent: the state of the key (or the national contingency authority), the national
// environment, or the Rio Grande do Sul virtual authority.
enum class SecaoEvento
{
    UFDaChave,
    UFDaChaveSemContingencia,
    AN,
    SVRS
};

SecaoEvento secaoDoEvento(TDOVaTipoEvento t, TpcnModeloDF modeloConfigurado)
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
        return SecaoEvento::UFDaChave;
    case teInsucessoEntregaNFe:
    case teCancInsucessoEntregaNFe:
    case teCancGenerico:
        return SecaoEvento::SVRS;
    case teConcFinanceira:
    case teCancConcFinanceira:
        return modeloConfigurado == moNFe ? SecaoEvento::SVRS : SecaoEvento::UFDaChaveSemContingencia;
    default:
        if (t >= tePagIntegLibCredPresAdq && t <= teAtualizacaoDataPrevisaoEntrega)
            return SecaoEvento::SVRS;
        return SecaoEvento::AN;
    }
}

// The schema of an event type's details; schErro when the type has none.
TSchemaNFe schemaDoEvento(TDOVaTipoEvento t)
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
void copiarEvento(TInfEvento &para, const TInfEvento &de, TDOVaTipoAmbiente ambienteNFeWebServices)
{
    para.tpAmb = ambienteNFeWebServices;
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
QString recortar(const QString &xml, const QString &nome, bool comTags)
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

bool eventoRegistrado(int cStat)
{
    return cStat == 135 || cStat == 136 || cStat == 155;
}
} // namespace

TNFeEnvEvento::TNFeEnvEvento(TDOVaNFe &owner, TEventoNFe &evento) : TNFeWebService(owner), FEvento(evento)
{
    FPClassName = QStringLiteral("TNFeEnvEvento");
    Clear();
}

TNFeEnvEvento::~TNFeEnvEvento() = default;

void TNFeEnvEvento::Clear()
{
    TNFeWebService::Clear();
    FPStatus = stNFeEvento;
    FPLayout = LayNFeEvento;
    FPArqEnv = QStringLiteral("ped-eve");
    FPArqResp = QStringLiteral("eve");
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
        const int cUF = semLiteral(e.chNFe).left(2).toInt();
        switch (secaoDoEvento(e.tpEvento, c.Geral().ModeloDF()))
        {
        case SecaoEvento::UFDaChave:
            secao = SecaoUF(cUF);
            break;
        case SecaoEvento::UFDaChaveSemContingencia:
            secao = pcnConversao::CodigoUFparaUF(cUF);
            break;
        case SecaoEvento::SVRS:
            secao = QStringLiteral("SVRS");
            break;
        case SecaoEvento::AN:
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
    LerServico(modelo, secao, TpAmb, VersaoDFToDbl(c.Geral().VersaoDF));
}

void TNFeEnvEvento::DefinirServicoEAction()
{
    if (ConfNFe().Geral().VersaoDF == ve400)
    {
        ServicoEAction400("NFeRecepcaoEvento4", "/nfeRecepcaoEvento");
        return;
    }
    FPServico = Wsdl("RecepcaoEvento");
    FPSoapAction = FPServico;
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
        copiarEvento(lote.Evento.New().InfEvento, de, TpAmb);
        schemas << schemaDoEvento(de.tpEvento);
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
                                  QStringLiteral("\" xmlns=\"") + nfeNs() + QStringLiteral("\">");
    for (int i = 0; i < semAssinatura.size() && i < schemas.size(); ++i)
    {
        const QString detalhe = inicioDetalhe + recortar(semAssinatura.at(i), QStringLiteral("detEvento"), false) +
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
    ret.XmlRetorno = FPRetWS;
    if (!ret.LerXml() || ret.cStat == 0)
        RespostaIlegivel();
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
        if (eventoRegistrado(de.cStat))
            SalvarEventoProcessado(i, r);
    }
    return true;
}

int TNFeEnvEvento::ResultadoDoEvento(int evento, QList<bool> &usados) const
{
    // Two events of one note differ by type or sequence: a result missing those is matched by its key alone.
    const TInfEvento &e = FEvento.Evento[evento].InfEvento;
    const QString chave = semLiteral(e.chNFe);
    for (int r = 0; r < FEventoRetorno->retEvento.Count(); ++r)
    {
        const TRetInfEvento &ret = FEventoRetorno->retEvento[r].RetInfEvento;
        if (usados[r] || semLiteral(ret.chNFe) != chave)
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
        QStringLiteral("<procEventoNFe versao=\"") + versao + QStringLiteral("\" xmlns=\"") + nfeNs() +
        QStringLiteral("\"><evento versao=\"") + versao + QStringLiteral("\">") +
        recortar(assinado, QStringLiteral("infEvento"), true) + QStringLiteral("<Signature xmlns=\"") + DSigNs +
        QStringLiteral("\">") + recortar(assinado, QStringLiteral("Signature"), false) +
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
    QString texto = linha(QStringLiteral("Versão Layout: "), r.versao) +
                    linha(QStringLiteral("Ambiente: "), ambienteNFeWebServices(r.tpAmb)) +
                    linha(QStringLiteral("Versão Aplicativo: "), r.verAplic) +
                    linha(QStringLiteral("Status Código: "), QString::number(r.cStat)) +
                    linha(QStringLiteral("Status Descrição: "), r.xMotivo);
    if (r.retEvento.Count() > 0)
        texto += linha(QStringLiteral("Recebimento: "), dovaretorno::DataHoraBr(r.retEvento[0].RetInfEvento.dhRegEvento));
    return texto;
}

// Container

TWebServices::TWebServices(TDOVaNFe &owner)
    : m_owner(owner), m_status(std::make_unique<TNFeStatusServico>(owner)),
      m_enviar(std::make_unique<TNFeRecepcao>(owner, owner.NotasFiscais())),
      m_retorno(std::make_unique<TNFeRetRecepcao>(owner, owner.NotasFiscais())),
      m_consulta(std::make_unique<TNFeConsulta>(owner, owner.NotasFiscais())),
      m_inutilizacao(std::make_unique<TNFeInutilizacao>(owner)),
      m_envEvento(std::make_unique<TNFeEnvEvento>(owner, owner.EventoNFe()))
{
}

TWebServices::~TWebServices() = default;

bool TWebServices::Envia(qint64 ALote, bool ASincrono, bool AZipado)
{
    return Envia(QString::number(ALote), ASincrono, AZipado);
}

bool TWebServices::Envia(const QString &ALote, bool ASincrono, bool AZipado)
{
    m_enviar->Clear();
    m_retorno->Clear();
    m_enviar->SetLote(ALote);
    m_enviar->Sincrono = ASincrono;
    m_enviar->Zipado = AZipado;
    if (!m_enviar->Executar())
        m_enviar->GerarException(m_enviar->Msg());
    if (ASincrono && !(!m_enviar->Recibo().isEmpty() && m_enviar->cStat == 103))
        return true;
    m_retorno->SetRecibo(m_enviar->Recibo());
    if (!m_retorno->Executar())
        m_retorno->GerarException(m_retorno->Msg());
    return true;
}

bool TWebServices::Inutiliza(const QString &ACNPJ, const QString &AJustificativa, int Ano, int Modelo, int Serie,
                             int NumeroInicial, int NumeroFinal)
{
    QString documento;
    for (const QChar c : ACNPJ)
        if (c.unicode() < 128 && c.isLetterOrNumber())
            documento += c.toUpper();
    if (!DOVaDFeUtil::ValidarCNPJouCPF(documento))
        throw EDOVaNFeException(QStringLiteral("CNPJ: ") + documento + QStringLiteral(", inválido."));
    TNFeInutilizacao &s = *m_inutilizacao;
    s.CNPJ = documento;
    s.Modelo = Modelo;
    s.Serie = Serie;
    s.Ano = Ano;
    s.NumeroInicial = NumeroInicial;
    s.NumeroFinal = NumeroFinal;
    s.SetJustificativa(AJustificativa);
    if (!s.Executar())
        s.GerarException(s.Msg());
    return true;
}
