#pragma once

#include <QList>
#include <QStringList>

namespace db
{
class DbConnection;
}

namespace pos::finalizadoras
{
// Every tender as stored: id, code, description, type code and the change, voucher and complement flags. A failure
// raises db::DbError.
QList<QStringList> lista(db::DbConnection &conexao);
} // namespace pos::finalizadoras
