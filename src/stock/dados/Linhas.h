#pragma once

#include "platform/db/DbQuery.h"

#include <QList>
#include <QStringList>

namespace stock
{
// Opens the query and answers its rows, the first `colunas` columns as text; the query is closed after.
inline QList<QStringList> linhas(db::DbQuery &q, int colunas)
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
} // namespace stock
