#pragma once

#include "platform/db/DbQuery.h"

#include <QList>
#include <QStringList>

// The municipalities' statements (table municipios) on a query of their own.
namespace enderecos
{
class MunicipiosSql
{
public:
    explicit MunicipiosSql(db::DbConnection &conexao) : m_q(&conexao) {}

    // The municipalities of one state as the look-up lists them: name, state, code; by name and code.
    QList<QStringList> doEstado(const QString &uf);

private:
    db::DbQuery m_q;
};
} // namespace enderecos
