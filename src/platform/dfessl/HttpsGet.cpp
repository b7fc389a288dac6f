#include "platform/dfessl/HttpsGet.h"

#include "platform/dfessl/CurlTransporte.h"

#include <QUrl>
#include <mutex>

namespace https
{
namespace
{
std::mutex travaCa;
QString caGlobal;

[[noreturn]] void falha(const QString &texto)
{
    throw FalhaTransporte(texto.toStdString());
}
} // namespace

void defineCaPadrao(const QString &arquivo)
{
    std::lock_guard<std::mutex> lock(travaCa);
    caGlobal = arquivo;
}

QString caPadrao()
{
    std::lock_guard<std::mutex> lock(travaCa);
    return caGlobal;
}

QByteArray get(const Pedido &pedido)
{
    const QUrl url(pedido.url.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 ||
        url.host().isEmpty())
        falha(curltransporte::enderecoRecusado(pedido.url));
    curltransporte::iniciar();
    CURL *curl = curl_easy_init();
    if (!curl)
        falha(QStringLiteral("Erro de comunicação com o servidor."));

    curl_slist *cabecalhos = nullptr; // libcurl keeps copies of the lines
    for (const auto &[nome, valor] : pedido.cabecalhos)
    {
        // A line break would smuggle another header in.
        if (nome.contains('\n') || nome.contains('\r') || valor.contains('\n') || valor.contains('\r'))
            continue;
        cabecalhos = curl_slist_append(cabecalhos, QByteArray(nome + ": " + valor).constData());
    }
    const QByteArray urlBytes = url.toEncoded();
    const QString caNome = pedido.caArquivo.isEmpty() ? caPadrao() : pedido.caArquivo;
    const QByteArray ca = caNome.toLocal8Bit();
    const long tempo = pedido.tempoMs > 0 ? long(pedido.tempoMs) : 5000L;
    curltransporte::Recepcao resposta{.limite = pedido.limiteBytes};
    char erro[CURL_ERROR_SIZE] = {};

    curltransporte::opcoesSeguras(curl, urlBytes, ca, tempo, CURL_SSLVERSION_TLSv1_2, &resposta, erro);
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, cabecalhos);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(pedido.limiteBytes));

    const CURLcode codigo = curl_easy_perform(curl);
    long http = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &http);
    curl_easy_cleanup(curl);
    curl_slist_free_all(cabecalhos);

    if (codigo == CURLE_FILESIZE_EXCEEDED)
        falha(curltransporte::mensagem(CURLE_WRITE_ERROR, erro));
    if (codigo != CURLE_OK)
        falha(curltransporte::mensagem(codigo, erro));
    if (http < 200 || http > 299)
        falha(QStringLiteral("Erro HTTP: ") + QString::number(http));
    return resposta.corpo;
}
} // namespace https
