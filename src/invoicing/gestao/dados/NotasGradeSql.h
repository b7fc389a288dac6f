#pragma once

#include "platform/db/DbConnection.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>

// The notes of the NF-e grid: the 54 last typed, narrowed by the window's search conditions.
namespace gestao
{
// The conditions of a search, joined by " and ", every argument bound by name.
struct FiltroNotas
{
    QString condicoes;
    QList<std::pair<QString, QVariant>> binds;
};
// A searchable column: the column as the statement names it, and its type code ('N' a number, 'D' a date, 'C' a
// text).
struct ColunaBusca
{
    QString coluna;
    QChar tipo;
};
// The conditions of a criteria list (column, caption, operator, value): only the columns `colunaDe` knows, only
// the six comparisons.
FiltroNotas filtroNotas(const QList<std::array<QString, 5>> &criterios,
                        const std::function<std::optional<ColunaBusca>(const QString &)> &colunaDe);
// Each row holds the named columns' texts, read on a query of its own over `conexao` (the central module's second
// connection, opened when closed). Throws db::DbError.
QList<QStringList> notasDaGrade(db::DbConnection &conexao, const FiltroNotas &filtro, const QStringList &colunas);
} // namespace gestao
