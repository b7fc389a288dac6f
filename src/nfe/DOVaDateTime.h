#pragma once

// Date-time texts of the fiscal documents.

#include <QDateTime>
#include <QString>

namespace DOVaDateTime
{
// yyyy-mm-ddThh:nn:ss followed by the UTC offset ("-03:00") that the process-wide time-zone setting gives for the
// state of the IBGE code at that moment; the wall time itself is written as it is.
QString DateTimeWithTimeZone(const QDateTime &ADataHora, int AcUF);
// yyyy-mm-ddThh:nn:ss, no offset.
QString DateTimeTodh(const QDateTime &ADataHora);
// The same moment as wall time of the state (abbreviation); a time without zone counts as the machine's.
QDateTime AjustarDataHoraParaUf(const QDateTime &ADataHora, const QString &AUF);
} // namespace DOVaDateTime
