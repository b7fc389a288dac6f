/*
 * Holds a component's settings in groups, passes connection and certificate changes on to the
 * owner's SSL facade, and builds the folders where documents are saved. Each group reaches the
 * facade through its TConfiguracoes, whose SSL() is null when there is no owner; the values are
 * then only stored. Assign() uses the setters for whatever the facade also holds, so copying a
 * configuration updates the target's facade. Default folders are filled in on first use, and
 * GetPath() creates the folder it returns.
 */
#include "nfe/componente/DOVaDFeConfiguracoes.h"

#include "nfe/DOVaException.h"
#include "nfe/componente/DOVaDFe.h"
#include "nfe/pcnConversao.h"
#include "platform/sys/ProgramDir.h"
#include "platform/sys/Relogio.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>

QString TagOrdenacaoPathToStr(TTagOrdenacaoPath v)
{
    switch (v)
    {
    case opNenhum:
        return QStringLiteral("(nenhum)");
    case opCNPJ:
        return QStringLiteral("CNPJ");
    case opModelo:
        return QStringLiteral("Modelo");
    case opData:
        return QStringLiteral("Data");
    case opLiteral:
        return QStringLiteral("Literal");
    case opIE:
        return {};
    }
    return {};
}

namespace
{
QByteArray fluxo(const QByteArray &chave, qsizetype tamanho)
{
    // A keystream from the key, long enough for the value.
    QByteArray r;
    // Each round adds the 32 bytes of SHA-256 over the key and a counter. A value of 40 bytes
    // takes two rounds, 64 bytes, cut to 40; an empty value takes none.
    for (quint32 bloco = 0; r.size() < tamanho; ++bloco)
        r += QCryptographicHash::hash(chave + QByteArray::number(bloco), QCryptographicHash::Sha256);
    return r.left(tamanho);
}

QByteArray xorCom(const QByteArray &dados, const QByteArray &chave)
{
    // Applying the same key twice restores the input, so this one function serves both Definir()
    // and Valor(). The length does not change.
    const QByteArray k = fluxo(chave, dados.size());
    QByteArray r(dados);
    for (qsizetype i = 0; i < r.size(); ++i)
        r[i] = char(r[i] ^ k[i]);
    return r;
}

void zerar(QByteArray &b)
{
    // clear() alone would release the buffer with the old bytes still in it, so they are
    // overwritten first.
    b.fill('\0');
    b.clear();
}

QString comBarra(const QString &pasta)
{
    // An empty folder stays empty; adding a slash would turn it into the root.
    return pasta.isEmpty() || pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
}

QString semBarra(QString pasta)
{
    // The size test keeps the root "/" from becoming empty.
    while (pasta.size() > 1 && pasta.endsWith(QLatin1Char('/')))
        pasta.chop(1);
    return pasta;
}

QString letrasEDigitosDFeConfiguracoes(const QString &s)
{
    QString r;
    // isLetterOrNumber() also accepts accented letters, so the limit of 128 is needed: "Ciência
    // 1/2" becomes "Cincia12". Slashes and dots are dropped, so the result is a single folder
    // name.
    for (QChar c : s)
        if (c.isLetterOrNumber() && c.unicode() < 128)
            r += c;
    return r;
}

QString digitosDFeConfiguracoes(const QString &s)
{
    QString r;
    for (QChar c : s)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    return r;
}

QString criarPasta(const QString &pasta)
{
    // mkpath() also succeeds when the folder already exists, so repeated calls are fine.
    if (!QDir().mkpath(pasta))
        throw RIREdEZiRuzoradir(QStringLiteral("Não foi possível criar a pasta: ") + pasta);
    return pasta;
}
} // namespace

bool TSegredo::Definir(const QByteArray &valor)
{
    // Answers whether the value changed, which the setters use to decide on informing the facade.
    // The new value is scrambled with the current key and compared in that form. An empty key
    // means nothing was set yet, so the first call returns true even for an empty value.
    if (!m_chave.isEmpty() && xorCom(valor, m_chave) == m_embaralhado)
        return false;
    zerar(m_embaralhado);
    // a key that changes from one setting to the next, not a time of the program: the real clock
    m_chave = QTime::currentTime().toString(QStringLiteral("hhmmsszzz")).toLatin1();
    m_embaralhado = xorCom(valor, m_chave);
    return true;
}

