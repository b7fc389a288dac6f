#include "platform/sys/BrFormat.h"

#include "platform/sys/DecimalDigits.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace br
{
namespace
{
using Decimal = decimal::Digits;
using decimal::isZero;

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

// One section of a pattern, its placeholders and literals found once.
struct Section
{
    bool empty = true;
    bool placeholder = false;
    QString whole; // the literal text of a section without placeholders
    QString prefix;
    QString suffix;
    int minInt = 0;
    int minFrac = 0;
    int maxFrac = 0;
    bool grouping = false;
};

struct Pattern
{
    std::vector<Section> sections;
    int probeDecimals = 0; // the first section's decimals, as the zero test counts them
};

QString literalOf(const QString &s)
{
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
}

Section parseSection(const QString &section)
{
    Section out;
    out.empty = section.isEmpty();
    // Find the placeholder span and its shape.
    int first = -1, last = -1;
    bool seenPoint = false;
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
                ++out.maxFrac;
                if (c == u'0')
                    out.minFrac = out.maxFrac;
            }
            else if (c == u'0')
                ++out.minInt;
        }
        else if (c == u'.' && !seenPoint && first >= 0)
        {
            seenPoint = true;
            last = i;
        }
        else if (c == u',' && !seenPoint && first >= 0)
            out.grouping = true;
    }
    if (first < 0)
    {
        out.whole = literalOf(section);
        return out;
    }
    out.placeholder = true;
    out.prefix = literalOf(section.left(first));
    out.suffix = literalOf(section.mid(last + 1));
    return out;
}

Pattern parsePattern(const QString &pattern)
{
    Pattern p;
    const QStringList sections = splitSections(pattern);
    for (const QString &s : sections)
        p.sections.push_back(parseSection(s));
    const QString &s0 = sections[0];
    const int point = s0.indexOf(u'.');
    if (point >= 0)
        for (int i = point + 1; i < s0.size() && (s0[i] == u'0' || s0[i] == u'#'); ++i)
            ++p.probeDecimals;
    return p;
}

// Reports format thousands of values with a few patterns: each is read once.
const Pattern &patternOf(const QString &pattern)
{
    thread_local QHash<QString, std::shared_ptr<const Pattern>> known;
    auto it = known.constFind(pattern);
    if (it == known.constEnd())
    {
        if (known.size() > 256)
            known.clear();
        it = known.insert(pattern, std::make_shared<const Pattern>(parsePattern(pattern)));
    }
    return **it;
}

// A money magnitude (four decimals) rounded half up to n decimals: whole units and the decimals' digits.
struct RoundedMoney
{
    quint64 units = 0;
    quint64 frac = 0; // min(n, 4) digits
    int digits = 0;

    bool isZero() const { return units == 0 && frac == 0; }
    int fracDigit(int i) const // beyond the money's four decimals, zeros
    {
        if (i >= digits)
            return 0;
        quint64 v = frac;
        for (int k = digits - 1; k > i; --k)
            v /= 10;
        return int(v % 10);
    }
};

RoundedMoney roundedMoney(quint64 magnitude, int n)
{
    RoundedMoney r;
    r.digits = qMin(n, 4);
    quint64 drop = 1;
    for (int k = r.digits; k < 4; ++k)
        drop *= 10;
    quint64 kept = magnitude / drop;
    if (drop > 1 && magnitude % drop >= drop / 2)
        ++kept;
    quint64 scale = 1;
    for (int k = 0; k < r.digits; ++k)
        scale *= 10;
    r.units = kept / scale;
    r.frac = kept % scale;
    return r;
}

QString applySection(const Section &section, Decimal d)
{
    if (!section.placeholder)
        return section.whole;

    roundTo(d, section.maxFrac);
    QString intPart = d.intDigits;
    if (intPart.size() < section.minInt)
        intPart = QString(section.minInt - intPart.size(), u'0') + intPart;
    if (section.grouping)
    {
        for (int i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, ThousandSeparator);
    }
    QString frac = d.fracDigits;
    while (frac.size() > section.minFrac && frac.endsWith(u'0'))
        frac.chop(1);
    QString number = intPart;
    if (!frac.isEmpty())
        number += DecimalSeparator + frac;
    return section.prefix + number + section.suffix;
}

QString format(const QString &pattern, Decimal d)
{
    const Pattern &p = patternOf(pattern);
    const std::vector<Section> &sections = p.sections;
    // Rounded to the positive section's decimals first, so a value that shows as zero takes the zero section.
    Decimal probe = d;
    roundTo(probe, p.probeDecimals);
    if (isZero(probe))
    {
        d.negative = false;
        if (sections.size() >= 3 && !sections[2].empty)
            return applySection(sections[2], d);
        return applySection(sections[0], d);
    }
    if (d.negative)
    {
        if (sections.size() >= 2 && !sections[1].empty)
            return applySection(sections[1], d);
        return u'-' + applySection(sections[0], d);
    }
    return applySection(sections[0], d);
}
}

QString formatFloat(const QString &pattern, Money value)
{
    const Pattern &p = patternOf(pattern);
    const quint64 magnitude = value.raw() < 0 ? 0 - quint64(value.raw()) : quint64(value.raw());
    const std::vector<Section> &sections = p.sections;
    const Section *section = &sections[0];
    bool minus = false;
    if (roundedMoney(magnitude, p.probeDecimals).isZero())
    {
        if (sections.size() >= 3 && !sections[2].empty)
            section = &sections[2];
    }
    else if (value.raw() < 0)
    {
        if (sections.size() >= 2 && !sections[1].empty)
            section = &sections[1];
        else
            minus = true;
    }
    if (!section->placeholder)
        return minus ? u'-' + section->whole : section->whole;
    // The same digits as applySection's, worked out on the integer and written in place: a report formats a
    // value per row and column, and building the text piece by piece cost more than the rest of the field.
    const RoundedMoney r = roundedMoney(magnitude, section->maxFrac);
    char16_t units[24]; // least significant first
    int unitDigits = 0;
    for (quint64 u = r.units; u > 0; u /= 10)
        units[unitDigits++] = char16_t(u'0' + u % 10);
    const qsizetype intDigits = std::max<qsizetype>(unitDigits, section->minInt);
    const qsizetype separators = section->grouping && intDigits > 0 ? (intDigits - 1) / 3 : 0;
    int frac = section->maxFrac;
    while (frac > section->minFrac && r.fracDigit(frac - 1) == 0)
        --frac;
    QString out((minus ? 1 : 0) + section->prefix.size() + intDigits + separators + (frac > 0 ? frac + 1 : 0) +
                    section->suffix.size(),
                Qt::Uninitialized);
    char16_t *w = reinterpret_cast<char16_t *>(out.data());
    const auto put = [&w](const QString &text)
    {
        std::copy_n(reinterpret_cast<const char16_t *>(text.constData()), text.size(), w);
        w += text.size();
    };
    if (minus)
        *w++ = u'-';
    put(section->prefix);
    for (qsizetype k = 0; k < intDigits; ++k)
    {
        if (k > 0 && separators > 0 && (intDigits - k) % 3 == 0)
            *w++ = ThousandSeparator.unicode();
        const qsizetype d = intDigits - 1 - k;
        *w++ = d < unitDigits ? units[d] : u'0';
    }
    if (frac > 0)
    {
        *w++ = DecimalSeparator.unicode();
        for (int i = 0; i < frac; ++i)
            *w++ = char16_t(u'0' + r.fracDigit(i));
    }
    put(section->suffix);
    return out;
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
