#pragma once

#include "platform/sys/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

// Brazilian display and parsing of numbers and dates: decimal comma, "." for thousands, dd/mm/yyyy.
// Every window formats and parses through here, whatever the process locale.
namespace br
{
inline constexpr QChar DecimalSeparator = u',';
inline constexpr QChar ThousandSeparator = u'.';
inline constexpr const char *MoneyFormat = "###,###,##0.00";

// Display pattern as the windows write it: "0" and "#" digit placeholders, "." the decimal point, "," anywhere in
// the integer part turns thousands grouping on, quoted text is literal, up to three ";"-separated sections
// (positive;negative;zero). Values round half away from zero on their decimal digits.
QString formatFloat(const QString &pattern, Money value);
QString formatFloat(const QString &pattern, double value);

// "###,###,##0.00": 1234.56 gives "1.234,56".
QString formatMoney(Money value);

// "1.234,56", "-0,5", "1234": thousands dots only in groups of three; nullopt for anything else.
std::optional<Money> parseMoney(const QString &text);
std::optional<double> parseDouble(const QString &text);

QString formatDate(const QDate &date);           // dd/mm/yyyy; empty for an invalid date
QString formatDateTime(const QDateTime &value);  // dd/mm/yyyy hh:mm:ss
// "dd/mm/yyyy" or "dd/mm/yy" (two-digit years read as 20yy); nullopt for anything that is not a real date.
std::optional<QDate> parseDate(const QString &text);
}
