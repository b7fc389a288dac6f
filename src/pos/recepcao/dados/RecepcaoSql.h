#pragma once

#include <QList>
#include <QString>

namespace db
{
class DbConnection;
}

// The terminal reception's enquiries: the end-of-day log.
namespace recepcao::sql
{
// One end of day of the store as the log keeps it; dates "yymmdd".
struct LogFim
{
    QString usuario; // empty: a user no longer registered
    QString datFim, horaFim, datProc, horaProc;
    int vezes = 0;
};
// The store's end-of-day log of the period (yymmdd), latest first. Throws db::DbError.
QList<LogFim> logsFimDia(db::DbConnection &conexao, int loja, const QString &inicio, const QString &fim);
} // namespace recepcao::sql
