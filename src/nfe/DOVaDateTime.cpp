#include "nfe/DOVaDateTime.h"

#include "nfe/DOVaTimeZone.h"
#include "nfe/pcnConversao.h"

#include <QTimeZone>

namespace DOVaDateTime
{
QString DateTimeWithTimeZone(const QDateTime &ADataHora, int AcUF)
{
    const QTimeZone zone = DOVaTimeZone::TimeZoneSetting(pcnConversao::CodigoUFparaUF(AcUF));
    const int seconds = zone.offsetFromUtc(QDateTime(ADataHora.date(), ADataHora.time(), zone));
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
