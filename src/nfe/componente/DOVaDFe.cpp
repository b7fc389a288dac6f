/*
 * Finds service addresses and schema files for a fiscal-document component, saves its files and
 * applies its error rule. A lookup loads the endpoint table on first use, searches a section for
 * the best version, follows "Usar" to other sections and finally lets the schema folder settle the
 * version. Table and schema list are cached in the object; installing a configuration empties the
 * table and copies the connection settings into the SSL facade. Failures while saving go through
 * the log handler, which may take them over; lookup failures are thrown directly.
 */
#include "nfe/componente/DOVaDFe.h"

#include "nfe/DOVaException.h"
#include "nfe/componente/DOVaXmlDeclaracao.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QtMath>

namespace
{
// Versions compare in hundredths: "3.10" and 3.1 are the same version.
int centesimos(double versao)
{
    // Rounding matters because 3.10 has no exact binary form; both 3.1 and 3.10 give 310, so
    // versions can be compared as integers.
    return qRound(versao * 100.0);
}

QString aspas(const QString &s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}
} // namespace

TDOVaDFe::TDOVaDFe()
{
    SetConfiguracoes(std::make_unique<TConfiguracoes>(this));
}

TDOVaDFe::~TDOVaDFe() = default;

void TDOVaDFe::SetConfiguracoes(std::unique_ptr<TConfiguracoes> conf)
{
    // The old configuration is destroyed here, so references obtained from Configuracoes() before
    // this call are no longer valid.
    m_configuracoes = std::move(conf);
    const TConfiguracoes &c = *m_configuracoes;
    m_ssl.SetURLPFX(c.Certificados().URLPFX());
    m_ssl.SetArquivoPFX(c.Certificados().ArquivoPFX());
    m_ssl.SetDadosPFX(c.Certificados().DadosPFX());
    // During this class's constructor the virtual call reaches the version below, which is empty.
    // A derived class that calls SetConfiguracoes() from its own constructor gets its own
    // namespace.
    m_ssl.NameSpaceURI = GetNameSpaceURI();
    m_ssl.SetNumeroSerie(c.Certificados().NumeroSerie());
    m_ssl.SetSenha(c.Certificados().Senha());
    m_ssl.ProxyHost = c.WebServices().ProxyHost();
    m_ssl.SetProxyPass(c.WebServices().ProxyPass());
    m_ssl.ProxyPort = c.WebServices().ProxyPort();
    m_ssl.ProxyUser = c.WebServices().ProxyUser();
    m_ssl.TimeOut = c.WebServices().TimeOut();
    m_ssl.TimeOutPorThread = c.WebServices().TimeOutPorThread();
    m_ssl.SSLType = c.WebServices().SSLType();
    m_ssl.SSLCryptLib = c.Geral().SSLCryptLib();
    m_ssl.SSLHttpLib = c.Geral().SSLHttpLib();
    m_ssl.SSLXmlSignLib = c.Geral().SSLXmlSignLib();
    // The table came from the former configuration's Params; clearing the flag makes the next
    // lookup load it again.
    m_tabelaLida = false;
    m_tabela.Limpar();
}

QString TDOVaDFe::NomeServicoToNomeSchema(const QString &) const
{
    return {};
}

QString TDOVaDFe::GetNomeModeloDFe() const
{
    return {};
}

QString TDOVaDFe::GetNameSpaceURI() const
{
    return {};
}

void TDOVaDFe::LerParamsIni(bool apenasSeNaoLido)
{
    if (apenasSeNaoLido && m_tabelaLida)
        return;
    TWebServicesConf &ws = Configuracoes().WebServices();
    // Params that are already filled win over the file and the built-in table, even on a forced
    // reload. To read the file again, empty Params first and then call with false.
    if (ws.Params.isEmpty())
        ws.LerParams();
    m_tabela.Carregar(ws.Params);
    m_tabelaLida = true;
}

