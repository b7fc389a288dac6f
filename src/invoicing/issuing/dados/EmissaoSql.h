#pragma once

#include "core/Meios.h"
#include "core/ResultadoBanco.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The issuing windows' reads and writes, on the central module's shared query as the issuing base always ran them:
// connected first; a read raises its failure as a db::DbError and answers none when there is no row; the writes and
// the certificate's reads answer the failure as the value (the database's text in `erro`).
namespace emissao
{
// The last number reserved for the store's series.
struct Reserva
{
    int nota = 0;
    int serie = 0;
};

// The note the event windows act on, as nfe_lojas keeps it with its recipient's name.
struct NotaEmitida
{
    QString chave, status, protocolo, destinatario, mensagem, cnpjLoja;
};

// One installment of a note.
struct Parcela
{
    QString numero;
    QString pagoEm;
    bool valorPago = false;
};

// The store's CNPJ, name and current series ("cnpj|razao_soc|serie_atual|", the central module's packed answer).
QString lojaSerie(janelas::Banco &banco, janelas::Leituras &leituras, int loja);
std::optional<Reserva> leUltimaReserva(janelas::Banco &banco, janelas::Leituras &leituras, int loja, int serie);
// The reservation row of a note being sent ("Enviando...").
ResultadoBanco reservaNumero(janelas::Banco &banco, janelas::Leituras &leituras, const QString &idNfe, int loja,
                             int nota, int serie, const QString &cnpjLoja, const QString &cnpjDestino);
// The authority's answer on the reservation row; the key and protocol only when there is a key.
ResultadoBanco gravaRetorno(janelas::Banco &banco, janelas::Leituras &leituras, const QString &idNfe,
                            const QString &status, const QString &mensagem,
                            const std::optional<std::pair<QString, QString>> &chaveProtocolo, const QString &obs);

// The product's packed record of 50 fields for the store, numbers as the registry keeps them, followed by the units
// packed under the record's barcode (1 when it has none or none above 0).
std::optional<QString> leProduto(janelas::Banco &banco, janelas::Leituras &leituras, int loja, qlonglong id);
std::optional<QString> leDescricaoCfop(janelas::Banco &banco, janelas::Leituras &leituras, const QString &cfop);
std::optional<QString> leDescricaoNcm(janelas::Banco &banco, janelas::Leituras &leituras, const QString &ncm);
// The store's CNPJ and name.
std::optional<std::pair<QString, QString>> leLoja(janelas::Banco &banco, janelas::Leituras &leituras, int loja);
std::optional<NotaEmitida> leNotaEmitida(janelas::Banco &banco, janelas::Leituras &leituras, const QString &idNfe);
// The installments of a note: by the store's document and, for an issued note, by its recipient's.
QList<Parcela> leParcelas(janelas::Banco &banco, janelas::Leituras &leituras, const QString &nota, const QString &serie,
                          const QString &cnpj, const QString &idNfe);
// The store's reading and writing folders of the checkouts, trimmed.
std::optional<std::pair<QString, QString>> lePastasLoja(janelas::Banco &banco, janelas::Leituras &leituras, int loja);
// The folder the NFC-e files are looked for in.
std::optional<QString> lePastaBusca(janelas::Banco &banco, janelas::Leituras &leituras);
// The internal codes of a packed list of EANs, as sel_codigo_001 answers them.
std::optional<QString> codigosInternos(janelas::Banco &banco, janelas::Leituras &leituras, const QString &tripa);

// The store's row for its certificate (columns by name); the settings row of the emitter.
ResultadoBanco leLojaCertificado(janelas::Banco &banco, janelas::Leituras &leituras, const QString &loja,
                                 std::optional<QHash<QString, QString>> &linha);
ResultadoBanco leConfNFe(janelas::Banco &banco, janelas::Leituras &leituras, QHash<QString, QVariant> &colunas);
} // namespace emissao
