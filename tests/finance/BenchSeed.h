#pragma once

// What the finance benchmark programs share before they seed their own rows: the data module on a fresh database,
// the chain's store list as the windows see it after the login, and statements run through the module.

#include "core/VarGlobais.h"
#include "platform/db/DbQuery.h"
#include "support/DataModuloDb.h"

#include <QString>

namespace benchfin
{
// The first field of the statement's first row; empty when there is none. The windows drop the connection when
// they close or after a step, so it is opened again first.
inline QString consulta(TDataModulo1 &dm, const QString &sql)
{
    dm.Conecta();
    db::DbQuery q(&dm.FDConnection1);
    q.setSql(sql);
    q.Open();
    return q.Eof() ? QString() : q.Fields(0).AsString();
}

// Statements separated by ";", each run on its own.
inline void executa(TDataModulo1 &dm, const QString &sql)
{
    dm.Conecta();
    for (const QString &s : sql.split(u';', Qt::SkipEmptyParts))
    {
        db::DbQuery q(&dm.FDConnection1);
        q.setSql(s);
        q.ExecSQL();
    }
}

// The benchmark's data module on its database, store 01 the chain's only store; false when it cannot connect.
inline bool conectaLoja01(TDataModulo1 &dm, const db::ConnectionParams &p)
{
    if (!conectaBench(dm, p))
        return false;
    const QString fantasia = consulta(dm, QStringLiteral("SELECT fantasia FROM lojas WHERE id_loja = 1"));
    dm.sessao().lojasRede = {QString(), QStringLiteral("01-") + fantasia + QStringLiteral(" | x y")};
    dm.sessao().lojasUsuario = {QStringLiteral("01-") + fantasia};
    dm.sessao().qtLojas = 1;
    return true;
}
} // namespace benchfin
