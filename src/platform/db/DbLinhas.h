#pragma once

#include "platform/db/DbQuery.h"

#include <QList>
#include <QStringList>

namespace db
{
// Opens the query on its statement and answers its rows, the first `colunas` columns as text; closed after.
inline QList<QStringList> linhasTexto(DbQuery &q, int colunas)
{
    QList<QStringList> out;
    q.Open();
    for (; !q.Eof(); q.Next())
    {
        QStringList l;
        for (int c = 0; c < colunas; ++c)
            l << q.Fields(c).AsString();
        out << l;
    }
    q.Close();
    return out;
}

// The same for a statement without parameters.
inline QList<QStringList> linhasTexto(DbQuery &q, const QString &sql, int colunas)
{
    q.setSql(sql);
    return linhasTexto(q, colunas);
}
} // namespace db
