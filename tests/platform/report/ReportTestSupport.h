#pragma once

#include "platform/report/Report.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

namespace reporttest
{
QString fixture(const QString &name); // tests/fixtures/report/<name>
QByteArray readFile(const QString &path);

// The sales rows of the fixture template: two stores, three products.
std::unique_ptr<report::TableDataset> salesRows(int extraRows = 0);

// Text of a PDF through pdftotext (layout kept); pages from 1, 0 = all.
QString pdfText(const QString &path, int firstPage = 0, int lastPage = 0);
int pdfPageCount(const QString &path);

// One entry of a ZIP archive; nullopt when the archive or the entry cannot be read.
std::optional<QByteArray> zipEntry(const QString &path, const QString &entry);
QStringList zipEntries(const QString &path);

// Cells of a spreadsheet as rows of texts (ODS: office:value or the text; XLSX: the value or the inline text).
QList<QStringList> odsCells(const QByteArray &contentXml);
QList<QStringList> xlsxCells(const QByteArray &sheetXml);

// A report template made of one page with the given bands (XML inside TfrxReportPage).
QByteArray pageTemplate(const QString &bands, const QString &pageAttributes = {});
} // namespace reporttest
