#pragma once

#include "platform/db/DbQuery.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The statements of the NF-e event windows (status test, correction letter, number voiding) on a query of
// their own. Every value is bound.
namespace gestao
{
// A correction letter as it is kept once the authority accepted it.
struct CartaGravada
{
    QString idCarta, loja, serie, nota, sequencia, chaveOrig, status, protocolo, motivo, carta;
    QDate data;
};

// A note of the store that may be voided: no authorisation, not denied.
struct NotaInutilizavel
{
    QString numero, status, protocolo, data, mensagem, idNfe, cnpjLoja;
};

// What the authority answered about voiding one note's number; a protocol only when it accepted.
struct RespostaInutilizacao
{
    QString idNfe, status, mensagem;
    std::optional<QString> protocolo = std::nullopt;
    QString data = {}, hora = {}; // with the protocol
};

class EventosSql
{
public:
    explicit EventosSql(db::DbConnection &conexao) : m_q(&conexao) {}

    // The stores with their certificates by id: id, CNPJ, trade name, series, password, expiry, path, state.
    QList<QStringList> lojasCertificado();
    // The sequence of the note's last correction letter (1 when there is none yet).
    int ultimaSequenciaCarta(const QString &chaveNota);
    void gravaCarta(const CartaGravada &c);
    // The store's notes of the period (dates yyyymmdd) that may be voided, by number.
    QList<NotaInutilizavel> inutilizaveis(int loja, const QString &inicio, const QString &fim);
    void gravaInutilizacao(const RespostaInutilizacao &r);
    // The cancelled note's entry deleted (del_nota_where_001) and its row marked, in one transaction: the
    // function's answer ("Ok..." when deleted; otherwise nothing is kept). What the month files list of a cancelled
    // note (key, number, series, model, dates) is kept in nota_cancelada, with the cancellation's date (yymmdd).
    // `marcando`, when given, turns true once the deletion is done and the mark is being written.
    QString excluiCancelada(const QString &cnpj, const QString &nota, const QString &serie, const QString &marca,
                            const QString &idNfe, const QString &dataCancelamento, bool *marcando = nullptr);

private:
    db::DbQuery m_q;
};
} // namespace gestao
