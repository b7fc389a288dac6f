#pragma once

#include "support/TestCertificados.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

// A stand-in for the public JSON services read by GET: an HTTPS server (cpp-httplib) on 127.0.0.1 (or another
// loopback address) at a free port, with the test server certificate of testsefaz::certificados(); a client trusts it through the test CA. Answers
// are set per path; an unknown path answers 404. Every GET is recorded with its DomainKey header.
namespace testsefaz
{
struct RespostaGet
{
    int status = 200;
    QByteArray corpo;
    int atrasoMs = 0; // wait before answering
    int gotejaMs = 0; // when set, the body goes out one byte at a time with this pause before each
};

struct PedidoGet
{
    QString caminho;
    QString domainKey;
    QString alvo = {}; // path and query string as sent
};

class HttpsStandIn
{
public:
    // `endereco`: the loopback address to listen on (the certificate names 127.0.0.1 and localhost only).
    explicit HttpsStandIn(const QString &endereco = QStringLiteral("127.0.0.1"));
    ~HttpsStandIn();
    HttpsStandIn(const HttpsStandIn &) = delete;
    HttpsStandIn &operator=(const HttpsStandIn &) = delete;

    int porta() const;
    QString base() const; // "https://<endereco>:<porta>"
    void responde(const QString &caminho, const RespostaGet &resposta);
    QList<PedidoGet> pedidos() const;
    // Stops listening: the port then refuses connections.
    void para();

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};
} // namespace testsefaz
