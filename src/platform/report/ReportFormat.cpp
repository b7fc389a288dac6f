#include "platform/report/ReportFormat.h"

#include "platform/report/ReportExpression.h"
#include "platform/sys/BrFormat.h"

#include <QHash>
#include <QRegularExpression>
#include <QTime>

namespace report
{
namespace
{
struct PrintfSpec
{
    QChar conversion;
    int precision = -1;
};

// "%2.2n" and its kin, as the report designer writes them.
std::optional<PrintfSpec> printfSpec(const QString &format)
{
    static const QRegularExpression re(QStringLiteral(R"(^%-?\d*(?:\.(\d+))?([nfdgme])$)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(format.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    PrintfSpec s;
    s.conversion = m.captured(2).toLower()[0];
    if (m.capturedLength(1) > 0)
        s.precision = m.captured(1).toInt();
    return s;
}

// The display pattern equivalent to a printf-style numeric format; empty for the general form.
QString patternOfUncached(const QString &format)
{
    const auto spec = printfSpec(format);
    if (!spec)
        return format;
    const QString decimals = spec->precision > 0 ? u'.' + QString(spec->precision, u'0') : QString();
    switch (spec->conversion.unicode())
    {
    case 'n':
    case 'm':
        return QStringLiteral("#,##0") + (spec->precision < 0 ? QStringLiteral(".00") : decimals);
    case 'f':
        return u'0' + (spec->precision < 0 ? QStringLiteral(".00") : decimals);
    case 'd':
        return QStringLiteral("0");
    default:
        return {};
    }
}

// A report formats thousands of values with its few formats: each is worked out once.
QString patternOf(const QString &format)
{
    thread_local QHash<QString, QString> known;
    const auto it = known.constFind(format);
    if (it != known.constEnd())
        return *it;
    if (known.size() > 256)
        known.clear();
    const QString pattern = patternOfUncached(format);
    known.insert(format, pattern);
    return pattern;
}

QString formatNumber(const QVariant &value, const QString &format)
{
    const QString pattern = patternOf(format);
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return pattern.isEmpty() ? toText(value) : br::formatFloat(pattern, value.toDouble());
    const auto m = toMoney(value);
    if (!m)
        return toText(value); // not a number: shown as it is
    return pattern.isEmpty() ? toText(QVariant::fromValue(*m)) : br::formatFloat(pattern, *m);
}

// Date format of the report designer (d, m, yy, h, n, s; "mm" right after an hour means minutes) in Qt's terms.
QString qtDateFormat(const QString &format)
{
    QString out;
    bool afterHour = false;
    for (qsizetype i = 0; i < format.size();)
    {
        const QChar c = format[i].toLower();
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run].toLower() == c)
            ++run;
        if (c == u'"' || c == u'\'')
        {
            const qsizetype end = format.indexOf(format[i], i + 1);
            const QString literal = format.mid(i + 1, (end < 0 ? format.size() : end) - i - 1);
            out += u'\'' + QString(literal).replace(u'\'', QStringLiteral("''")) + u'\'';
            i = end < 0 ? format.size() : end + 1;
            continue;
        }
        if (c == u'm' && afterHour)
            out += QString(qMin<qsizetype>(run, 2), u'm');
        else if (c == u'm')
            out += QString(qMin<qsizetype>(run, 4), u'M');
        else if (c == u'n')
            out += QString(qMin<qsizetype>(run, 2), u'm');
        else if (c == u'h')
            out += QString(qMin<qsizetype>(run, 2), u'H');
        else if (c == u'd' || c == u'y' || c == u's' || c == u'z')
            out += QString(run, c);
        else if (c.isLetter())
            out += u'\'' + format.mid(i, run) + u'\'';
        else
            out += format.mid(i, run);
        if (c.isLetter())
            afterHour = (c == u'h');
        i += run;
    }
    return out;
}

QString formatDateTime(const QVariant &value, const QString &format)
{
    QDateTime dt;
    switch (value.typeId())
    {
    case QMetaType::QDate:
        dt = QDateTime(value.toDate(), QTime(0, 0));
        break;
    case QMetaType::QDateTime:
        dt = value.toDateTime();
        break;
    case QMetaType::QTime:
        dt = QDateTime(QDate(1899, 12, 30), value.toTime());
        break;
    case QMetaType::QString:
        if (const auto d = br::parseDate(value.toString().trimmed()))
            dt = QDateTime(*d, QTime(0, 0));
        break;
    default:
        break;
    }
    if (!dt.isValid())
        return toText(value);
    if (format.trimmed().isEmpty())
        return value.typeId() == QMetaType::QDateTime ? br::formatDateTime(dt) : br::formatDate(dt.date());
    return dt.toString(qtDateFormat(format));
}
} // namespace

QString formatValue(const QVariant &value, const DisplayFormat &format)
{
    if (value.isNull())
        return {};
    switch (format.kind)
    {
    case DisplayFormat::Kind::Numeric:
        return formatNumber(value, format.format);
    case DisplayFormat::Kind::DateTime:
        return formatDateTime(value, format.format);
    case DisplayFormat::Kind::Boolean:
    {
        const QStringList texts = format.format.split(u',');
        if (texts.size() == 2)
            return toBool(value) ? texts[1] : texts[0];
        return toText(value);
    }
    case DisplayFormat::Kind::Text:
        break;
    }
    return toText(value);
}

int formatDecimals(const DisplayFormat &format)
{
    if (format.kind != DisplayFormat::Kind::Numeric)
        return -1;
    const QString pattern = patternOf(format.format);
    if (pattern.isEmpty() || pattern.contains(u';'))
        return -1;
    const qsizetype dot = pattern.indexOf(u'.');
    return dot < 0 ? 0 : int(pattern.size() - dot - 1);
}
} // namespace report
