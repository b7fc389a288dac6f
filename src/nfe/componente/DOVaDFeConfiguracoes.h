#pragma once

#include "nfe/DOVaDFe.Conversao.h"
#include "nfe/DOVaTimeZone.h"
#include "platform/dfessl/DFeSSLTypes.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class TDFeSSL;
class TDOVaDFe;
class TConfiguracoes;

// Order of the parts of a saved file's folder. Ordinals follow the declaration; never reorder.
enum TTagOrdenacaoPath : std::uint8_t
{
    opNenhum,
    opCNPJ,
    opModelo,
    opData,
    opLiteral,
    opIE
};
QString TagOrdenacaoPathToStr(TTagOrdenacaoPath v);

// A secret kept scrambled in memory with a key taken from the clock when it was set.
class TSegredo
{
public:
    // Answers false when the value equals the one held (nothing changes then).
    bool Definir(const QByteArray &valor);
    QByteArray Valor() const;
    ~TSegredo();

private:
    QByteArray m_chave;
    QByteArray m_embaralhado;
};

class TGeralConf
{
public:
    explicit TGeralConf(TConfiguracoes *conf) : m_conf(conf) {}
    virtual ~TGeralConf() = default;
    virtual void Assign(const TGeralConf &src);

    TSSLLib SSLLib() const { return m_sslLib; }
    void SetSSLLib(TSSLLib value);
    TSSLCryptLib SSLCryptLib() const { return m_sslCryptLib; }
    void SetSSLCryptLib(TSSLCryptLib value);
    TSSLHttpLib SSLHttpLib() const { return m_sslHttpLib; }
    void SetSSLHttpLib(TSSLHttpLib value);
    TSSLXmlSignLib SSLXmlSignLib() const { return m_sslXmlSignLib; }
    void SetSSLXmlSignLib(TSSLXmlSignLib value);

    TDOVaTipoEmissao FormaEmissao = teNormal;
    int FormaEmissaoCodigo() const;
    bool Salvar = true;
    bool ExibirErroSchema = true;
    // The stored template when it holds a placeholder, else the default one.
    QString FormatoAlerta() const;
    void SetFormatoAlerta(const QString &value) { m_formatoAlerta = value; }
    bool RetirarAcentos = true;
    bool RetirarEspacos = true;
    bool IdentarXML = false;
    bool ValidarDigest = true;

    static const QString FormatoAlertaPadrao;

protected:
    TConfiguracoes *m_conf;

private:
    void recalcularSSLLib();

    TSSLLib m_sslLib = libNone;
    TSSLCryptLib m_sslCryptLib = cryNone;
    TSSLHttpLib m_sslHttpLib = httpNone;
    TSSLXmlSignLib m_sslXmlSignLib = xsNone;
    bool m_ajustandoLib = false;
    QString m_formatoAlerta = FormatoAlertaPadrao;
};

class TWebServicesConf
{
public:
    explicit TWebServicesConf(TConfiguracoes *conf) : m_conf(conf) {}
    virtual ~TWebServicesConf() = default;
    virtual void Assign(const TWebServicesConf &src);

    bool Visualizar = false;
    QString UF() const { return m_uf; }
    // Only one of the 27 state abbreviations, in upper case, is taken; anything else is ignored.
    void SetUF(const QString &value);
    int UFCodigo() const { return m_ufCodigo; }
    TDOVaTipoAmbiente Ambiente = taHomologacao;
    int AmbienteCodigo() const { return Ambiente == taProducao ? 1 : 2; }

    QString ProxyHost() const { return m_proxyHost; }
    void SetProxyHost(const QString &value);
    QString ProxyPort() const { return m_proxyPort; }
    void SetProxyPort(const QString &value);
    QString ProxyUser() const { return m_proxyUser; }
    void SetProxyUser(const QString &value);
    QByteArray ProxyPass() const { return m_proxyPass.Valor(); }
    void SetProxyPass(const QByteArray &value);

    unsigned AguardarConsultaRet = 0; // ms
    int Tentativas() const { return m_tentativas; }
    void SetTentativas(int value) { m_tentativas = value <= 0 ? 5 : value; }
    unsigned IntervaloTentativas() const { return m_intervaloTentativas; }
    void SetIntervaloTentativas(unsigned value) { m_intervaloTentativas = value < 1000 ? 1000 : value; }
    bool AjustaAguardaConsultaRet = false;
    bool Salvar = false;
    QStringList Params; // the endpoint table's text
    int TimeOut() const { return m_timeOut; }
    void SetTimeOut(int value);
    bool TimeOutPorThread() const { return m_timeOutPorThread; }
    void SetTimeOutPorThread(bool value);
    QString QuebradeLinha = QStringLiteral("|");
    TTimeZoneConf TimeZoneConf;
    TSSLType SSLType() const { return m_sslType; }
    void SetSSLType(TSSLType value);
    QString ResourceName = QStringLiteral("DOVaServicos");

    // Fills Params from the override file (Arquivos.IniServicos) or, when that is absent or empty, from the table
    // built into the program.
    void LerParams();

protected:
    QByteArray LerParamsIniServicos() const;
    QByteArray LerParamsInterno() const;

    TConfiguracoes *m_conf;

private:
    QString m_uf = QStringLiteral("SP");
    int m_ufCodigo = 35;
    QString m_proxyHost, m_proxyPort, m_proxyUser;
    TSegredo m_proxyPass;
    int m_tentativas = 5;
    unsigned m_intervaloTentativas = 1000;
    int m_timeOut = 5000;
    bool m_timeOutPorThread = false;
    TSSLType m_sslType = LT_TLSv1_2;
};

