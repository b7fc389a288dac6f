#pragma once

#include "support/TestCertificados.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

// A stand-in for the SEFAZ web services, for tests of anything that posts SOAP 1.2 to an authority.
//
// It is an HTTPS server (cpp-httplib) on 127.0.0.1 at a free port, with the test server certificate, that requires a
// client certificate signed by the test CA (testsefaz::certificados()). Every POST is recorded and answered with a
// SOAP 1.2 envelope whose body is <nfeResultMsg> holding a reply built from the request: the request's root element
// inside <nfeDadosMsg> (consStatServ, enviNFe, consSitNFe, inutNFe, envEvento, ...) gives "ret" + that name
// (retConsStatServ, retEnviNFe, ...) in the same namespace, with the request's versao, tpAmb and cUF, and the
// scripted cStat and xMotivo. Replies are scripted per call in order (roteirizar); when the script runs out, the
// default reply (cStat 107) is used. A reply may instead carry a raw body, malformed XML, an HTTP 500 or a delay.
//
// Typical use:
//     SefazStandIn sefaz;                       // started; stopped by the destructor
//     sefaz.roteirizar({.cStat = "100", .xMotivo = "Autorizado o uso da NF-e"});
//     sefaz.escreverTabela(pasta + "/DOVaNFeServicos.ini");   // SP and SVRS point here
//     ... post, then inspect sefaz.pedidos()
namespace testsefaz
{
struct RespostaSefaz
{
    enum Tipo
    {
        Normal,        // nfeResultMsg with the reply built from the request
        Corpo,         // nfeResultMsg holding `corpo` as given
        XmlMalFormado, // a truncated envelope
        Http500        // HTTP 500 with a SOAP fault
    };
    Tipo tipo = Normal;
    QString cStat = QStringLiteral("107");
    QString xMotivo = QStringLiteral("Servico em Operacao");
    QString corpo;
    int atrasoMs = 0; // wait before answering
};

struct PedidoSefaz
{
    QString caminho;     // "/ws/NFeStatusServico4"
    QString contentType; // with the SOAP 1.2 action
    QString corpo;       // the envelope as received
    QString clienteCN;   // common name of the client certificate
    qint64 recebidoEm = 0; // when it arrived, ms since the epoch
};

class SefazStandIn
{
public:
    SefazStandIn();
    ~SefazStandIn();
    SefazStandIn(const SefazStandIn &) = delete;
    SefazStandIn &operator=(const SefazStandIn &) = delete;

    int porta() const;
    // "https://127.0.0.1:<porta>/ws/" + servico
    QString url(const QString &servico) const;

    void roteirizar(const RespostaSefaz &resposta);
    QList<PedidoSefaz> pedidos() const;
    void limpar();

    // Writes an endpoint table in the program's format whose NFe and NFCe sections of SP and SVRS (both
    // environments) and the event section of AN point at this server; the states served by SVRS redirect there
    // with "Usar".
    void escreverTabela(const QString &arquivo) const;

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};
} // namespace testsefaz