QString TDOVaDFe::LerServicoChaveDeParams(const QString &secao, const QString &servico, double &versao)
{
    LerParamsIni(true);
    // An unknown section leaves versao as it was, whereas a known section without a fitting key
    // sets it to 0.
    if (!m_tabela.SecaoExiste(secao))
        return {};
    // The underscore closes the service name, so a longer service name with the same beginning
    // does not match.
    const QString base = servico.toUpper() + QLatin1Char('_');
    const int pedida = centesimos(versao);
    QString chave = base + VersaoSchemaDoubleToString(versao);
    int achada = pedida;
    if (m_tabela.Valor(secao, chave).isEmpty())
    {
        // Without an exact key, the highest version not above the one asked wins. Asked for 4.00
        // with keys for 2.00, 3.10 and 5.00, the scan goes 0, 200, 310 and skips 500. A suffix
        // that is not a number counts as 0 and is never taken.
        achada = 0;
        chave.clear();
        for (const QString &k : m_tabela.Chaves(secao))
        {
            const QString maiuscula = k.toUpper();
            if (!maiuscula.startsWith(base))
                continue;
            const int v = centesimos(VersaoSchemaStringToDouble(maiuscula.mid(base.size())));
            if (v > achada && v <= pedida)
            {
                achada = v;
                chave = k;
            }
        }
    }
    versao = achada / 100.0;
    // With no versioned key, the bare service name is the last resort and versao is already 0.
    return m_tabela.Valor(secao, achada > 0 ? chave : servico);
}

QString TDOVaDFe::LerDeParams(const QString &secao, const QString &servico, double &versao)
{
    return LerServicoChaveDeParams(secao, servico, versao);
}

void TDOVaDFe::LerServicoDeParams(const QString &modelo, const QString &uf, TDOVaTipoAmbiente ambiente,
                                  const QString &servico, double &versao, QString &url, QString &servicoNs,
                                  QString &soapAction)
{
    if (modelo.isEmpty())
        throw RIREdEZiRuzoradir(QStringLiteral("ModeloDFe não pode ser vazio"));
    if (uf.isEmpty())
        throw RIREdEZiRuzoradir(QStringLiteral("UF não pode ser vazia"));
    const QString recurso = aspas(Configuracoes().WebServices().ResourceName);
    // Model, state and environment make the section name, such as "X_SP_P"; any environment other
    // than taProducao gives "H".
    QString secao = modelo + QLatin1Char('_') + uf + QLatin1Char('_') +
                    (ambiente == taProducao ? QLatin1Char('P') : QLatin1Char('H'));
    const double pedida = versao;
    double achada = versao;

    const auto buscar = [&]()
    {
        // Each section starts again from the version asked, because a miss in the section before
        // may have set achada to 0.
        achada = pedida;
        url = LerServicoChaveDeParams(secao, servico, achada);
        // The WSDL and SoapAction entries name further sections. Their lookups work on the copy v,
        // so the version found there does not replace the one found for the address.
        double v = achada;
        const QString secaoWsdl = m_tabela.Valor(secao, QStringLiteral("WSDL"));
        servicoNs = secaoWsdl.isEmpty() ? QString() : LerDeParams(secaoWsdl, servico, v);
        v = achada;
        const QString secaoSoap = m_tabela.Valor(secao, QStringLiteral("SoapAction"));
        soapAction = secaoSoap.isEmpty() ? QString() : LerDeParams(secaoSoap, servico, v);
    };
    buscar();

    QStringList visitadas;
    while (url.isEmpty())
    {
        // Each round adds a section not yet visited, so the loop ends: a chain A, B, A throws on
        // the second A. Case is ignored in the comparison.
        if (visitadas.contains(secao, Qt::CaseInsensitive))
            throw RIREdEZiRuzoradir(QStringLiteral("Redirecionamento circular detectado: Sessão ") + aspas(secao) +
                                    QStringLiteral(" no arquivo ") + recurso);
        visitadas << secao;
        if (!m_tabela.SecaoExiste(secao))
            throw RIREdEZiRuzoradir(QStringLiteral("Sessão ") + aspas(secao) +
                                    QStringLiteral(", não encontrada no arquivo ") + recurso);
        const QString usar = m_tabela.Valor(secao, QStringLiteral("Usar"));
        if (usar.isEmpty())
            throw RIREdEZiRuzoradir(QStringLiteral("URL para o serviço ") + aspas(servico) +
                                    QStringLiteral(" não encontrada na sessão ") + aspas(secao) +
                                    QStringLiteral(" no arquivo ") + recurso);
        // The search moves to the section named by "Usar" and repeats all three lookups there, so
        // the namespace and action also come from the section that gave the address.
        secao = usar;
        buscar();
    }

    const QString schema = NomeServicoToNomeSchema(servico);
    if (!schema.isEmpty())
    {
        // The schema search starts from the version asked, not from the one of the address. If the
        // address is listed for 3.10 and the folder has a 4.00 schema, a request for 4.00 ends
        // with 4.00. Without a schema file the address's version stays.
        double v = pedida;
        if (!AchaArquivoSchema(schema, v).isEmpty())
            achada = v;
    }
    // When neither the table nor the folder gave a version, the caller keeps the one it passed in.
    if (centesimos(achada) > 0)
        versao = achada;
}