QByteArray TSegredo::Valor() const
{
    // Restores the value on every call; before the first Definir() it is empty.
    return m_chave.isEmpty() ? QByteArray() : xorCom(m_embaralhado, m_chave);
}

TSegredo::~TSegredo()
{
    zerar(m_embaralhado);
}

// ---- Geral

const QString TGeralConf::FormatoAlertaPadrao = QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");

void TGeralConf::Assign(const TGeralConf &src)
{
    // The preset goes first and the three single choices after it. For libCustom the preset has no
    // row and sets only the label; the setters below then copy the actual combination and work the
    // label out again.
    SetSSLLib(src.SSLLib());
    SetSSLCryptLib(src.SSLCryptLib());
    SetSSLHttpLib(src.SSLHttpLib());
    SetSSLXmlSignLib(src.SSLXmlSignLib());
    FormaEmissao = src.FormaEmissao;
    Salvar = src.Salvar;
    ExibirErroSchema = src.ExibirErroSchema;
    // Copied from the field, because the getter would replace a format without markers by the
    // default one.
    m_formatoAlerta = src.m_formatoAlerta;
    RetirarAcentos = src.RetirarAcentos;
    RetirarEspacos = src.RetirarEspacos;
    IdentarXML = src.IdentarXML;
    ValidarDigest = src.ValidarDigest;
}

void TGeralConf::SetSSLLib(TSSLLib value)
{
    struct Linha
    {
        TSSLLib lib;
        TSSLCryptLib cry;
        TSSLHttpLib http;
        TSSLXmlSignLib xs;
    };
    static const Linha tabela[] = {
        {libNone, cryNone, httpNone, xsNone},
        {libOpenSSL, cryOpenSSL, httpOpenSSL, xsLibXml2},
        {libCapicom, cryCapicom, httpWinINet, xsMsXmlCapicom},
        {libCapicomDelphiSoap, cryCapicom, httpIndy, xsMsXmlCapicom},
        {libWinCrypt, cryWinCrypt, httpWinHttp, xsLibXml2},
    };
    // Keeps the three setters from working out m_sslLib from a row that is only half applied.
    m_ajustandoLib = true;
    // A value without a row, such as libCustom, leaves the three libraries as they are.
    for (const Linha &l : tabela)
        if (l.lib == value)
        {
            SetSSLCryptLib(l.cry);
            SetSSLHttpLib(l.http);
            SetSSLXmlSignLib(l.xs);
        }
    m_ajustandoLib = false;
    // Set after the loop, so the label is the requested one whether or not a row matched.
    m_sslLib = value;
}

void TGeralConf::recalcularSSLLib()
{
    if (m_ajustandoLib)
        return;
    struct Linha
    {
        TSSLCryptLib cry;
        TSSLHttpLib http;
        TSSLXmlSignLib xs;
        TSSLLib lib;
    };
    // The same combinations as in SetSSLLib(), read the other way; a row added to one table needs
    // its counterpart in the other.
    static const Linha tabela[] = {
        {cryNone, httpNone, xsNone, libNone},
        {cryOpenSSL, httpOpenSSL, xsLibXml2, libOpenSSL},
        {cryCapicom, httpWinINet, xsMsXmlCapicom, libCapicom},
        {cryCapicom, httpIndy, xsMsXmlCapicom, libCapicomDelphiSoap},
        {cryWinCrypt, httpWinHttp, xsLibXml2, libWinCrypt},
    };
    // Stays when no row fits: cryOpenSSL with httpIndy and xsLibXml2 is libCustom.
    m_sslLib = libCustom;
    for (const Linha &l : tabela)
        if (l.cry == m_sslCryptLib && l.http == m_sslHttpLib && l.xs == m_sslXmlSignLib)
            m_sslLib = l.lib;
}

void TGeralConf::SetSSLCryptLib(TSSLCryptLib value)
{
    m_sslCryptLib = value;
    // There is no test for an equal value, so the facade receives the choice on every call. The
    // two setters below work the same way.
    if (TDFeSSL *ssl = m_conf->SSL())
        ssl->SSLCryptLib = value;
    recalcularSSLLib();
}

