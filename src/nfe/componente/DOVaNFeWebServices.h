#pragma once

#include "nfe/DOVaDFe.Conversao.h"
#include "nfe/componente/DOVaNFeRetornos.h"
#include "nfe/model/pcnProcDFe.h"
#include "nfe/pcnConversaoNFe.h"
#include "platform/dfessl/DFeSSLTypes.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <exception>
#include <memory>

class TDOVaDFe;
class TDOVaNFe;
class TConfiguracoes;
class TConfiguracoesNFe;
class TNotasFiscais;
class NotaFiscal;
class TEventoNFe;
class TRetEventoNFe;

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
    QString ClassName() const { return FPClassName; }
    TConfiguracoes &Configuracoes() const;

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
};

// The NF-e layer: endpoint by layout, the header rule of layout 4.00, versaoDados, the component's status.
class TNFeWebService : public TDFeWebService
{
public:
    explicit TNFeWebService(TDOVaNFe &owner);

    void Clear() override;
    TStatusDOVaNFe Status() const { return FPStatus; }
    TLayOut Layout() const { return FPLayout; }

protected:
    void InicializarServico() override;
    void DefinirURL() override;
    void FinalizarServico() override;
    QString GerarVersaoDadosSoap() override;
    // The model of a key (digits 21-22), else the configured one.
    TpcnModeloDF ModeloDFe(const QString &Chave) const;
    // The endpoint of a layout's service for an explicit model, state section, environment and version.
    void LerServico(TpcnModeloDF modelo, const QString &uf, TDOVaTipoAmbiente ambiente, double versao);
    // "SVC-AN" / "SVC-RS" under the contingency emission forms, else the state's abbreviation.
    QString SecaoUF(int cUF) const;
    // The wsdl namespace of a service: the NF-e namespace + "/wsdl/" + name.
    QString Wsdl(const char *nome) const;
    bool Versao400() const;
    // Keeps the endpoint table's namespace and action for 4.00 and fills what it lacks.
    void ServicoEAction400(const char *servico, const char *acao);
    // The old reception layout, the authorisation before 4.00, and 4.00 with the table's values.
    void ServicoEActionDoLote(TLayOut recepcao, const char *antigo, const char *anterior400, const char *servico400,
                              const char *acao400);
    // The batch's layout version: the first note's, else the configured one.
    TpcnVersaoDF VersaoDoLote(TNotasFiscais &notas) const;
    // The endpoint of a batch service, by the first note's model, state and environment; the layout is the
    // authorisation one unless the version goes to the old reception.
    void DefinirURLDoLote(TNotasFiscais &notas, TpcnVersaoDF versao, TLayOut autorizacao, TLayOut recepcao,
                          TDOVaTipoAmbiente &tpAmb);
    // "DigestValue do documento ... não confere." when the protocol's digest is not the note's.
    void VerificarDigest(NotaFiscal &nota, const QString &digVal, bool ignorarCaixa) const;
    // The processed document (nfeProc) of a note's text and a protocol.
    QString Processado(const QString &xmlDFe, const QString &xmlProt) const;
    // Writes the note over its file and under its computed name, as the settings say.
    void SalvarNota(NotaFiscal &nota);
    TConfiguracoesNFe &ConfNFe() const;
    TDOVaNFe &Componente() const { return FPNFe; }

    TSSLType FOldSSLType = LT_TLSv1_2;
    QString FOldHeaderElement;
    TStatusDOVaNFe FPStatus = stIdle;
    TLayOut FPLayout = LayNfeStatusServico;
    TDOVaNFe &FPNFe;
};

class TNFeStatusServico : public TNFeWebService
{
public:
    explicit TNFeStatusServico(TDOVaNFe &owner);
    void Clear() override;

    QString versao;
    TDOVaTipoAmbiente tpAmb = taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    QDateTime dhRecbto;
    int TMed = 0;
    QDateTime dhRetorno;
    QString xObs;

protected:
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() const override;
    QString GerarMsgErro(const std::exception &E) const override;
};

class TNFeRecepcao : public TNFeWebService
{
public:
    TNFeRecepcao(TDOVaNFe &owner, TNotasFiscais &notas);
    void Clear() override;

    QString Lote() const { return FLote.trimmed(); }
    void SetLote(const QString &v) { FLote = v; }
    QString Recibo() const { return FRecibo.trimmed(); }
    bool Sincrono = false;
    bool Zipado = false;

    QString versao;
    TDOVaTipoAmbiente TpAmb = taHomologacao;
    QString verAplic;
    int cStat = 0;
    int cUF = 0;
    QString xMotivo;
    QDateTime dhRecbto;
    int TMed = 0;
    QString Protocolo;

protected:
    void InicializarServico() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() const override;
    QString GerarPrefixoArquivo() override;

private:
    bool leituraAssincrona() const;

    QString FLote;
    QString FRecibo;
    TNotasFiscais &FNotasFiscais;
    TpcnVersaoDF FVersaoDF = ve400;
    std::unique_ptr<TRetConsSitNFe> FNFeRetornoSincrono;
    std::unique_ptr<TretEnvDFe> FNFeRetorno;
};

class TNFeRetRecepcao : public TNFeWebService
{
public:
    TNFeRetRecepcao(TDOVaNFe &owner, TNotasFiscais &notas);
    void Clear() override;
    bool Executar() override;

