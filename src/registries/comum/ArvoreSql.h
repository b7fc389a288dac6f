#pragma once

#include "platform/db/DbQuery.h"

#include <QList>
#include <QString>

// The statements the registries of codes (categories; departments and sections) run alike on their query.
namespace registros
{
// The rows of the statement set on `q`, each made by `le` from the query at that row.
template <class Linha, class Le> QList<Linha> leLinhas(db::DbQuery &q, Le le)
{
    QList<Linha> out;
    q.Open();
    for (; !q.Eof(); q.Next())
        out.append(le(q));
    q.Close();
    return out;
}
// `sql` with :texto bound to a LIKE pattern that holds `parte` anywhere.
void preparaBusca(db::DbQuery &q, const QString &sql, const QString &parte);
// Whether the statement set and bound on `q` gives a row.
bool temLinha(db::DbQuery &q);
// Whether `sql`, :id bound to `codigo`, gives a row.
bool temCodigo(db::DbQuery &q, const QString &sql, const QString &codigo);
// `sql` run with :id bound to `codigo`; the rows it touched.
qint64 executaCodigo(db::DbQuery &q, const QString &sql, const QString &codigo);
} // namespace registros