void TGeralConf::SetSSLHttpLib(TSSLHttpLib value)
{
    m_sslHttpLib = value;
    if (TDFeSSL *ssl = m_conf->SSL())
        ssl->SSLHttpLib = value;
    recalcularSSLLib();
}

void TGeralConf::SetSSLXmlSignLib(TSSLXmlSignLib value)
{
    m_sslXmlSignLib = value;
    if (TDFeSSL *ssl = m_conf->SSL())
        ssl->SSLXmlSignLib = value;
    recalcularSSLLib();
}

int TGeralConf::FormaEmissaoCodigo() const
{
    // Goes through the text code of the emission type, so the number does not depend on the enum's
    // order; toInt() gives 0 for text that is not a number.
    return DOVaDFe::Conversao::TipoEmissaoToStr(FormaEmissao).toInt();
}

QString TGeralConf::FormatoAlerta() const
{
    // One marker is enough to accept the configured format. A text without any, including an empty
    // one, would hide the message, so the default is returned.
    for (const char *marca : {"%TAGNIVEL%", "%TAG%", "%ID%", "%MSG%", "%DESCRICAO%"})
        if (m_formatoAlerta.contains(QLatin1String(marca)))
            return m_formatoAlerta;
    return FormatoAlertaPadrao;
}

// ---- WebServices

void TWebServicesConf::Assign(const TWebServicesConf &src)
{
    Visualizar = src.Visualizar;
    SetUF(src.UF());
    Ambiente = src.Ambiente;
    // The proxy, timeout and SSL type values go through setters so that this object's facade
    // follows.
    SetProxyHost(src.ProxyHost());
    SetProxyPort(src.ProxyPort());
    SetProxyUser(src.ProxyUser());
    SetProxyPass(src.ProxyPass());
    AguardarConsultaRet = src.AguardarConsultaRet;
    SetTentativas(src.Tentativas());
    SetIntervaloTentativas(src.IntervaloTentativas());
    AjustaAguardaConsultaRet = src.AjustaAguardaConsultaRet;
    Salvar = src.Salvar;
    // Filled Params come along as they are, so this side will not read its own services file. An
    // endpoint table already loaded by the owner stays until LerParamsIni(false).
    Params = src.Params;
    SetTimeOut(src.TimeOut());
    SetTimeOutPorThread(src.TimeOutPorThread());
    QuebradeLinha = src.QuebradeLinha;
    TimeZoneConf = src.TimeZoneConf;
    SetSSLType(src.SSLType());
}

void TWebServicesConf::SetUF(const QString &value)
{
    // State and code change together, taken from the same index of two parallel arrays. The match
    // is exact, so "sp" or an unknown state leaves both as they were.
    for (std::size_t i = 0; i < pcnConversao::DFeUF.size(); ++i)
        if (value == QLatin1String(pcnConversao::DFeUF[i]))
        {
            m_uf = value;
            m_ufCodigo = pcnConversao::DFeUFCodigo[i];
        }
}

void TWebServicesConf::SetProxyHost(const QString &value)
{
    // An equal value ends here without reaching the facade. If the facade's field was changed
    // directly, setting the same value again does not restore it. The setters below follow this
    // rule.
    if (value == m_proxyHost)
        return;
    m_proxyHost = value;
    if (TDFeSSL *ssl = m_conf->SSL())
        ssl->ProxyHost = value;
}

void TWebServicesConf::SetProxyPort(const QString &value)
{
    if (value == m_proxyPort)
        return;
    m_proxyPort = value;
    if (TDFeSSL *ssl = m_conf->SSL())
        ssl->ProxyPort = value;
}

void TWebServicesConf::SetProxyUser(const QString &value)
{
    if (value == m_proxyUser)
        return;
    m_proxyUser = value;
    if (TDFeSSL *ssl = m_conf->SSL())
        ssl->ProxyUser = value;
}

void TWebServicesConf::SetProxyPass(const QByteArray &value)
{
    // Definir() makes the comparison, since the password is stored scrambled; the facade receives
    // the plain value.
    if (!m_proxyPass.Definir(value))
        return;
    if (TDFeSSL *ssl = m_conf->SSL())
        ssl->SetProxyPass(value);
}

void TWebServicesConf::SetTimeOut(int value)
{
    if (value == m_timeOut)
        return;
    m_timeOut = value;
    if (TDFeSSL *ssl = m_conf->SSL())
        ssl->TimeOut = value;
}

