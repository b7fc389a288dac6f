#pragma once

// Small helpers shared by the units of the NF-e writer.

#include "platform/sys/Money.h"

#include <QString>
#include <QVariant>

namespace nfewriter
{
inline QString digitos(const QString &s)
{
    QString out;
    out.reserve(s.size());
    for (const QChar c : s)
        if (c >= u'0' && c <= u'9')
            out.append(c);
    return out;
}

// Fixed-point values travel to the field rule as they are, so no binary rounding creeps in.
inline QVariant valor(Money m)
{
    return QVariant::fromValue(m);
}

inline bool positivo(Money m)
{
    return m > Money();
}

// Layout versions compared as numbers with two decimals: 2.00 is 200, 3.10 is 310.
inline int versao100(double v)
{
    return qRound(v * 100);
}

inline const QString ConteudoInvalido = QStringLiteral("Conteúdo inválido");
} // namespace nfewriter