class TCertificadosConf
{
public:
    explicit TCertificadosConf(TConfiguracoes *conf) : m_conf(conf) {}
    virtual ~TCertificadosConf() = default;
    virtual void Assign(const TCertificadosConf &src);

    QString URLPFX() const { return m_urlPFX; }
    void SetURLPFX(const QString &value);
    QString ArquivoPFX() const { return m_arquivoPFX; }
    void SetArquivoPFX(const QString &value);
    QByteArray DadosPFX() const { return m_dadosPFX; }
    void SetDadosPFX(const QByteArray &value);
    QString NumeroSerie() const { return m_numeroSerie; }
    // Blanks removed and upper-cased.
    void SetNumeroSerie(const QString &value);
    QByteArray Senha() const { return m_senha.Valor(); }
    void SetSenha(const QByteArray &value);
    bool VerificarValidade = true;

protected:
    TConfiguracoes *m_conf;

private:
    QString m_urlPFX, m_arquivoPFX, m_numeroSerie;
    QByteArray m_dadosPFX;
    TSegredo m_senha;
};

struct TDownloadConf
{
    QString PathDownload;
    bool SepararPorNome = false;
};

class TArquivosConf
{
public:
    explicit TArquivosConf(TConfiguracoes *conf) : m_conf(conf) {}
    virtual ~TArquivosConf() = default;
    virtual void Assign(const TArquivosConf &src);

    // Folders read with a trailing "/"; empty ones default to the program's folder + "Docs" / "Schemas".
    QString PathSalvar();
    void SetPathSalvar(const QString &value) { m_pathSalvar = value; }
    QString PathSchemas();
    void SetPathSchemas(const QString &value) { m_pathSchemas = value; }
    // The endpoint table's override file; empty defaults to the program's folder + ResourceName + ".ini".
    QString IniServicos();
    void SetIniServicos(const QString &value) { m_iniServicos = value; }
    QString GetPathSalvar() { return PathSalvar(); }
    QString GetPathSchemas() { return PathSchemas(); }
    QString GetIniServicos() { return IniServicos(); }

    bool Salvar = true;
    bool AdicionarLiteral = false;
    bool SepararPorCNPJ = false;
    bool SepararPorIE = false;
    bool SepararPorModelo = false;
    QList<TTagOrdenacaoPath> OrdenacaoPath;
    bool SepararPorAno = false;
    bool SepararPorMes() const { return m_separarPorMes; }
    void SetSepararPorMes(bool value);
    bool SepararPorDia() const { return m_separarPorDia; }
    void SetSepararPorDia(bool value);
    TDownloadConf DownloadDFe;

    // The folder rule: base, then the parts in OrdenacaoPath order; created when missing; answered without the
    // trailing "/". A null date means now.
    virtual QString GetPath(const QString &base, const QString &literal, const QString &cnpj = {},
                            const QString &ie = {}, const QDateTime &data = {}, const QString &modelo = {});
    QString GetPathDownload(const QString &nome = {}, const QString &cnpj = {}, const QString &ie = {},
                            const QDateTime &data = {});
    QString GetPathDownloadEvento(TDOVaTipoEvento tipo, const QString &nome = {}, const QString &cnpj = {},
                                  const QString &ie = {}, const QDateTime &data = {});

protected:
    QString pastaDownload(const QString &nome);
    TConfiguracoes *m_conf;

private:
    QString m_pathSalvar, m_pathSchemas, m_iniServicos;
    bool m_separarPorMes = false;
    bool m_separarPorDia = false;
};

class TRespTecConf
{
public:
    explicit TRespTecConf(TConfiguracoes *conf) : m_conf(conf) {}
    virtual ~TRespTecConf() = default;
    virtual void Assign(const TRespTecConf &src);
    int IdCSRT = 0;
    QString CSRT;

protected:
    TConfiguracoes *m_conf;
};

// The configuration of a fiscal-document component: five groups. Settings the security facade needs reach it
// through the setters, when the configuration has an owner.
class TConfiguracoes
{
public:
    explicit TConfiguracoes(TDOVaDFe *owner = nullptr);
    virtual ~TConfiguracoes();
    TConfiguracoes(const TConfiguracoes &) = delete;
    TConfiguracoes &operator=(const TConfiguracoes &) = delete;
    virtual void Assign(const TConfiguracoes &src);

    TDOVaDFe *Owner() const { return m_owner; }
    // The owner's security facade; null without owner.
    TDFeSSL *SSL() const;

    QString SessaoIni;
    QByteArray ChaveCryptINI;

    TGeralConf &Geral() const { return *m_geral; }
    TWebServicesConf &WebServices() const { return *m_webServices; }
    TCertificadosConf &Certificados() const { return *m_certificados; }
    TArquivosConf &Arquivos() const { return *m_arquivos; }
    TRespTecConf &RespTec() const { return *m_respTec; }

protected:
    TDOVaDFe *m_owner;
    std::unique_ptr<TGeralConf> m_geral;
    std::unique_ptr<TWebServicesConf> m_webServices;
    std::unique_ptr<TCertificadosConf> m_certificados;
    std::unique_ptr<TArquivosConf> m_arquivos;
    std::unique_ptr<TRespTecConf> m_respTec;
};
