#include "platform/dfessl/DFeSSL.h"
#include "platform/dfessl/DFeSSLCertificado.h"

#include <QUrl>
#include <curl/curl.h>
#include <mutex>
#include <openssl/ssl.h>

namespace
{
constexpr qsizetype kMaxResposta = 64 * 1024 * 1024;
constexpr int kCodigoTimeOut = 10060;

void iniciarCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t receber(char *dados, size_t tam, size_t n, void *destino)
{
    auto *resposta = static_cast<QByteArray *>(destino);
    const size_t total = tam * n;
    if (resposta->size() + qsizetype(total) > kMaxResposta)
        return 0; // aborts the transfer
    resposta->append(dados, qsizetype(total));
    return total;
}

// The client certificate goes straight from memory into the TLS context: no file, no password handed on.
CURLcode contextoTls(CURL *, void *sslCtx, void *dados)
{
    auto *cert = static_cast<TDFeSSL::Certificado *>(dados);
    auto *ctx = static_cast<SSL_CTX *>(sslCtx);
    if (SSL_CTX_use_certificate(ctx, cert->cert) != 1 || SSL_CTX_use_PrivateKey(ctx, cert->chave) != 1)
        return CURLE_SSL_CERTPROBLEM;
    for (int i = 0; cert->cadeia && i < sk_X509_num(cert->cadeia); ++i)
        SSL_CTX_add1_chain_cert(ctx, sk_X509_value(cert->cadeia, i));
    return CURLE_OK;
}

long versaoTls(TSSLType tipo)
{
    // Below TLS 1.2 is never offered, whatever the stored setting says.
    return tipo == LT_TLSv1_3 ? CURL_SSLVERSION_TLSv1_3 : CURL_SSLVERSION_TLSv1_2;
}

QString mensagemTransporte(CURLcode codigo, const char *detalhe)
{
    QString texto;
    switch (codigo)
    {
    case CURLE_PEER_FAILED_VERIFICATION:
        texto = QStringLiteral("Certificado do servidor não reconhecido.");
        break;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
        texto = QStringLiteral("Falha na conexão segura com o servidor.");
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        texto = QStringLiteral("Servidor não encontrado.");
        break;
    case CURLE_COULDNT_CONNECT:
        texto = QStringLiteral("Não foi possível conectar ao servidor.");
        break;
    case CURLE_SSL_CERTPROBLEM:
        texto = QStringLiteral("Erro ao usar o certificado do cliente.");
        break;
    case CURLE_WRITE_ERROR:
        texto = QStringLiteral("Resposta do servidor grande demais.");
        break;
    default:
        texto = QStringLiteral("Erro de comunicação com o servidor.");
        break;
    }
    const QString causa = QString::fromUtf8(detalhe && *detalhe ? detalhe : curl_easy_strerror(codigo));
    return texto + QStringLiteral("\r\n") + causa + QStringLiteral(" (") + QString::number(int(codigo)) +
           QLatin1Char(')');
}
} // namespace

QString TDFeSSL::Enviar(QString &ConteudoXML, const QString &URL, const QString &SoapAction, const QString &MimeType,
                        const QString &AuthorizationHeader, bool ValidateReturnCode)
{
    m_httpResultCode = 0;
    m_internalErrorCode = 0;
    const QUrl url(URL.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 ||
        url.host().isEmpty())
        throw EDFeSSLException(QStringLiteral("Endereço do serviço recusado (só HTTPS é aceito): ") + URL);
    if (UseCertificateHTTP)
        CarregarCertificadoSeNecessario();
    iniciarCurl();

    CURL *curl = curl_easy_init();
    if (!curl)
        throw EDFeSSLException(QStringLiteral("Erro de comunicação com o servidor."));
    const QByteArray urlBytes = url.toEncoded();
    const QByteArray corpo = ConteudoXML.toUtf8();
    QByteArray tipo = (MimeType.isEmpty() ? QStringLiteral("application/soap+xml; charset=utf-8") : MimeType).toUtf8();
    if (!SoapAction.isEmpty())
        tipo += "; action=\"" + SoapAction.toUtf8() + '"';
    curl_slist *cabecalhos = curl_slist_append(nullptr, ("Content-Type: " + tipo).constData());
    QByteArray autorizacao;
    if (!AuthorizationHeader.isEmpty())
    {
        autorizacao = "Authorization: " + AuthorizationHeader.toUtf8();
        cabecalhos = curl_slist_append(cabecalhos, autorizacao.constData());
    }
    cabecalhos = curl_slist_append(cabecalhos, "Expect:");

    QByteArray resposta;
    char erro[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, corpo.constData());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(corpo.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, cabecalhos);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, receber);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &resposta);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, versaoTls(SSLType));
    const QByteArray ca = CaBundle.toLocal8Bit();
    if (!ca.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, ca.constData());
    const long tempo = TimeOut > 0 ? long(TimeOut) : 5000L;
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, tempo);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, tempo);
    if (UseCertificateHTTP && m_cert)
    {
        curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, contextoTls);
        curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, m_cert.get());
    }
    const QByteArray proxy =
        ProxyHost.trimmed().isEmpty()
            ? QByteArray()
            : (ProxyHost.trimmed() +
               (ProxyPort.trimmed().isEmpty() ? QString() : QLatin1Char(':') + ProxyPort.trimmed()))
                  .toUtf8();
    const QByteArray proxyUser = ProxyUser.toUtf8();
    QByteArray proxySenha = proxyPass();
    if (!proxy.isEmpty())
    {
        curl_easy_setopt(curl, CURLOPT_PROXY, proxy.constData());
        if (!proxyUser.isEmpty())
        {
            curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, proxyUser.constData());
            curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, proxySenha.constData());
        }
    }

    const CURLcode codigo = curl_easy_perform(curl);
    long http = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &http);
    curl_easy_cleanup(curl);
    curl_slist_free_all(cabecalhos);
    if (!proxySenha.isEmpty())
        OPENSSL_cleanse(proxySenha.data(), size_t(proxySenha.size()));
    m_httpResultCode = int(http);

    if (codigo == CURLE_OPERATION_TIMEDOUT)
    {
        m_internalErrorCode = kCodigoTimeOut;
        throw EDFeSSLTimeOut(QStringLiteral("Connection Time Out"));
    }
    if (codigo != CURLE_OK)
    {
        m_internalErrorCode = int(codigo);
        throw EDFeSSLException(mensagemTransporte(codigo, erro));
    }
    const QString texto = QString::fromUtf8(resposta);
    if (ValidateReturnCode && (http < 200 || http > 299))
        throw EDFeSSLException(QStringLiteral("Erro HTTP: ") + QString::number(http) + QStringLiteral("\r\n") +
                               texto.left(2000));
    return texto;
}
