#include "registries/comum/ArvoreSql.h"

#include "platform/db/SqlParams.h"

void registros::preparaBusca(db::DbQuery &q, const QString &sql, const QString &parte)
{
    q.setSql(sql);
    q.ParamByName(QStringLiteral("texto")).setAsString(db::likeContaining(parte));
}

bool registros::temLinha(db::DbQuery &q)
{
    q.Open();
    const bool tem = !q.Eof();
    q.Close();
    return tem;
}

bool registros::temCodigo(db::DbQuery &q, const QString &sql, const QString &codigo)
{
    q.setSql(sql);
    q.ParamByName(QStringLiteral("id")).setAsString(codigo);
    return temLinha(q);
}

qint64 registros::executaCodigo(db::DbQuery &q, const QString &sql, const QString &codigo)
{
    q.setSql(sql);
    q.ParamByName(QStringLiteral("id")).setAsString(codigo);
    q.ExecSQL();
    return q.RowsAffected();
}
