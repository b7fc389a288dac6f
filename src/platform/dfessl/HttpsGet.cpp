/*
 * Performs HTTPS GET requests with libcurl, delivering the answer in memory or in a file. Both
 * public calls go through executa, which checks the address, applies the common options, lets the
 * caller's function adjust them and turns any failure into FalhaTransporte. The file variant swaps
 * in its own write callback and time limits. The default authority file is the state shared
 * between requests, guarded by a mutex and read anew for each request that names none.
 */
#include "platform/dfessl/HttpsGet.h"

#include "platform/dfessl/CurlTransporte.h"

#include <QSaveFile>
#include <QUrl>
#include <functional>
#include <mutex>

namespace https
{
namespace
{
std::mutex travaCa;
QString caGlobal;

[[noreturn]] void falha(const QString &texto)
{
    // toStdString yields UTF-8, which is what FalhaTransporte::texto decodes.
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

namespace
{
// Write state of one download. saida is borrowed from getArquivo, which keeps it alive until the
// transfer ends.
struct Arquivo
{
    QSaveFile *saida;
    qint64 escritos = 0;
    qint64 limite = 0;
};

size_t gravar(char *dados, size_t tam, size_t n, void *destino)
{
    auto *a = static_cast<Arquivo *>(destino);
    const qint64 total = qint64(tam * n);
    // The limit is inclusive and tested before writing: with 900 of 1000 bytes written, a block of
    // 100 is accepted and one of 101 stops the transfer.
    if (a->escritos + total > a->limite || a->saida->write(dados, total) != total)
        return 0; // aborts the transfer
    a->escritos += total;
    return tam * n;
}

// One GET; `ajusta` sets what differs between the variants. Throws on anything but a 2xx answer.
void executa(const Pedido &pedido, curltransporte::Recepcao &resposta, const std::function<void(CURL *)> &ajusta)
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
    // The request's own file comes first, then the process default; the name may still be empty
    // after both.
    const QString caNome = pedido.caArquivo.isEmpty() ? caPadrao() : pedido.caArquivo;
    const QByteArray ca = caNome.toLocal8Bit();
    const long tempo = pedido.tempoMs > 0 ? long(pedido.tempoMs) : 5000L;
    char erro[CURL_ERROR_SIZE] = {};

    curltransporte::opcoesSeguras(curl, urlBytes, ca, tempo, CURL_SSLVERSION_TLSv1_2, &resposta, erro);
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, cabecalhos);
    // Stops early when the announced length is too large; an answer without a length is bounded by
    // the write callback as it arrives.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(pedido.limiteBytes));
    // Runs after the common options, because the last value set for a libcurl option is the one
    // that counts.
    ajusta(curl);

    const CURLcode codigo = curl_easy_perform(curl);
    long http = 0;
    // The status has to be read before the handle is released.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &http);
    curl_easy_cleanup(curl);
    curl_slist_free_all(cabecalhos);

    // Reported like a write error, so exceeding the limit reads the same whether the length was
    // announced or the callback stopped the transfer.
    if (codigo == CURLE_FILESIZE_EXCEEDED)
        falha(curltransporte::mensagem(CURLE_WRITE_ERROR, erro));
    if (codigo != CURLE_OK)
        falha(curltransporte::mensagem(codigo, erro));
    // Redirects are not followed, so a 302 ends here as "Erro HTTP: 302".
    if (http < 200 || http > 299)
        falha(QStringLiteral("Erro HTTP: ") + QString::number(http));
}
} // namespace

QByteArray get(const Pedido &pedido)
{
    curltransporte::Recepcao resposta{.limite = pedido.limiteBytes};
    executa(pedido, resposta, [](CURL *) {});
    return resposta.corpo;
}

void getArquivo(const Pedido &pedido, const QString &destino)
{
    // Until commit the data sits in a temporary file; if executa throws, the destructor discards
    // it and an existing destino stays as it was.
    QSaveFile saida(destino);
    if (!saida.open(QIODevice::WriteOnly))
        falha(QStringLiteral("Não foi possível gravar o arquivo: ") + saida.errorString());
    Arquivo arquivo{.saida = &saida, .limite = pedido.limiteBytes};
    curltransporte::Recepcao naoUsada{.limite = 0};
    // Whole seconds, at least 1: 5000 ms gives 5, while 500 ms would give 0, which switches
    // libcurl's stall check off.
    const long segundos = qMax(1L, long(pedido.tempoMs > 0 ? pedido.tempoMs : 5000) / 1000);
    const long total = pedido.tempoTotalS > 0 ? long(pedido.tempoTotalS) : 3600L;
    executa(pedido, naoUsada,
            [&arquivo, segundos, total](CURL *curl)
            {
                curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, gravar);
                curl_easy_setopt(curl, CURLOPT_WRITEDATA, &arquivo);
                // Replaces the shorter whole-transfer limit of the common options; 3600 seconds
                // become 3,600,000 ms.
                curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, total * 1000L);
                // Dropped when fewer than 1 byte per second arrives for that long.
                curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
                curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, segundos);
            });
    if (!saida.commit())
        falha(QStringLiteral("Não foi possível gravar o arquivo: ") + saida.errorString());
}
} // namespace https
