#pragma once

// Time-zone settings of the date utilities: how the current time of a fiscal document is taken.

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <cstdint>

enum TTimeZoneModoDeteccao : std::uint8_t
{
    tzSistema, tzPCN, tzManual
};

struct TTimeZoneConf
{
    TTimeZoneModoDeteccao ModoDeteccao = tzSistema;
    QString TimeZoneStr;  // "-03:00" and the like, for tzManual
};

namespace DOVaTimeZone
{
// The process-wide setting.
void SetTimeZoneConf(const TTimeZoneConf &conf);
TTimeZoneConf GetTimeZoneConf();
// The standard zone of a state (abbreviation); Brasília time for an unknown one.
QTimeZone TimeZoneUF(const QString &uf);
// The zone the process-wide setting gives for a state: the system's, the state's or the configured offset.
QTimeZone TimeZoneSetting(const QString &uf);
}
