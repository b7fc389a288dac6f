#pragma once

// What the units of the DANFE data module share.

#include "platform/sys/Money.h"

#include <QString>

namespace danfefr
{
inline double real(Money m)
{
    return m.toDouble();
}

inline QString digitos(int v)
{
    return QString::number(v);
}

// Trimmed of blanks and line breaks at both ends.
inline QString aparado(const QString &s)
{
    return s.trimmed();
}

// An identifier without the letters before its digits ("NFe", "ID").
inline QString semPrefixo(const QString &id)
{
    qsizetype i = 0;
    while (i < id.size() && id.at(i).isLetter())
        ++i;
    return id.mid(i);
}
} // namespace danfefr
