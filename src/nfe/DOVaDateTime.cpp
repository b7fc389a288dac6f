#include "nfe/DOVaDateTime.h"

#include "nfe/DOVaTimeZone.h"
#include "nfe/pcnConversao.h"

#include <QHash>
#include <QTimeZone>

namespace DOVaDateTime
{
namespace
{
// The zone's offset at a local time. Placing a local time in a zone is slow, so a day whose offset is the same at
// its first and its last second is placed once.
int offsetAt(const QTimeZone &zone, const QDateTime &local)
{
    static QHash<QString, int> days;
    const QString key = QString::fromUtf8(zone.id()) + u'|' + local.date().toString(Qt::ISODate);
    if (const auto it = days.constFind(key); it != days.constEnd())
        return *it;
    const int atStart = zone.offsetFromUtc(QDateTime(local.date(), QTime(0, 0), zone));
    const int atEnd = zone.offsetFromUtc(QDateTime(local.date(), QTime(23, 59, 59), zone));
    if (atStart == atEnd && !zone.id().isEmpty())
    {
        if (days.size() > 4096)
            days.clear();
        days.insert(key, atStart);
        return atStart;
    }
    return zone.offsetFromUtc(QDateTime(local.date(), local.time(), zone));
}
} // namespace

QString DateTimeWithTimeZone(const QDateTime &ADataHora, int AcUF)
{
    const QTimeZone zone = DOVaTimeZone::TimeZoneSetting(pcnConversao::CodigoUFparaUF(AcUF));
    const int seconds = offsetAt(zone, ADataHora);
    const int minutes = (seconds < 0 ? -seconds : seconds) / 60;
    return DateTimeTodh(ADataHora) + (seconds < 0 ? u'-' : u'+') +
           QStringLiteral("%1:%2")
               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
               .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString DateTimeTodh(const QDateTime &ADataHora)
{
    return ADataHora.date().toString(QStringLiteral("yyyy-MM-dd")) + u'T' +
           ADataHora.time().toString(QStringLiteral("HH:mm:ss"));
}

QDateTime AjustarDataHoraParaUf(const QDateTime &ADataHora, const QString &AUF)
{
    const QDateTime naUF = ADataHora.toTimeZone(DOVaTimeZone::TimeZoneUF(AUF));
    return QDateTime(naUF.date(), naUF.time());
}
} // namespace DOVaDateTime
