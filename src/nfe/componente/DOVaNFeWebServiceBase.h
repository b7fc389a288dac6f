#pragma once

#include "nfe/DOVaDFe.Conversao.h"
#include "nfe/componente/DOVaNFeRetornos.h"
#include "nfe/model/pcnProcDFe.h"
#include "nfe/pcnConversaoNFe.h"
#include "platform/dfessl/DFeSSLTypes.h"

#include <QString>
#include <exception>
#include <initializer_list>

class TDOVaDFe;
class TDOVaNFe;
class TConfiguracoes;
class TConfiguracoesNFe;
class TNotasFiscais;
class NotaFiscal;

// One exchange with an authority's web service: endpoint, request, SOAP 1.2 envelope, request logs, the post with
// the certificate, the result cut out of the answer, its reading, the answer logs. Executar runs the fixed
// pipeline; each service overrides the steps that differ. Every failure before an answer could be read raises.
class TDFeWebService
{
public:
    explicit TDFeWebService(TDOVaDFe &owner);
    virtual ~TDFeWebService();
    TDFeWebService(const TDFeWebService &) = delete;
    TDFeWebService &operator=(const TDFeWebService &) = delete;

    virtual bool Executar();
    virtual void Clear();

    // The owner's error rule: logs "ERRO: " + text and raises RIREdEZiRuzoradir.
    void GerarException(const QString &Msg, const std::exception *E = nullptr);
    // Gives the text to the owner's log; Exibir shows it too when WebServices.Visualizar is on and nobody took it.
    void FazerLog(const QString &Msg, bool Exibir);

    QString SoapVersion() const { return FPSoapVersion; }
    QString SoapEnvelopeAtributtes() const { return FPSoapEnvelopeAtributtes; }
    QString HeaderElement() const { return FPHeaderElement; }
    QString BodyElement() const { return FPBodyElement; }
    QString DadosMsg() const { return FPDadosMsg; }
    QString EnvelopeSoap() const { return FPEnvelopeSoap; }
    QString RetornoWS() const { return FPRetornoWS; }
    QString RetWS() const { return FPRetWS; }
    QString Msg() const { return FPMsg; }
    QString URL() const { return FPURL; }
    QString VersaoServico() const { return FPVersaoServico; }
    QString Servico() const { return FPServico; }
    QString SoapAction() const { return FPSoapAction; }
    QString ArqEnv() const { return FPArqEnv; }
    QString ArqResp() const { return FPArqResp; }
    QString MimeType() const { return FPMimeType; }

protected:
    virtual void InicializarServico();
    virtual void DefinirServicoEAction();
    virtual void DefinirURL();
    virtual void DefinirDadosMsg();
    virtual void DefinirEnvelopeSoap();
    virtual void SalvarEnvio();
    virtual void EnviarDados();
    virtual bool TratarResposta();
    virtual void SalvarResposta();
    virtual void FinalizarServico();
    virtual void VerificarSemResposta();
    virtual QString GetUrlWsd() const;
    void AssinarXML(const QString &AXML, const QString &docElement, const QString &infElement,
                    const QString &MsgErro, const QString &SignatureNode = {},
                    const QString &SelectionNamespaces = {}, const QString &IdSignature = {});
    virtual QString GerarMsgLog() const;
    virtual QString GerarMsgErro(const std::exception &E) const;
    virtual QString GerarCabecalhoSoap();
    virtual QString GerarVersaoDadosSoap();
    virtual QString GerarUFSoap();
    virtual QString GerarPrefixoArquivo();

    // RetWS := the content of the first element of the answer named (local name, any case) by the first of the
    // names that occurs; then the no-answer check.
    void ExtrairRetWS(std::initializer_list<const char *> nomes);
    // The raw answer could not be read: "Erro ao obter resposta do webservice." and the raw answer.
    [[noreturn]] void RespostaIlegivel();
    // Reads the text into an answer's reader; one it cannot read, or without cStat, is unreadable.
    template <typename R> void LerRetorno(R &ret, const QString &texto)
    {
        ret.XmlRetorno = texto;
        if (!ret.LerXml() || ret.cStat == 0)
            RespostaIlegivel();
    }
    QString ClassName() const { return FPClassName; }
    TConfiguracoes &Configuracoes() const;

    // The line break of messages and logs.
    inline static const QString FimLinha = QStringLiteral("\r\n");

    QString FPClassName;
    QString FPSoapVersion;
    QString FPSoapEnvelopeAtributtes;
    QString FPHeaderElement;
    QString FPBodyElement;
    QString FPCabMsg;
    QString FPDadosMsg;
    QString FPEnvelopeSoap;
    QString FPRetornoWS;
    QString FPRetWS;
    QString FPMsg;
    QString FPURL;
    QString FPVersaoServico;
    TDOVaDFe &FPDFeOwner;
    QString FPArqEnv;
    QString FPArqResp;
    QString FPServico;
    QString FPSoapAction;
    QString FPMimeType;
    QString FPAuthorizationHeader;
    bool FPValidateReturnCode = true;

private:
    // The message (Geral.Salvar) and its envelope (WebServices.Salvar) of the request or of the answer.
    void SalvarArquivos(bool resposta);
};

