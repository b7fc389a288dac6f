#include "nfe/componente/DOVaNFeWebServiceBase.h"

#include "nfe/DOVaDFeUtil.h"
#include "nfe/DOVaException.h"
#include "nfe/componente/DOVaNFe.h"
#include "nfe/componente/DOVaXmlDeclaracao.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/pcnConversao.h"
#include "nfe/xml/DOVaXmlDom.h"
#include "platform/sys/Relogio.h"

#include <QFile>

namespace
{
const QString SemRespostaWebService = QStringLiteral("Erro ao obter resposta do webservice.");

bool assinadoWebService(const QString &xml)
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
QString conteudoWebService(const TDOVaXmlNode &no)
{
    const QList<TDOVaXmlNode> filhos = no.childNodes();
    if (filhos.isEmpty())
        return no.textContent().trimmed();
    QString texto;
    for (const TDOVaXmlNode &f : filhos)
        texto += TDOVaXmlDocument::toString(f);
    return texto.trimmed();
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
    SalvarArquivos(false);
}

void TDFeWebService::SalvarResposta()
{
    SalvarArquivos(true);
}

void TDFeWebService::SalvarArquivos(bool resposta)
{
    if ((resposta ? FPArqResp : FPArqEnv).isEmpty())
        return;
    // The prefix may rename the answer's file, so the name is read after it.
    const QString prefixo = GerarPrefixoArquivo();
    const QString nome = prefixo + QLatin1Char('-') + (resposta ? FPArqResp : FPArqEnv);
    const QString &mensagem = resposta ? FPRetWS : FPDadosMsg;
    const QString &envelope = resposta ? FPRetornoWS : FPEnvelopeSoap;
    const TConfiguracoes &c = Configuracoes();
    if (c.Geral().Salvar)
        FPDFeOwner.Gravar(nome + QStringLiteral(".xml"), mensagem, QString(), resposta || assinadoWebService(mensagem));
    if (c.WebServices().Salvar)
        FPDFeOwner.Gravar(nome + QStringLiteral("-soap.xml"), envelope, QString(),
                          resposta || assinadoWebService(envelope));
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
        GerarException(SemRespostaWebService + (FPRetornoWS.isEmpty() ? QString() : FimLinha + FPRetornoWS));
}

void TDFeWebService::RespostaIlegivel()
{
    GerarException(SemRespostaWebService + FimLinha + FPRetornoWS);
    throw RIREdEZiRuzoradir(SemRespostaWebService); // only when a log handler took the error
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
                    FPRetWS = conteudoWebService(achado);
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
        GerarException(MsgErro.isEmpty() ? texto : MsgErro + FimLinha + texto);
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

TNFeWebService::TNFeWebService(TDOVaNFe &owner, const char *classe, TStatusDOVaNFe status, TLayOut layout,
                               const char *arqEnv, const char *arqResp)
    : TDFeWebService(owner), FPNFe(owner), FStatusDoServico(status), FLayoutDoServico(layout),
      FArqEnvDoServico(QLatin1String(arqEnv)), FArqRespDoServico(QLatin1String(arqResp))
{
    FPClassName = QLatin1String(classe);
}

TConfiguracoesNFe &TNFeWebService::ConfNFe() const
{
    return FPNFe.Configuracoes();
}

void TNFeWebService::Clear()
{
    TDFeWebService::Clear();
    FPStatus = FStatusDoServico;
    FPLayout = FLayoutDoServico;
    FPArqEnv = FArqEnvDoServico;
    FPArqResp = FArqRespDoServico;
    FPNFe.SSL().UseCertificateHTTP = true;
}

void TNFeWebService::LimparCampos(const TCamposRetorno &c) const
{
    c.versao.clear();
    c.verAplic.clear();
    c.cStat = 0;
    c.xMotivo.clear();
    c.tpAmb = ConfNFe().WebServices().Ambiente;
    c.cUF = ConfNFe().WebServices().UFCodigo();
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

void TNFeWebService::LerServico(TpcnModeloDF modelo, const QString &uf, TDOVaTipoAmbiente ambiente, double versao)
{
    FPVersaoServico.clear();
    FPURL.clear();
    FPServico.clear();
    FPSoapAction.clear();
    FPNFe.TDOVaDFe::LerServicoDeParams(pcnConversaoNFe::ModeloDFToPrefixo(modelo), uf, ambiente,
                                       pcnConversaoNFe::LayOutToServico(FPLayout), versao, FPURL, FPServico,
                                       FPSoapAction);
    FPVersaoServico = QString::number(versao, 'f', 2);
}

double TNFeWebService::VersaoConfigurada() const
{
    return pcnConversaoNFe::VersaoDFToDbl(ConfNFe().Geral().VersaoDF);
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

void TNFeWebService::ServicoEAction(bool em400, const char *servico400, const char *acao400, const char *anterior)
{
    if (em400)
    {
        ServicoEAction400(servico400, acao400);
        return;
    }
    FPServico = Wsdl(anterior);
    FPSoapAction = FPServico;
}

bool TNFeWebService::Bahia310(TpcnModeloDF modelo) const
{
    const TConfiguracoesNFe &c = ConfNFe();
    return c.WebServices().UFCodigo() == 29 && modelo == moNFe && c.Geral().VersaoDF == ve310 &&
           c.Geral().FormaEmissao == teNormal;
}

void TNFeWebService::RestaurarConexao()
{
    FPNFe.SSL().SSLType = FOldSSLType;
    FPHeaderElement = FOldHeaderElement;
}

void TNFeWebService::FinalizarServico()
{
    RestaurarConexao();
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
    ServicoEAction(FPLayout != recepcao && Versao400(), servico400, acao400,
                   FPLayout == recepcao ? antigo : anterior400);
}

TpcnVersaoDF TNFeWebService::VersaoDoLote(TNotasFiscais &notas) const
{
    if (notas.Count() == 0)
        return ConfNFe().Geral().VersaoDF;
    bool ok = false;
    const TpcnVersaoDF v = pcnConversaoNFe::DblToVersaoDF(ok, notas[0].NFe().infNFe.Versao);
    return ok ? v : ConfNFe().Geral().VersaoDF;
}

void TNFeWebService::InicializarDoLote(TNotasFiscais &notas, TpcnVersaoDF &versao)
{
    versao = VersaoDoLote(notas);
    TNFeWebService::InicializarServico();
    FPHeaderElement = versao < ve400 ? FOldHeaderElement : QString();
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
    LerServico(modelo, SecaoUF(cUF), tpAmb, pcnConversaoNFe::VersaoDFToDbl(versao));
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
    TProcDFe proc(FPVersaoServico, QStringLiteral("NFe"), QStringLiteral("nfeProc"), XmlnsNFe());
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

QString TNFeWebService::Linha(const QString &rotulo, const QString &valor, bool espaco)
{
    return rotulo + valor + (espaco ? QStringLiteral(" ") : QString()) + FimLinha;
}

QString TNFeWebService::AmbienteLog(TDOVaTipoAmbiente a)
{
    return a == taProducao ? QStringLiteral("1") : QStringLiteral("2");
}

QString TNFeWebService::SemLiteral(const QString &chave)
{
    return DOVaDFeUtil::RemoverLiteralChave(chave);
}

NotaFiscal *TNFeWebService::NotaDaChave(TNotasFiscais &notas, const QString &chave)
{
    const QString k = SemLiteral(chave);
    if (k.isEmpty())
        return nullptr;
    for (int i = 0; i < notas.Count(); ++i)
        if (notas[i].NumID() == k)
            return &notas[i];
    return nullptr;
}

QString TNFeWebService::NFeNs()
{
    return QStringLiteral("http://www.portalfiscal.inf.br/nfe");
}

QString TNFeWebService::XmlnsNFe()
{
    return QStringLiteral("xmlns=\"") + NFeNs() + QLatin1Char('"');
}
