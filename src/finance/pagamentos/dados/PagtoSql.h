#pragma once

#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"
#include "platform/sys/Money.h"

#include <QString>
#include <QStringList>
#include <optional>

// The reads and server calls of the payment windows, on a query of its own. Every value is bound; the server
// functions answer "OK" or the reason.
namespace finance::pagamentos
{
// A payable as the single payment reads it by its key.
struct TituloChave
{
    QString tipo, vencto, doc, despRec;
    Money valor, vlpago;
    int idLoja = 0;
};

class PagtoSql
{
public:
    explicit PagtoSql(db::DbConnection &conexao) : m_q(&conexao) {}

    db::FunctionAnswer autoriza(const QString &data, int idUsuario, const QString &tripa); // done on "OK"
    // ins_pagto_001's sixteen arguments, in their order (the last: the title's value as the window read it).
    db::FunctionAnswer paga(const QStringList &args);
    // ins_pagtodiv_001's ten arguments, in their order (9 fields a title, the last its value as read).
    db::FunctionAnswer pagaLote(const QStringList &args);
    // ins_estorno_001's seven arguments, in their order (the last: the amount paid as the window read it).
    db::FunctionAnswer estorna(const QStringList &args);

    std::optional<TituloChave> titulo(const QString &cnpj, const QString &nota, const QString &serie,
                                      const QString &parcela);
    std::optional<QString> razaoSocial(const QString &cnpj);

    // A server function called with named text arguments; answers its one value (empty when no row).
    db::FunctionAnswer chama(const QString &funcao, const QStringList &nomes, const QStringList &valores);

private:
    db::DbQuery m_q;
};
} // namespace finance::pagamentos