void TWebServicesConf::SetTimeOutPorThread(bool value)
{
    if (value == m_timeOutPorThread)
        return;
    m_timeOutPorThread = value;
    if (TDFeSSL *ssl = m_conf->SSL())
        ssl->TimeOutPorThread = value;
}

void TWebServicesConf::SetSSLType(TSSLType value)
{
    if (value == m_sslType)
        return;
    m_sslType = value;
    if (TDFeSSL *ssl = m_conf->SSL())
        ssl->SSLType = value;
}

QByteArray TWebServicesConf::LerParamsIniServicos() const
{
    // Each failure, from a missing file to one that cannot be opened, gives empty bytes, and
    // LerParams() then turns to the built-in table.
    const QString arquivo = m_conf->Arquivos().IniServicos().trimmed();
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile())
        return {};
    QFile f(arquivo);
    // The table is a few hundred kilobytes; anything far larger is not one.
    if (!f.open(QIODevice::ReadOnly) || f.size() > 16 * 1024 * 1024)
        return {};
    return f.readAll();
}

QByteArray TWebServicesConf::LerParamsInterno() const
{
    QFile f(QStringLiteral(":/") + ResourceName.toUpper());
    // There is no source after this one, so a missing resource is an error and not an empty
    // result.
    if (!f.open(QIODevice::ReadOnly))
        throw RIREdEZiRuzoradir(QStringLiteral("Recurso não encontrado: ") + ResourceName.toUpper());
    return f.readAll();
}

void TWebServicesConf::LerParams()
{
    QByteArray bytes = LerParamsIniServicos();
    // An existing but empty file counts as absent. Calling this directly replaces Params even when
    // they are filled.
    if (bytes.isEmpty())
        bytes = LerParamsInterno();
    Params = TDOVaIniServicos::Linhas(bytes);
}

// ---- Certificados

void TCertificadosConf::Assign(const TCertificadosConf &src)
{
    SetURLPFX(src.URLPFX());
    SetArquivoPFX(src.ArquivoPFX());
    SetDadosPFX(src.DadosPFX());
    SetNumeroSerie(src.NumeroSerie());
    // The password is restored from the source and scrambled again under this object's own key.
    SetSenha(src.Senha());
    VerificarValidade = src.VerificarValidade;
}

void TCertificadosConf::SetURLPFX(const QString &value)
{
    if (value == m_urlPFX)
        return;
    m_urlPFX = value;
    if (TDFeSSL *ssl = m_conf->SSL())
        ssl->SetURLPFX(value);
}

void TCertificadosConf::SetArquivoPFX(const QString &value)
{
    if (value == m_arquivoPFX)
        return;
    m_arquivoPFX = value;
    if (TDFeSSL *ssl = m_conf->SSL())
        ssl->SetArquivoPFX(value);
}

void TCertificadosConf::SetDadosPFX(const QByteArray &value)
{
    if (value == m_dadosPFX)
        return;
    m_dadosPFX = value;
    if (TDFeSSL *ssl = m_conf->SSL())
        ssl->SetDadosPFX(value);
}

void TCertificadosConf::SetNumeroSerie(const QString &value)
{
    // Cleaned before the comparison, so "1a 2b" and "1A2B" are the same number and the second one
    // causes no change in the facade.
    QString limpo = value;
    limpo.remove(QLatin1Char(' '));
    limpo = limpo.toUpper().trimmed();
    if (limpo == m_numeroSerie)
        return;
    m_numeroSerie = limpo;
    if (TDFeSSL *ssl = m_conf->SSL())
        ssl->SetNumeroSerie(limpo);
}

void TCertificadosConf::SetSenha(const QByteArray &value)
{
    if (!m_senha.Definir(value))
        return;
    if (TDFeSSL *ssl = m_conf->SSL())
        ssl->SetSenha(value);
}

// ---- Arquivos

