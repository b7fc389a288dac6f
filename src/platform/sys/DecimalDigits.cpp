#include "platform/sys/DecimalDigits.h"

#include <cmath>

namespace decimal
{
namespace
{
void stripLeadingZeros(QString &s)
{
    qsizetype n = 0;
    while (n < s.size() && s[n] == u'0')
        ++n;
    s.remove(0, n);
}
} // namespace

Digits digitsOf(Money value)
{
    Digits d;
    QString s = value.toString(4); // "-123.4500"
    d.negative = s.startsWith(u'-');
    if (d.negative)
        s.remove(0, 1);
    const qsizetype dot = s.indexOf(u'.');
    d.intDigits = s.left(dot);
    d.fracDigits = s.mid(dot + 1);
    stripLeadingZeros(d.intDigits);
    return d;
}

Digits digitsOf(double value, int significantDigits)
{
    Digits d;
    if (!std::isfinite(value))
        return d;
    d.negative = std::signbit(value);
    const QString s = QString::number(std::fabs(value), 'e', significantDigits - 1);
    const qsizetype e = s.indexOf(u'e');
    const int exp = s.mid(e + 1).toInt();
    QString mant = s.left(e);
    mant.remove(u'.');
    if (exp >= 0)
    {
        if (mant.size() < exp + 1)
            mant += QString(exp + 1 - mant.size(), u'0');
        d.intDigits = mant.left(exp + 1);
        d.fracDigits = mant.mid(exp + 1);
    }
    else
        d.fracDigits = QString(-exp - 1, u'0') + mant;
    stripLeadingZeros(d.intDigits);
    return d;
}

void roundHalfUp(Digits &d, int n)
{
    if (d.fracDigits.size() <= n)
    {
        d.fracDigits += QString(n - d.fracDigits.size(), u'0');
        return;
    }
    const bool up = d.fracDigits[n].digitValue() >= 5;
    QString all = d.intDigits + d.fracDigits.left(n);
    if (up)
    {
        qsizetype i = all.size() - 1;
        for (; i >= 0 && all[i] == u'9'; --i)
            all[i] = u'0';
        if (i < 0)
            all.prepend(u'1');
        else
            all[i] = QChar(all[i].unicode() + 1);
    }
    d.intDigits = all.left(all.size() - n);
    d.fracDigits = all.right(n);
    stripLeadingZeros(d.intDigits);
}

bool isZero(const Digits &d)
{
    for (QChar c : d.intDigits + d.fracDigits)
        if (c != u'0')
            return false;
    return true;
}
} // namespace decimal