    QString Recibo() const { return FRecibo.trimmed(); }
    void SetRecibo(const QString &v) { FRecibo = v; }
    QString Protocolo;
    QString ChaveNFe;
    QString versao;
    TDOVaTipoAmbiente TpAmb = taHomologacao;
    QString verAplic;
    int cStat = 0;
    int cUF = 0;
    QString xMotivo;
    int cMsg = 0;
    QString xMsg;
    TRetConsReciDFe &NFeRetorno() const { return *FNFeRetorno; }

protected:
    void InicializarServico() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() const override;
    QString GerarPrefixoArquivo() override;
    void FinalizarServico() override;

private:
    bool TratarRespostaFinal();

    QString FRecibo;
    TNotasFiscais &FNotasFiscais;
    TpcnVersaoDF FVersaoDF = ve400;
    std::unique_ptr<TRetConsReciDFe> FNFeRetorno;
};

class TNFeConsulta : public TNFeWebService
{
public:
    TNFeConsulta(TDOVaNFe &owner, TNotasFiscais &notas);
    void Clear() override;

    QString NFeChave() const { return FNFeChave; }
    // Only a valid access key is taken (digits only); anything else raises "Chave "..." inválida.".
    void SetNFeChave(const QString &AValue);
    bool ExtrairEventos = false;

    QString Protocolo;
    QDateTime DhRecbto;
    QString XMotivo;
    QString versao;
    TDOVaTipoAmbiente TpAmb = taHomologacao;
    QString verAplic;
    int cStat = 0;
    int cUF = 0;
    QString RetNFeDFe;
    TProcDFe &protNFe() const { return *FprotNFe; }
    TRetCancNFe retCancNFe;
    QList<TEventoDaConsulta> procEventoNFe;

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() const override;
    QString GerarUFSoap() override;
    QString GerarPrefixoArquivo() override;

private:
    void AtualizarNota(NotaFiscal &nota, const TRetConsSitNFe &ret, const QString &eventos);
    void SalvarEventos(QString eventos, const QString &versaoEvento);

    QString FNFeChave;
    TNotasFiscais &FNotasFiscais;
    std::unique_ptr<TProcDFe> FprotNFe;
};

class TNFeInutilizacao : public TNFeWebService
{
public:
    explicit TNFeInutilizacao(TDOVaNFe &owner);
    void Clear() override;

    QString ID;
    QString Protocolo;
    int Modelo = 55;
    int Serie = 0;
    QString CNPJ;
    int Ano = 0;
    int NumeroInicial = 0;
    int NumeroFinal = 0;
    QString Justificativa() const { return FJustificativa; }
    // Trimmed; empty or shorter than 15 characters raises.
    void SetJustificativa(const QString &AValue);

    QString versao;
    TDOVaTipoAmbiente TpAmb = taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    QDateTime dhRecbto;
    QString NomeArquivo;
    QString XML_ProcInutNFe;

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() const override;
    QString GerarPrefixoArquivo() override;

private:
    QString FJustificativa;
};

// Event reception: sends the component's event batch, one signature per event, and brings each event's result
// (and, for a registered event, its procEventoNFe) back into the batch.
class TNFeEnvEvento : public TNFeWebService
{
public:
    TNFeEnvEvento(TDOVaNFe &owner, TEventoNFe &evento);
    ~TNFeEnvEvento() override;
    void Clear() override;

    qint64 idLote = 0;
    int cStat = 0;
    QString xMotivo;
    TDOVaTipoAmbiente TpAmb = taHomologacao;
    TRetEventoNFe &EventoRetorno() const { return *FEventoRetorno; }

    // The event folder of the batch's first event type for that document and registration.
    QString GerarPathEvento(const QString &ACNPJ = {}, const QString &AIE = {}) const;

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() const override;
    QString GerarPrefixoArquivo() override;

private:
    // The answer's result for an event of the batch, each result taken once.
    int ResultadoDoEvento(int evento, QList<bool> &usados) const;
    void SalvarEventoProcessado(int evento, int resultado);

    TEventoNFe &FEvento;
    QString FCNPJ;
    QString FIE;
    std::unique_ptr<TRetEventoNFe> FEventoRetorno;
    QStringList FEventosAssinados; // the signed evento texts of the last message, in batch order
};

// The component's services.
class TWebServices
{
public:
    explicit TWebServices(TDOVaNFe &owner);
    ~TWebServices();
    TWebServices(const TWebServices &) = delete;
    TWebServices &operator=(const TWebServices &) = delete;

    TDOVaNFe &DOVaNFe() const { return m_owner; }
    TNFeStatusServico &StatusServico() const { return *m_status; }
    TNFeRecepcao &Enviar() const { return *m_enviar; }
    TNFeRetRecepcao &Retorno() const { return *m_retorno; }
    TNFeConsulta &Consulta() const { return *m_consulta; }
    TNFeInutilizacao &Inutilizacao() const { return *m_inutilizacao; }
    TNFeEnvEvento &EnvEvento() const { return *m_envEvento; }

    // Sends the batch and, when the authority answers with a receipt, polls it; a failure raises with the
    // authority's text.
    bool Envia(const QString &ALote, bool ASincrono = false, bool AZipado = false);
    bool Envia(qint64 ALote, bool ASincrono = false, bool AZipado = false);
    // Voids a range of numbers; raises unless the authority accepts it (102).
    bool Inutiliza(const QString &ACNPJ, const QString &AJustificativa, int Ano, int Modelo, int Serie,
                   int NumeroInicial, int NumeroFinal);

private:
    TDOVaNFe &m_owner;
    std::unique_ptr<TNFeStatusServico> m_status;
    std::unique_ptr<TNFeRecepcao> m_enviar;
    std::unique_ptr<TNFeRetRecepcao> m_retorno;
    std::unique_ptr<TNFeConsulta> m_consulta;
    std::unique_ptr<TNFeInutilizacao> m_inutilizacao;
    std::unique_ptr<TNFeEnvEvento> m_envEvento;
};
