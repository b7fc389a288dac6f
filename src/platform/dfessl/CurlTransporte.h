#pragma once

#include <QByteArray>
#include <QString>
#include <curl/curl.h>

// What the HTTPS clients of this folder share over libcurl.
namespace curltransporte
{
// curl_global_init, once per process.
void iniciar();

// Answer body bounded by `limite` bytes: past it the transfer aborts (CURLE_WRITE_ERROR).
struct Recepcao
{
    QByteArray corpo = {};
    qsizetype limite = 0;
};
size_t receber(char *dados, size_t tam, size_t n, void *recepcao);

// The options every request of this folder takes: "https" only, no redirect, the server's certificate and host
// name checked (against the authorities in file `ca` when not empty), TLS `versaoTls` or later, `tempoMs` for
// connecting and for the whole transfer, the answer into `recepcao`, libcurl's detail into `erro`
// (CURL_ERROR_SIZE). `url` and `ca` must outlive the transfer.
void opcoesSeguras(CURL *curl, const QByteArray &url, const QByteArray &ca, long tempoMs, long versaoTls,
                   Recepcao *recepcao, char *erro);

// Portuguese text of a transport failure, followed by libcurl's detail and the code.
QString mensagem(CURLcode codigo, const char *detalhe);

// The text that refuses an address which is not "https://host...".
QString enderecoRecusado(const QString &url);
} // namespace curltransporte
