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
// SOAP 1.2 envelope whose body is <nfeResultMsg> holding the answer of the service the request names (consStatServ,
// enviNFe, consReciNFe, consSitNFe, envEvento, inutNFe), as the authority gives it: the status service is "107
// Servico em Operacao"; a synchronous batch is authorised note by note (protocol and digest of each), an
// asynchronous one gets a receipt whose query authorises its notes; a protocol query knows the notes this stand-in
// authorised (else 217); every event is registered (135) and every voiding homologated (102), each with a 15-digit
// protocol. A scripted cStat/xMotivo replaces the service's own (and then no protocol or event result is given).
// Replies are scripted per call in order (roteirizar); when the script runs out, the service's own answer is used.
// A reply may instead carry a given body, malformed XML, an HTTP 500 or a delay.
//
// Every answer, built or scripted, must be a valid answer of its service: it is checked against the official
// answer schema (resources/Schemas), a scripted body when it is scripted, and the test fails loudly otherwise. Only
// ForaDoPadrao, XmlMalFormado and Http500 are not answers of a service and are not checked.
//
// Typical use:
//     SefazStandIn sefaz;                       // started; stopped by the destructor
//     sefaz.roteirizar({.cStat = "108", .xMotivo = "Servico Paralisado Momentaneamente"});
//     sefaz.escreverTabela(pasta + "/DOVaNFeServicos.ini");   // SP and SVRS point here
//     ... post, then inspect sefaz.pedidos()
namespace testsefaz
{
struct RespostaSefaz
{
    enum Tipo
    {
        Normal,        // nfeResultMsg with the service's answer built from the request
        Corpo,         // nfeResultMsg holding `corpo` as given: a valid answer of the service
        ForaDoPadrao,  // nfeResultMsg holding `corpo`, something no authority sends (tests of the reader's guard)
        XmlMalFormado, // a truncated envelope
        Http500        // HTTP 500 with a SOAP fault
    };
    Tipo tipo = Normal;
    QString cStat = {}; // empty: the service's own
    QString xMotivo = {};
    QString corpo = {};
    int atrasoMs = 0; // wait before answering
};

struct PedidoSefaz
{
    QString caminho;       // "/ws/NFeStatusServico4"
    QString contentType;   // with the SOAP 1.2 action
    QString corpo;         // the envelope as received
    QString clienteCN;     // common name of the client certificate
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

    // A scripted body (Corpo) that is no valid answer fails the test here.
    void roteirizar(const RespostaSefaz &resposta);
    QList<PedidoSefaz> pedidos() const;
    void limpar();

    // Writes an endpoint table in the program's format whose NFe and NFCe sections of SP and SVRS (both
    // environments) and the event section of AN point at this server; the states served by SVRS redirect there
    // with "Usar".
    void escreverTabela(const QString &arquivo) const;

    // The schema errors of an answer (the element inside nfeResultMsg); empty when it is valid.
    static QString errosDeEsquema(const QString &resposta);
    // An <evento> (with its namespace) signed by its author, the test client certificate, as an answer that carries
    // events (procEventoNFe) holds it.
    static QString eventoAssinado(const QString &evento);

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};
} // namespace testsefaz