void TArquivosConf::Assign(const TArquivosConf &src)
{
    // The fields are copied directly, because the getters would write default folders into the
    // source; an empty path stays empty and gets its default here on first use.
    m_pathSalvar = src.m_pathSalvar;
    m_pathSchemas = src.m_pathSchemas;
    m_iniServicos = src.m_iniServicos;
    Salvar = src.Salvar;
    AdicionarLiteral = src.AdicionarLiteral;
    SepararPorCNPJ = src.SepararPorCNPJ;
    SepararPorIE = src.SepararPorIE;
    SepararPorModelo = src.SepararPorModelo;
    // Includes an order that GetPath() has built in the source, which is then used here as if
    // given.
    OrdenacaoPath = src.OrdenacaoPath;
    SepararPorAno = src.SepararPorAno;
    m_separarPorMes = src.m_separarPorMes;
    m_separarPorDia = src.m_separarPorDia;
    DownloadDFe = src.DownloadDFe;
}

QString TArquivosConf::PathSalvar()
{
    // The default is stored, not just returned, and only when there is an owner; without one an
    // empty path stays empty.
    if (m_pathSalvar.isEmpty() && m_conf->Owner())
        m_pathSalvar = programdir::path() + QStringLiteral("Docs");
    m_pathSalvar = comBarra(m_pathSalvar.trimmed());
    return m_pathSalvar;
}

QString TArquivosConf::PathSchemas()
{
    if (m_pathSchemas.isEmpty() && m_conf->Owner())
        m_pathSchemas = programdir::path() + QStringLiteral("Schemas");
    // AchaArquivoSchema() appends file names directly, so the closing slash must stay.
    m_pathSchemas = comBarra(m_pathSchemas.trimmed());
    return m_pathSchemas;
}

QString TArquivosConf::IniServicos()
{
    // Fixed on first use: a later change of ResourceName does not alter a path already stored.
    if (m_iniServicos.isEmpty() && m_conf->Owner())
        m_iniServicos = programdir::path() + m_conf->WebServices().ResourceName + QStringLiteral(".ini");
    return m_iniServicos;
}

void TArquivosConf::SetSepararPorMes(bool value)
{
    m_separarPorMes = value;
    // A day level exists only inside a month level, as GetPath() builds it; the two setters keep
    // the pair consistent from both sides.
    if (!value)
        m_separarPorDia = false;
}

void TArquivosConf::SetSepararPorDia(bool value)
{
    m_separarPorDia = value;
    if (value)
        m_separarPorMes = true;
}

QString TArquivosConf::GetPath(const QString &base, const QString &literal, const QString &cnpj, const QString &ie,
                               const QDateTime &data, const QString &modelo)
{
    // Adds one level per entry of OrdenacaoPath to the base folder. With base "/docs", the order
    // CNPJ, date, literal, and year and month on, "12.345", May 2024 and "Down" give
    // "/docs/12345/2024/05/Down".
    QString pasta = base.trimmed().isEmpty() ? PathSalvar() : base.trimmed();
    // An order given by the caller is used as it stands; an empty one is built from the switches
    // and then kept for later calls.
    if (OrdenacaoPath.isEmpty())
    {
        if (SepararPorCNPJ)
            OrdenacaoPath << opCNPJ;
        if (SepararPorIE)
            OrdenacaoPath << opIE;
        if (SepararPorModelo)
            OrdenacaoPath << opModelo;
        if (SepararPorAno || m_separarPorMes || m_separarPorDia)
            OrdenacaoPath << opData;
        if (AdicionarLiteral)
            OrdenacaoPath << opLiteral;
    }
    // An empty part only leaves a closing slash, which the next call does not double and the final
    // semBarra() removes, so it adds no level.
    const auto juntar = [&pasta](const QString &parte) { pasta = comBarra(pasta) + parte; };
    for (TTagOrdenacaoPath parte : std::as_const(OrdenacaoPath))
    {
        switch (parte)
        {
        case opCNPJ:
        {
            QString doc = letrasEDigitosDFeConfiguracoes(cnpj);
            // Without a usable number the certificate's is taken; if that is empty too, the level
            // is left out. Letters are kept because a CNPJ may contain them.
            if (doc.isEmpty() && m_conf->SSL())
                doc = letrasEDigitosDFeConfiguracoes(m_conf->SSL()->CertCNPJ());
            if (!doc.isEmpty())
                juntar(doc);
            break;
        }
        case opModelo:
            // Only the model names a component gives: never a path of its own.
            juntar(letrasEDigitosDFeConfiguracoes(
                !modelo.isEmpty() || !m_conf->Owner() ? modelo : m_conf->Owner()->GetNomeModeloDFe()));
            break;
        case opData:
        {
            // An invalid date is replaced by the current one, so documents without a date still
            // get a dated folder.
            const QDate dia = (data.isValid() ? data : relogio::agora()).date();
            if (SepararPorAno)
                juntar(dia.toString(QStringLiteral("yyyy")));
            if (m_separarPorMes)
            {
                // Without a year level the month carries the year, "202405" instead of "05", so
                // the same month of different years stays apart.
                juntar(dia.toString(SepararPorAno ? QStringLiteral("MM") : QStringLiteral("yyyyMM")));
                if (m_separarPorDia)
                    juntar(dia.toString(QStringLiteral("dd")));
            }
            break;
        }
        case opLiteral:
            // A base that already ends in the literal does not get it twice: "/docs/Down" stays as
            // it is for "Down".
            if (!literal.isEmpty() && !semBarra(pasta).endsWith(literal))
                juntar(letrasEDigitosDFeConfiguracoes(literal));
            break;
        case opIE:
        {
            const QString d = digitosDFeConfiguracoes(ie);
            // A registration without digits, such as "ISENTO", adds no level.
            if (!d.isEmpty())
                juntar(d);
            break;
        }
        case opNenhum:
            break;
        }
    }
    return criarPasta(semBarra(pasta));
}

