#pragma once

#include "platform/db/DbQuery.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

// The notes of the NF-e grid: the 54 last typed, narrowed by the window's search conditions.
namespace gestao
{
// The conditions are the window's, made only of its search table's columns and operators, every argument bound.
// Each row holds the named columns' texts; `q` is the central module's list query.
QList<QStringList> notasDaGrade(db::DbQuery &q, const QString &condicoes,
                                const QList<std::pair<QString, QVariant>> &binds, const QStringList &colunas);
} // namespace gestao
