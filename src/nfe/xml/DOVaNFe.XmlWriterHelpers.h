#pragma once

// Small helpers shared by the units of the NF-e writer.

#include "platform/sys/Money.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <initializer_list>

namespace nfewriter
{
// Brazil's code in the country table (cPais).
constexpr int CodigoPaisBrasil = 1058;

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

inline bool algumPositivo(std::initializer_list<Money> valores)
{
    for (const Money m : valores)
        if (positivo(m))
            return true;
    return false;
}

// The floating values of the reform groups.
inline bool algumPositivo(std::initializer_list<double> valores)
{
    for (const double v : valores)
        if (v > 0)
            return true;
    return false;
}

inline bool todosZero(std::initializer_list<Money> valores)
{
    for (const Money m : valores)
        if (!m.isZero())
            return false;
    return true;
}

// The UTF-8 texts of the writers' field tables.
// A text of the writer's tables (element names, identifiers, descriptions), converted once per literal: every
// item writes the same ones. Only for literals, whose address identifies them.
inline QString texto(const char *utf8)
{
    static QHash<const char *, QString> textos;
    auto it = textos.constFind(utf8);
    if (it == textos.constEnd())
        it = textos.insert(utf8, QString::fromUtf8(utf8));
    return *it;
}

// Layout versions compared as numbers with two decimals: 2.00 is 200, 3.10 is 310.
inline int versao100(double v)
{
    return qRound(v * 100);
}

inline const QString ConteudoInvalido = QStringLiteral("Conteúdo inválido");
} // namespace nfewriter
