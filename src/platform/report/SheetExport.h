#pragma once

#include "platform/report/PreparedReport.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace report
{
// The prepared pages as one grid: a row per line of texts, a column per distinct left edge. Page headers come
// once (from the first page), page footers not at all.
struct SheetCell
{
    QString text;
    QVariant number; // set for numeric cells
    int decimals = -1;
};

struct Sheet
{
    QList<double> columnWidths; // template pixels
    QList<QList<SheetCell>> rows;
};

Sheet buildSheet(const PreparedReport &report);

std::optional<QByteArray> writeOds(const Sheet &sheet, QString *error);
std::optional<QByteArray> writeXlsx(const Sheet &sheet, QString *error);

// A ZIP archive built in memory; an entry named "mimetype" is stored uncompressed, as ODF asks.
std::optional<QByteArray> zipArchive(const QList<std::pair<QString, QByteArray>> &files, QString *error);
} // namespace report
