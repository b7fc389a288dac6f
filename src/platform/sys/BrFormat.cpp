#include "platform/sys/BrFormat.h"

#include "platform/sys/DecimalDigits.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace br
{
namespace
{
using Decimal = decimal::Digits;
using decimal::isZero;

Decimal fromMoney(Money v)
{
    return decimal::digitsOf(v);
}

// 15 significant digits first, so 2.675 stays 2.675 and rounds as a person would.
Decimal fromDouble(double v)
{
    return decimal::digitsOf(v, 15);
}

// Round half away from zero to n decimals, on the digits.
void roundTo(Decimal &d, int n)
{
    decimal::roundHalfUp(d, n);
}

QStringList splitSections(const QString &pattern)
{
    QStringList out;
    QString cur;
    QChar quote;
    for (QChar c : pattern)
    {
        if (!quote.isNull())
        {
            if (c == quote)
                quote = QChar();
            cur += c;
        }
        else if (c == u'"' || c == u'\'')
        {
            quote = c;
            cur += c;
        }
        else if (c == u';')
        {
            out << cur;
            cur.clear();
        }
        else
            cur += c;
    }
    out << cur;
    return out;
}

QString applySection(const QString &section, Decimal d)
{
    // Find the placeholder span and its shape.
    int first = -1, last = -1, minInt = 0, minFrac = 0, maxFrac = 0;
    bool grouping = false, seenPoint = false;
    QChar quote;
    for (int i = 0; i < section.size(); ++i)
    {
        const QChar c = section[i];
        if (!quote.isNull())
        {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'"' || c == u'\'')
        {
            quote = c;
            continue;
        }
        if (c == u'0' || c == u'#')
        {
            if (first < 0)
                first = i;
            last = i;
            if (seenPoint)
            {
                ++maxFrac;
                if (c == u'0')
                    minFrac = maxFrac;
            }
            else if (c == u'0')
                ++minInt;
        }
        else if (c == u'.' && !seenPoint && first >= 0)
        {
            seenPoint = true;
            last = i;
        }
        else if (c == u',' && !seenPoint && first >= 0)
            grouping = true;
    }

    auto literal = [](const QString &s) {
        QString out;
        QChar q;
        for (QChar c : s)
        {
            if (!q.isNull())
            {
                if (c == q)
                    q = QChar();
                else
                    out += c;
            }
            else if (c == u'"' || c == u'\'')
                q = c;
            else
                out += c;
        }
        return out;
    };

    if (first < 0)
        return literal(section);

    roundTo(d, maxFrac);
    QString intPart = d.intDigits;
    if (intPart.size() < minInt)
        intPart = QString(minInt - intPart.size(), u'0') + intPart;
    if (grouping)
    {
        for (int i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, ThousandSeparator);
    }
    QString frac = d.fracDigits;
    while (frac.size() > minFrac && frac.endsWith(u'0'))
        frac.chop(1);
    QString number = intPart;
    if (!frac.isEmpty())
        number += DecimalSeparator + frac;
    return literal(section.left(first)) + number + literal(section.mid(last + 1));
}

QString format(const QString &pattern, Decimal d)
{
    const QStringList sections = splitSections(pattern);
    // Rounded to the positive section's decimals first, so a value that shows as zero takes the zero section.
    Decimal probe = d;
    {
        int maxFrac = 0;
        const QString &s0 = sections[0];
        const int point = s0.indexOf(u'.');
        if (point >= 0)
            for (int i = point + 1; i < s0.size() && (s0[i] == u'0' || s0[i] == u'#'); ++i)
                ++maxFrac;
        roundTo(probe, maxFrac);
    }
    if (isZero(probe))
    {
        d.negative = false;
        if (sections.size() >= 3 && !sections[2].isEmpty())
            return applySection(sections[2], d);
        return applySection(sections[0], d);
    }
    if (d.negative)
    {
        if (sections.size() >= 2 && !sections[1].isEmpty())
            return applySection(sections[1], d);
        return u'-' + applySection(sections[0], d);
    }
    return applySection(sections[0], d);
}
}

QString formatFloat(const QString &pattern, Money value)
{
    return format(pattern, fromMoney(value));
}

QString formatFloat(const QString &pattern, double value)
{
    return format(pattern, fromDouble(value));
}

QString formatMoney(Money value)
{
    return formatFloat(QString::fromLatin1(MoneyFormat), value);
}

std::optional<Money> parseMoney(const QString &text)
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*([-+]?)(\d{1,3}(?:\.\d{3})+|\d*)(?:,(\d*))?\s*$)"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    QString intPart = m.captured(2).remove(ThousandSeparator);
    const QString frac = m.captured(3);
    if (intPart.isEmpty() && frac.isEmpty())
        return std::nullopt;
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    return Money::fromString(m.captured(1) + intPart + (frac.isEmpty() ? QString() : u'.' + frac));
}

std::optional<double> parseDouble(const QString &text)
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*([-+]?)(\d{1,3}(?:\.\d{3})+|\d*)(?:,(\d*))?\s*$)"));
    const auto m = re.match(text);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;
    const QString c = m.captured(1) + (m.captured(2).isEmpty() ? QStringLiteral("0") : m.captured(2).remove(ThousandSeparator))
                      + u'.' + (m.captured(3).isEmpty() ? QStringLiteral("0") : m.captured(3));
    bool ok = false;
    const double v = c.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

QString formatDate(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString formatDateTime(const QDateTime &value)
{
    return value.isValid() ? value.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString();
}

std::optional<QDate> parseDate(const QString &text)
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{2}|\d{4})\s*$)"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    int year = m.captured(3).toInt();
    if (m.captured(3).size() == 2)
        year += 2000;
    const QDate d(year, m.captured(2).toInt(), m.captured(1).toInt());
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}
}
