#pragma once

#include "platform/db/DbConnection.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

// The notes of the NF-e grid: the 54 last typed, narrowed by the window's search conditions.
namespace gestao
{
// The conditions are the window's, made only of its search table's columns and operators, every argument bound.
// Each row holds the named columns' texts, read on a query of its own over `conexao` (the central module's second
// connection, opened when closed). Throws db::DbError.
QList<QStringList> notasDaGrade(db::DbConnection &conexao, const QString &condicoes,
                                const QList<std::pair<QString, QVariant>> &binds, const QStringList &colunas);
} // namespace gestao