QString TDOVaDFe::LerServicoDeParams(const QString &modelo, const QString &uf, TDOVaTipoAmbiente ambiente,
                                     const QString &servico, double &versao)
{
    QString url, ns, acao;
    LerServicoDeParams(modelo, uf, ambiente, servico, versao, url, ns, acao);
    return url;
}

QString TDOVaDFe::LerURLDeParams(const QString &modelo, const QString &uf, TDOVaTipoAmbiente ambiente,
                                 const QString &servico, double versao)
{
    // versao is a copy here, so the version settled on is not reported; LerVersaoDeParams()
    // returns it instead.
    return LerServicoDeParams(modelo, uf, ambiente, servico, versao);
}

double TDOVaDFe::LerVersaoDeParams(const QString &modelo, const QString &uf, TDOVaTipoAmbiente ambiente,
                                   const QString &servico, double versao)
{
    LerServicoDeParams(modelo, uf, ambiente, servico, versao);
    return versao;
}

QString TDOVaDFe::AchaArquivoSchema(const QString &nome, double &versao)
{
    if (nome.isEmpty())
        return {};
    const QString pasta = Configuracoes().Arquivos().PathSchemas();
    // The file list is read once per folder. A file added later is not seen until the folder
    // setting changes.
    if (!m_schemasLidos || pasta != m_pastaSchemas)
    {
        m_schemas.clear();
        m_pastaSchemas = pasta;
        m_schemasLidos = false;
    }
    if (m_schemas.isEmpty())
    {
        const QDir dir(pasta);
        for (const QString &arquivo : dir.entryList(QDir::Files | QDir::Readable))
            if (arquivo.endsWith(QLatin1String(".xsd"), Qt::CaseInsensitive))
                m_schemas << arquivo;
        // The flag is set only after this test, so an empty folder is read again on the next call.
        if (m_schemas.isEmpty())
            throw RIREdEZiRuzoradir(QStringLiteral("Nenhum arquivo de Schema encontrado na pasta: \r\n") + pasta);
        m_schemas.sort(Qt::CaseInsensitive);
        m_schemasLidos = true;
    }

    QString resultado;
    int maisProxima = 0;
    const int pedida = centesimos(versao);
    // Version 3.1 of "abc" gives "abc_v3.10.xsd"; version 0 gives plain "abc.xsd", and then no
    // lower version is searched.
    const QString exato = pedida > 0
                              ? nome + m_separadorVersao + VersaoSchemaDoubleToString(versao) + QStringLiteral(".xsd")
                              : nome + QStringLiteral(".xsd");
    for (const QString &arquivo : std::as_const(m_schemas))
        if (arquivo.compare(exato, Qt::CaseInsensitive) == 0)
        {
            resultado = arquivo;
            maisProxima = pedida;
        }
    if (resultado.isEmpty() && pedida > 0)
    {
        // The separator belongs to the prefix, so "abc_v" does not pick up the files of "abcRet".
        const QString prefixo = nome + m_separadorVersao;
        for (const QString &arquivo : std::as_const(m_schemas))
        {
            if (!arquivo.startsWith(prefixo))
                continue;
            const int v = centesimos(ExtrairVersaoNomeArquivoSchema(arquivo));
            // With files for 2.00 and 3.10 and 4.00 asked, 200 and then 310 are taken, giving
            // versao 3.1.
            if (v > 0 && v > maisProxima && v <= pedida)
            {
                maisProxima = v;
                resultado = arquivo;
            }
        }
    }
    // If nothing fits, versao becomes 0 along with the empty result, so callers that still need
    // the old value must pass a copy.
    versao = maisProxima / 100.0;
    // Plain joining works because PathSchemas() ends a non-empty folder with a slash.
    return resultado.isEmpty() ? QString() : pasta + resultado;
}

