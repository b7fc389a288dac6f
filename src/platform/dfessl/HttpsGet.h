#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <stdexcept>

// GET of a small answer over HTTPS (libcurl): the server's certificate and host name checked, TLS 1.2 or later,
// no redirects, a time limit and a bound on the answer's size.
namespace https
{
struct Pedido
{
    QString url = {};                                 // "https://host[:port]/path"
    QList<QPair<QByteArray, QByteArray>> cabecalhos = {}; // extra request headers
    int tempoMs = 5000;                               // connect and whole-transfer limit
    qsizetype limiteBytes = 1024 * 1024;              // a longer answer is refused
    QString caArquivo = {};                           // empty: caPadrao(), else the system's authorities
    int tempoTotalS = 3600;                           // getArquivo: the whole transfer, however slow
};

// A GET that did not bring a 2xx answer; what() is the Portuguese text for the user.
class FalhaTransporte : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
    QString texto() const { return QString::fromUtf8(what()); }
};

// The answer's body; throws FalhaTransporte.
QByteArray get(const Pedido &pedido);

// The same GET for a large answer: the body goes into `destino` through a temporary name, replacing it only when
// the whole answer came. `tempoMs` bounds the connection and any stall, `tempoTotalS` the whole transfer, so a
// server that trickles bytes cannot keep it going for days.
void getArquivo(const Pedido &pedido, const QString &destino);

// A file of certificate authorities used when a request names none (a private authority; tests).
void defineCaPadrao(const QString &arquivo);
QString caPadrao();
} // namespace https