QString TArquivosConf::pastaDownload(const QString &nome)
{
    // The default is stored on first use, so later changes to the save folder do not move the
    // downloads.
    if (DownloadDFe.PathDownload.isEmpty())
        DownloadDFe.PathDownload = PathSalvar();
    QString base = DownloadDFe.PathDownload;
    const QString limpo = letrasEDigitosDFeConfiguracoes(nome);
    // The name is tested after cleaning, so one made only of punctuation adds no level.
    if (DownloadDFe.SepararPorNome && !limpo.isEmpty())
        base = comBarra(base) + limpo;
    return base;
}

QString TArquivosConf::GetPathDownload(const QString &nome, const QString &cnpj, const QString &ie,
                                       const QDateTime &data)
{
    // "Down" becomes a folder only when the order contains opLiteral.
    return GetPath(pastaDownload(nome), QStringLiteral("Down"), cnpj, ie, data);
}

QString TArquivosConf::GetPathDownloadEvento(TDOVaTipoEvento tipo, const QString &nome, const QString &cnpj,
                                             const QString &ie, const QDateTime &data)
{
    QString pasta = GetPath(pastaDownload(nome), QStringLiteral("Evento"), cnpj, ie, data);
    // GetPath() created only its own levels, so the folder for the event's description is created
    // separately. Cleaning removes blanks and accents from the description.
    if (AdicionarLiteral)
        pasta = criarPasta(comBarra(pasta) + letrasEDigitosDFeConfiguracoes(pcnConversao::TpEventoToDescStr(tipo)));
    return pasta;
}

// ---- RespTec

void TRespTecConf::Assign(const TRespTecConf &src)
{
    IdCSRT = src.IdCSRT;
    CSRT = src.CSRT;
}

// ---- Configuracoes

TConfiguracoes::TConfiguracoes(TDOVaDFe *owner)
    : m_owner(owner), m_geral(std::make_unique<TGeralConf>(this)),
      m_webServices(std::make_unique<TWebServicesConf>(this)),
      m_certificados(std::make_unique<TCertificadosConf>(this)), m_arquivos(std::make_unique<TArquivosConf>(this)),
      m_respTec(std::make_unique<TRespTecConf>(this))
{
}

TConfiguracoes::~TConfiguracoes() = default;

TDFeSSL *TConfiguracoes::SSL() const
{
    // Null for a configuration without an owner, so each caller must test the result.
    return m_owner ? &m_owner->SSL() : nullptr;
}

void TConfiguracoes::Assign(const TConfiguracoes &src)
{
    // The owner is not copied: the setters called by these groups inform this object's facade, not
    // the source's.
    Geral().Assign(src.Geral());
    WebServices().Assign(src.WebServices());
    Certificados().Assign(src.Certificados());
    Arquivos().Assign(src.Arquivos());
    RespTec().Assign(src.RespTec());
}
