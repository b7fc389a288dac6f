#pragma once

#include "LinhasArquivo.h"
#include "sped/epc/DOVaSpedPisCofins.h"
#include "support/TestFiles.h"

#include <QStringList>
#include <QVariant>
#include <functional>

// What the EFD-Contribuições file tests read of a written file.
namespace testepc
{
using testsped::linesOf;

// Lines whose register starts with one of the prefixes ("A" block A, "9900|A" its pairs).
inline QStringList linhas(const QStringList &lines, std::initializer_list<const char *> prefixos)
{
    QStringList out;
    for (const QString &l : lines)
        for (const char *p : prefixos)
            if (l.startsWith(u'|' + QLatin1String(p)))
            {
                out << l;
                break;
            }
    return out;
}

inline QVariant dinheiro(double v)
{
    return QVariant::fromValue(Money::fromDouble(v));
}

// The message of the error the call raises; empty when it raises none.
inline QString mensagem(const std::function<void()> &f)
{
    try
    {
        f();
    }
    catch (const EDOVaSpedException &e)
    {
        return e.message();
    }
    return {};
}
}
