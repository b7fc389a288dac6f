#pragma once

#include "core/FuncoesGerais.h"
#include "invoicing/issuing/ValoresGrade.h"
#include "platform/sys/Money.h"

#include <QLineEdit>
#include <QString>
#include <initializer_list>

// The roundings and reads of the item arithmetic, shared by the item edits, the totals and the product read.
namespace contas
{
// An edit's value; anything that does not read as a number counts as 0.
inline Money num(const QLineEdit *e)
{
    return TFuncGerais::moneyOf(e->text());
}

inline Money trunca2(Money v)
{
    return Money::fromRaw(v.raw() / 100 * 100);
}

// Half up to two decimals: the value plus 0.005, truncated.
inline Money meioAcima2(Money v)
{
    return trunca2(v + Money::fromRaw(50));
}

// Relieved ICMS of a reduced base: base × r × a ÷ (1 − a), r and a the reduction and the rate over 100; half up to
// 2. A rate of 100 % has no relief (its divisor is 0).
inline Money desoneracao(Money base, Money reducao, Money aliquota)
{
    const Money r = reducao / Money(100);
    const Money a = aliquota / Money(100);
    if (a == Money(1))
        return Money();
    return meioAcima2(base * r * a / (Money(1) - a));
}

using grade::texto;

// The code is one of the list.
inline bool umDe(const QString &codigo, std::initializer_list<const char *> lista)
{
    for (const char *c : lista)
        if (codigo == QLatin1String(c))
            return true;
    return false;
}
} // namespace contas
