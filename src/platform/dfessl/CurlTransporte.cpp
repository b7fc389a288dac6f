/*
 * Holds the libcurl pieces the HTTPS clients share. iniciar comes before the first handle;
 * opcoesSeguras then prepares a handle so that receber gathers the answer in a Recepcao, and
 * mensagem words the failure if the transfer ends in one. The Recepcao and the error buffer belong
 * to the caller and must live until the transfer is over.
 */
#include "platform/dfessl/CurlTransporte.h"

#include <mutex>

namespace curltransporte
{
void iniciar()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t receber(char *dados, size_t tam, size_t n, void *recepcao)
{
    auto *r = static_cast<Recepcao *>(recepcao);
    const size_t total = tam * n;
    // Returning fewer bytes than were handed over makes libcurl stop. With limite 10 and 8 bytes
    // held, a block of 2 is taken and a block of 3 is refused whole. The default limite of 0
    // refuses any content, so the caller must set it.
    if (r->corpo.size() + qsizetype(total) > r->limite)
        return 0; // aborts the transfer
    r->corpo.append(dados, qsizetype(total));
    return total;
}

void opcoesSeguras(CURL *curl, const QByteArray &url, const QByteArray &ca, long tempoMs, long versaoTls,
                   Recepcao *recepcao, char *erro)
{
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, receber);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, recepcao);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, versaoTls);
    // An empty path is not passed on, so libcurl keeps its default authorities.
    if (!ca.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, tempoMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, tempoMs);
}

QString mensagem(CURLcode codigo, const char *detalhe)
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
    // This is how receber's refusal at the limit comes back.
    case CURLE_WRITE_ERROR:
        texto = QStringLiteral("Resposta do servidor grande demais.");
        break;
    case CURLE_OPERATION_TIMEDOUT:
        texto = QStringLiteral("O servidor não respondeu no tempo limite.");
        break;
    default:
        texto = QStringLiteral("Erro de comunicação com o servidor.");
        break;
    }
    // The buffer stays empty when libcurl has no detail; its general text for the code is used
    // then. A timeout ends in " (28)".
    const QString causa = QString::fromUtf8(detalhe && *detalhe ? detalhe : curl_easy_strerror(codigo));
    return texto + QStringLiteral("\r\n") + causa + QStringLiteral(" (") + QString::number(int(codigo)) +
           QLatin1Char(')');
}

QString enderecoRecusado(const QString &url)
{
    return QStringLiteral("Endereço do serviço recusado (só HTTPS é aceito): ") + url;
}
} // namespace curltransporte
