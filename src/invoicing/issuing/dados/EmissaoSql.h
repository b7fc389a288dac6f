#pragma once

#include "core/Data_Modulo1.h"
#include "core/ResultadoBanco.h"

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
QString lojaSerie(TDataModulo1 &dm, int loja);
std::optional<Reserva> leUltimaReserva(TDataModulo1 &dm, int loja, int serie);
// The reservation row of a note being sent ("Enviando...").
ResultadoBanco reservaNumero(TDataModulo1 &dm, const QString &idNfe, int loja, int nota, int serie,
                             const QString &cnpjLoja, const QString &cnpjDestino);
// The authority's answer on the reservation row; the key and protocol only when there is a key.
ResultadoBanco gravaRetorno(TDataModulo1 &dm, const QString &idNfe, const QString &status, const QString &mensagem,
                            const std::optional<std::pair<QString, QString>> &chaveProtocolo, const QString &obs);

// The product's packed record of 50 fields for the store, numbers as the registry keeps them, followed by the units
// packed under the record's barcode (1 when it has none or none above 0).
std::optional<QString> leProduto(TDataModulo1 &dm, int loja, qlonglong id);
std::optional<QString> leDescricaoCfop(TDataModulo1 &dm, const QString &cfop);
std::optional<QString> leDescricaoNcm(TDataModulo1 &dm, const QString &ncm);
// The store's CNPJ and name.
std::optional<std::pair<QString, QString>> leLoja(TDataModulo1 &dm, int loja);
std::optional<NotaEmitida> leNotaEmitida(TDataModulo1 &dm, const QString &idNfe);
// The installments of a note: by the store's document and, for an issued note, by its recipient's.
QList<Parcela> leParcelas(TDataModulo1 &dm, const QString &nota, const QString &serie, const QString &cnpj,
                          const QString &idNfe);
// The store's reading and writing folders of the checkouts, trimmed.
std::optional<std::pair<QString, QString>> lePastasLoja(TDataModulo1 &dm, int loja);
// The folder the NFC-e files are looked for in.
std::optional<QString> lePastaBusca(TDataModulo1 &dm);
// The internal codes of a packed list of EANs, as sel_codigo_001 answers them.
std::optional<QString> codigosInternos(TDataModulo1 &dm, const QString &tripa);

// The store's row for its certificate (columns by name); the settings row of the emitter.
ResultadoBanco leLojaCertificado(TDataModulo1 &dm, const QString &loja, std::optional<QHash<QString, QString>> &linha);
ResultadoBanco leConfNFe(TDataModulo1 &dm, QHash<QString, QVariant> &colunas);
} // namespace emissao
