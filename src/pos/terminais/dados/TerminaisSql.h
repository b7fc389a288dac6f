#pragma once

#include "core/ResultadoLog.h"
#include "platform/db/FunctionAnswer.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace db
{
class DbConnection;
}
namespace janelas
{
class Alteracoes;
}

// The store terminals' statements (pdv_loja). Every call throws db::DbError.
namespace terminais
{
// The store's terminals as the grid shows them: id, store, number, last contact ("yyyy-MM-dd hh:mm:ss"), load
// request date ("yyyy-MM-dd") and time, load date and time; empty for a null.
QList<QStringList> daLoja(db::DbConnection &conn, int loja);
// A terminal of that number in the store.
bool numeroUsado(db::DbConnection &conn, int numero, int loja);
// The new terminal, its contact, request and load all stamped `agora`.
void inclui(db::DbConnection &conn, int loja, int numero, const QDateTime &agora);
// The terminal deleted by the registries' delete and its change-log row written, in one transaction. A terminal
// its closings or card sales name stays: `recusa` says why and nothing() is answered; nothing kept when the log
// refuses.
ResultadoLog exclui(db::DbConnection &conn, janelas::Alteracoes &alteracoes, const QString &id,
                    db::FunctionAnswer &recusa);

} // namespace terminais
