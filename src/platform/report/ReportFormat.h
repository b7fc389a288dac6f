#pragma once

#include <QString>
#include <QVariant>

namespace report
{
// The display format of a text object (DisplayFormat.Kind and DisplayFormat.FormatStr of the template).
struct DisplayFormat
{
    enum class Kind
    {
        Text,
        Numeric,  // "#,##0.00" display patterns, or "%2.2n", "%2.2f", "%d", "%g"
        DateTime, // "dd/mm/yyyy", "dd/mm/yyyy hh:nn:ss", "hh:mm"
        Boolean   // "Não,Sim": the texts for false and true
    };
    Kind kind = Kind::Text;
    QString format;
};

QString formatValue(const QVariant &value, const DisplayFormat &format);

// Decimal places a numeric format shows (for spreadsheet cells); -1 when it is not a fixed number.
int formatDecimals(const DisplayFormat &format);
} // namespace report
