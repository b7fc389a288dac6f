/*
 * Sends a SOAP envelope by HTTPS POST and answers the body as text. Enviar checks the address and
 * loads the certificate before it creates the libcurl handle, so those refusals have nothing to
 * release. It then sets the shared options, the headers, the client certificate and the proxy,
 * runs the transfer, and frees the handle before it judges the result. The HTTP status and the
 * internal code stay in the object, where a caller can read them after an exception.
 */
#include "platform/dfessl/DFeSSL.h"
#include "platform/dfessl/CurlTransporte.h"
#include "platform/dfessl/DFeSSLCertificado.h"

#include <QUrl>
#include <openssl/ssl.h>

namespace
{
constexpr qsizetype kMaxResposta = 64 * 1024 * 1024;
constexpr int kCodigoTimeOut = 10060;

// The client certificate goes straight from memory into the TLS context: no file, no password handed on.
CURLcode contextoTls(CURL *, void *sslCtx, void *dados)
{
    auto *cert = static_cast<TDFeSSL::Certificado *>(dados);
    auto *ctx = static_cast<SSL_CTX *>(sslCtx);
    // The certificate goes in before the key, which OpenSSL checks against it. The context takes
    // its own references, so m_cert still owns its objects.
    if (SSL_CTX_use_certificate(ctx, cert->cert) != 1 || SSL_CTX_use_PrivateKey(ctx, cert->chave) != 1)
        return CURLE_SSL_CERTPROBLEM;
    // The intermediate certificates go along so that the server can build the path to an authority
    // it knows; a PFX without a chain leaves cadeia null.
    for (int i = 0; cert->cadeia && i < sk_X509_num(cert->cadeia); ++i)
        SSL_CTX_add1_chain_cert(ctx, sk_X509_value(cert->cadeia, i));
    return CURLE_OK;
}

long versaoTls(TSSLType tipo)
{
    // Below TLS 1.2 is never offered, whatever the stored setting says.
    return tipo == LT_TLSv1_3 ? CURL_SSLVERSION_TLSv1_3 : CURL_SSLVERSION_TLSv1_2;
}
} // namespace

QString TDFeSSL::Enviar(QString &ConteudoXML, const QString &URL, const QString &SoapAction, const QString &MimeType,
                        const QString &AuthorizationHeader, bool ValidateReturnCode)
{
    // Cleared first, so a refusal below does not leave the codes of the previous call.
    m_httpResultCode = 0;
    m_internalErrorCode = 0;
    const QUrl url(URL.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 ||
        url.host().isEmpty())
        throw EDFeSSLException(curltransporte::enderecoRecusado(URL));
    if (UseCertificateHTTP)
        CarregarCertificadoSeNecessario();
    curltransporte::iniciar();

    CURL *curl = curl_easy_init();
    if (!curl)
        throw EDFeSSLException(QStringLiteral("Erro de comunicação com o servidor."));
    const QByteArray urlBytes = url.toEncoded();
    const QByteArray corpo = ConteudoXML.toUtf8();
    QByteArray tipo = (MimeType.isEmpty() ? QStringLiteral("application/soap+xml; charset=utf-8") : MimeType).toUtf8();
    // The action travels as a parameter of the content type: application/soap+xml; charset=utf-8;
    // action="...".
    if (!SoapAction.isEmpty())
        tipo += "; action=\"" + SoapAction.toUtf8() + '"';
    curl_slist *cabecalhos = curl_slist_append(nullptr, ("Content-Type: " + tipo).constData());
    QByteArray autorizacao;
    if (!AuthorizationHeader.isEmpty())
    {
        autorizacao = "Authorization: " + AuthorizationHeader.toUtf8();
        cabecalhos = curl_slist_append(cabecalhos, autorizacao.constData());
    }
    // A header with no value removes the one libcurl would add; it would otherwise ask for
    // "100-continue" on larger bodies and wait for the answer.
    cabecalhos = curl_slist_append(cabecalhos, "Expect:");

    curltransporte::Recepcao resposta{.limite = kMaxResposta};
    char erro[CURL_ERROR_SIZE] = {};
    const QByteArray ca = CaBundle.toLocal8Bit();
    // Zero would mean no limit to libcurl, so zero and negative values fall back to 5 seconds.
    const long tempo = TimeOut > 0 ? long(TimeOut) : 5000L;
    curltransporte::opcoesSeguras(curl, urlBytes, ca, tempo, versaoTls(SSLType), &resposta, erro);
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // libcurl does not copy the body, so corpo must live until the transfer ends; the size is
    // given in bytes of UTF-8, not characters.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, corpo.constData());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(corpo.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, cabecalhos);
    if (UseCertificateHTTP && m_cert)
    {
        // The callback runs while the TLS context is being made, inside curl_easy_perform, so
        // m_cert must stay loaded until then.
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
    // Read before the cleanup, which ends the handle. It stays 0 when no answer arrived.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &http);
    curl_easy_cleanup(curl);
    curl_slist_free_all(cabecalhos);
    if (!proxySenha.isEmpty())
        OPENSSL_cleanse(proxySenha.data(), size_t(proxySenha.size()));
    m_httpResultCode = int(http);

    // Tested apart from the other failures because it has its own exception type and code.
    if (codigo == CURLE_OPERATION_TIMEDOUT)
    {
        m_internalErrorCode = kCodigoTimeOut;
        throw EDFeSSLTimeOut(QStringLiteral("Connection Time Out"));
    }
    if (codigo != CURLE_OK)
    {
        m_internalErrorCode = int(codigo);
        throw EDFeSSLException(curltransporte::mensagem(codigo, erro));
    }
    const QString texto = QString::fromUtf8(resposta.corpo);
    // With ValidateReturnCode false, the body of an error status is answered like any other, and
    // the caller must look at HTTPResultCode. The message carries at most 2000 characters of the
    // body.
    if (ValidateReturnCode && (http < 200 || http > 299))
        throw EDFeSSLException(QStringLiteral("Erro HTTP: ") + QString::number(http) + QStringLiteral("\r\n") +
                               texto.left(2000));
    return texto;
}
