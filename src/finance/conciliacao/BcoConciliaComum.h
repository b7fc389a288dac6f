#pragma once

#include <QDate>
#include <QString>

// What more than one unit of the bank reconciliation window uses.
namespace bcoconcilia
{
inline const QString LocalConcilia = QStringLiteral("Erro Select, Conciliação");

inline QString invertida(const QDate &d)
{
    return d.toString(QStringLiteral("yyMMdd"));
}
} // namespace bcoconcilia