// The NF-e layer: endpoint by layout, the header rule of layout 4.00, versaoDados, the component's status.
class TNFeWebService : public TDFeWebService
{
public:
    // A service's class name, status, layout and log file names, which Clear restores.
    TNFeWebService(TDOVaNFe &owner, const char *classe, TStatusDOVaNFe status, TLayOut layout, const char *arqEnv,
                   const char *arqResp);

    void Clear() override;
    TStatusDOVaNFe Status() const { return FPStatus; }
    TLayOut Layout() const { return FPLayout; }

protected:
    // The fields every answer's header fills, under the names each service publishes them.
    struct TCamposRetorno
    {
        QString &versao;
        TDOVaTipoAmbiente &tpAmb;
        QString &verAplic;
        int &cStat;
        QString &xMotivo;
        int &cUF;
    };

    void InicializarServico() override;
    void DefinirURL() override;
    void FinalizarServico() override;
    QString GerarVersaoDadosSoap() override;
    // The model of a key (digits 21-22), else the configured one.
    TpcnModeloDF ModeloDFe(const QString &Chave) const;
    // The endpoint of a layout's service for an explicit model, state section, environment and version.
    void LerServico(TpcnModeloDF modelo, const QString &uf, TDOVaTipoAmbiente ambiente, double versao);
    // The configured layout version as the endpoint table reads it.
    double VersaoConfigurada() const;
    // "SVC-AN" / "SVC-RS" under the contingency emission forms, else the state's abbreviation.
    QString SecaoUF(int cUF) const;
    // The wsdl namespace of a service: the NF-e namespace + "/wsdl/" + name.
    QString Wsdl(const char *nome) const;
    bool Versao400() const;
    // Keeps the endpoint table's namespace and action for 4.00 and fills what it lacks.
    void ServicoEAction400(const char *servico, const char *acao);
    // 4.00 with the table's values (ServicoEAction400), else the service named before 4.00 as namespace and action.
    void ServicoEAction(bool em400, const char *servico400, const char *acao400, const char *anterior);
    // Bahia's own service names before 4.00: layout 3.10, normal emission, the model given.
    bool Bahia310(TpcnModeloDF modelo) const;
    // The old reception layout, the authorisation before 4.00, and 4.00 with the table's values.
    void ServicoEActionDoLote(TLayOut recepcao, const char *antigo, const char *anterior400, const char *servico400,
                              const char *acao400);
    // The batch's layout version: the first note's, else the configured one.
    TpcnVersaoDF VersaoDoLote(TNotasFiscais &notas) const;
    // A batch service starts with the batch's version, which decides the header instead of the configured one.
    void InicializarDoLote(TNotasFiscais &notas, TpcnVersaoDF &versao);
    // The endpoint of a batch service, by the first note's model, state and environment; the layout is the
    // authorisation one unless the version goes to the old reception.
    void DefinirURLDoLote(TNotasFiscais &notas, TpcnVersaoDF versao, TLayOut autorizacao, TLayOut recepcao,
                          TDOVaTipoAmbiente &tpAmb);
    // The TLS setting and the header as they were before the run.
    void RestaurarConexao();
    // "DigestValue do documento ... não confere." when the protocol's digest is not the note's.
    void VerificarDigest(NotaFiscal &nota, const QString &digVal, bool ignorarCaixa) const;
    // The processed document (nfeProc) of a note's text and a protocol.
    QString Processado(const QString &xmlDFe, const QString &xmlProt) const;
    // Writes the note over its file and under its computed name, as the settings say.
    void SalvarNota(NotaFiscal &nota);
    TConfiguracoesNFe &ConfNFe() const;
    TDOVaNFe &Componente() const { return FPNFe; }

    // The header fields empty, with the configured environment and state.
    void LimparCampos(const TCamposRetorno &c) const;
    template <typename R> static void LerCampos(const TCamposRetorno &c, const R &ret)
    {
        c.versao = ret.versao;
        c.tpAmb = ret.tpAmb;
        c.verAplic = ret.verAplic;
        c.cStat = ret.cStat;
        c.xMotivo = ret.xMotivo;
        c.cUF = ret.cUF;
    }
    // The protocol's values into a note's protocol holder.
    template <typename P> static void CopiarProtocolo(TProcDFe &p, const P &prot)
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
    // One line of a service's log: label, value, a space unless told otherwise, CR LF.
    static QString Linha(const QString &rotulo, const QString &valor, bool espaco = true);
    // The environment as the log writes it.
    static QString AmbienteLog(TDOVaTipoAmbiente a);
    static QString SemLiteral(const QString &chave);
    // The note of the list with that key, or none.
    static NotaFiscal *NotaDaChave(TNotasFiscais &notas, const QString &chave);
    // The NF-e namespace and the attribute that declares it.
    static QString NFeNs();
    static QString XmlnsNFe();

    TSSLType FOldSSLType = LT_TLSv1_2;
    QString FOldHeaderElement;
    TStatusDOVaNFe FPStatus = stIdle;
    TLayOut FPLayout = LayNfeStatusServico;
    TDOVaNFe &FPNFe;

private:
    TStatusDOVaNFe FStatusDoServico;
    TLayOut FLayoutDoServico;
    QString FArqEnvDoServico;
    QString FArqRespDoServico;
};
