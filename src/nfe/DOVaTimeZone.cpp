/*
 * Chooses the time zone for a document from one process-wide setting and the state's abbreviation.
 * TimeZoneSetting() looks at the setting's mode and then asks TimeZoneUF(), parses the configured
 * text or takes the system zone. The setting and the cache of zones are function statics, so all
 * callers in the process share them.
 */
#include "nfe/DOVaTimeZone.h"

#include <QHash>
#include <QRegularExpression>

namespace
{
TTimeZoneConf &setting()
{
    // Built on the first call, so it exists whenever it is asked for.
    static TTimeZoneConf conf;
    return conf;
}

struct StateZone
{
    const char *uf;
    const char *zone;
};

// States that keep a zone other than Brasília time's (America/Sao_Paulo), or share it under another name.
const StateZone stateZones[] = {
    {"AC", "America/Rio_Branco"}, {"AM", "America/Manaus"},    {"RR", "America/Boa_Vista"},
    {"RO", "America/Porto_Velho"}, {"MT", "America/Cuiaba"},   {"MS", "America/Campo_Grande"},
    {"PA", "America/Belem"},      {"AP", "America/Belem"},     {"TO", "America/Araguaina"},
    {"MA", "America/Fortaleza"},  {"PI", "America/Fortaleza"}, {"CE", "America/Fortaleza"},
    {"RN", "America/Fortaleza"},  {"PB", "America/Fortaleza"}, {"PE", "America/Recife"},
    {"AL", "America/Maceio"},     {"SE", "America/Maceio"},    {"BA", "America/Bahia"},
};
}

namespace DOVaTimeZone
{
void SetTimeZoneConf(const TTimeZoneConf &conf) { setting() = conf; }
TTimeZoneConf GetTimeZoneConf() { return setting(); }

QTimeZone TimeZoneUF(const QString &uf)
{
    // A zone is read from the system's database once; every dated element of every note asks again.
    static QHash<QByteArray, QTimeZone> zones;
    const QString u = uf.trimmed().toUpper();
    // This name stays when no row matches, as for an empty abbreviation. " am " is trimmed and
    // upper-cased to "AM" and gives America/Manaus.
    QByteArray name = "America/Sao_Paulo";
    for (const auto &s : stateZones)
        if (u == QLatin1String(s.uf))
            name = s.zone;
    auto it = zones.find(name);
    if (it == zones.end())
        it = zones.insert(name, QTimeZone(name));
    return *it;
}

QTimeZone TimeZoneSetting(const QString &uf)
{
    const TTimeZoneConf &conf = setting();
    switch (conf.ModoDeteccao)
    {
    case tzPCN:
        return TimeZoneUF(uf);
    case tzManual:
    {
        static const QRegularExpression offset(QStringLiteral("^([+-])(\\d{2}):?(\\d{2})$"));
        const auto m = offset.match(conf.TimeZoneStr.trimmed());
        if (m.hasMatch())
        {
            // "-03:00" gives (3 * 60 + 0) * 60 = 10800, negated below to -10800. The colon is
            // optional, the sign is not.
            const int seconds = (m.captured(2).toInt() * 60 + m.captured(3).toInt()) * 60;
            return QTimeZone(m.captured(1) == QLatin1String("-") ? -seconds : seconds);
        }
        // Text that is not an offset is tried as a zone name; an unknown name falls back to the
        // system zone.
        const QTimeZone named(conf.TimeZoneStr.trimmed().toUtf8());
        return named.isValid() ? named : QTimeZone::systemTimeZone();
    }
    case tzSistema:
        break;
    }
    return QTimeZone::systemTimeZone();
}
}