double TDOVaDFe::ExtrairVersaoNomeArquivoSchema(const QString &arquivo) const
{
    // "abc_v4.00.xsd" gives 4.0. A name without the separator, or with text that is not a number
    // after it, gives 0, which the search ignores.
    const qsizetype ini = arquivo.indexOf(m_separadorVersao);
    if (ini < 0)
        return 0;
    const qsizetype inicio = ini + m_separadorVersao.size();
    const qsizetype fim = arquivo.indexOf(QLatin1String(".xsd"), inicio, Qt::CaseInsensitive);
    return VersaoSchemaStringToDouble(arquivo.mid(inicio, fim < 0 ? -1 : fim - inicio));
}

QString TDOVaDFe::VersaoSchemaDoubleToString(double versao) const
{
    // 3.1 becomes "3.10", the form used in table keys and file names; zero or less becomes an
    // empty string.
    return centesimos(versao) > 0 ? QString::number(centesimos(versao) / 100.0, 'f', 2) : QString();
}

double TDOVaDFe::VersaoSchemaStringToDouble(const QString &texto) const
{
    bool ok = false;
    const double v = texto.toDouble(&ok);
    return ok ? v : 0;
}


bool TDOVaDFe::Gravar(const QString &NomeArquivo, QString ConteudoXML, const QString &aPath, bool ConteudoEhUTF8)
{
    const QFileInfo info(NomeArquivo);
    // Thrown outside the try block, so this error reaches the caller without being offered to the
    // log handler.
    if (info.fileName().isEmpty())
        throw RIREdEZiRuzoradir(QStringLiteral("Nome de arquivo não informado"));
    try
    {
        // A folder inside the name comes first, then aPath, then the configured folder.
        QString pasta = NomeArquivo.contains(QLatin1Char('/')) ? info.path() : QString();
        if (pasta.isEmpty())
            pasta = aPath;
        if (pasta.isEmpty())
            pasta = Configuracoes().Arquivos().PathSalvar();
        if (!pasta.endsWith(QLatin1Char('/')))
            pasta += QLatin1Char('/');

        ConteudoXML.remove(QStringLiteral("<-><->"));
        // A text that does not declare UTF-8 loses whatever declaration it had, so the file never carries two.
        if (!dovadeclaracao::declaraUTF8(ConteudoXML))
            ConteudoXML = dovadeclaracao::UTF8 + dovadeclaracao::semDeclaracao(ConteudoXML);
        Q_UNUSED(ConteudoEhUTF8);

        if (!QDir().mkpath(pasta))
            throw RIREdEZiRuzoradir(QStringLiteral("Não foi possível criar a pasta ") + pasta);
        QSaveFile arquivo(pasta + info.fileName());
        if (!arquivo.open(QIODevice::WriteOnly))
            throw RIREdEZiRuzoradir(arquivo.errorString());
        arquivo.write(ConteudoXML.toUtf8());
        // commit() puts the new file in place and also reports earlier write errors; until it
        // succeeds, an existing file keeps its old content.
        if (!arquivo.commit())
            throw RIREdEZiRuzoradir(arquivo.errorString());
        return true;
    }
    catch (const RIREdEZiRuzoradir &e)
    {
        // These errors already carry their own text, so they are logged and rethrown unchanged,
        // without the "Erro ao salvar." prefix.
        bool tratado = false;
        FazerLog(QStringLiteral("ERRO: ") + e.Message(), tratado);
        if (!tratado)
            throw;
        return false;
    }
    catch (const std::exception &e)
    {
        // Returns only when the log handler took the error; otherwise it throws and the next line
        // is not reached.
        GerarException(QStringLiteral("Erro ao salvar."), &e);
        return false;
    }
}

void TDOVaDFe::FazerLog(const QString &Msg, bool &Tratado)
{
    // Reset first, so without a handler, or with an empty message, the error counts as not taken.
    Tratado = false;
    if (!Msg.isEmpty() && OnGerarLog)
        OnGerarLog(Msg, Tratado);
}

void TDOVaDFe::GerarException(const QString &Msg, const std::exception *E)
{
    QString texto = Msg;
    if (E)
    {
        // EDOVaException carries its text as a QString; for other exceptions what() is read as
        // UTF-8. The detail goes on a second line below Msg.
        const auto *dova = dynamic_cast<const EDOVaException *>(E);
        const QString msgE = dova ? dova->Message() : QString::fromUtf8(E->what());
        texto = Msg.isEmpty() ? msgE : Msg + QStringLiteral("\r\n") + msgE;
    }
    bool tratado = false;
    FazerLog(QStringLiteral("ERRO: ") + texto, tratado);
    if (!tratado)
        throw RIREdEZiRuzoradir(texto);
}
