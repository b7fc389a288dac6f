/*
 * Builds input for report tests and reads the finished output back as plain values a test can
 * compare. Templates and rows come from the fixture folder or are made in memory, while PDF text
 * is taken from an external pdftotext process and ZIP entries from libzip. The bytes of a sheet's
 * XML entry can go to the cell readers, which return rows of strings. No state is kept between
 * calls, and most failures come back as an empty result, so a test should check for content it
 * expects.
 */
#include "ReportTestSupport.h"

#include <QFile>
#include <QProcess>
#include <QXmlStreamReader>
#include <zip.h>

namespace reporttest
{
QString fixture(const QString &name)
{
    return qEnvironmentVariable("VELQUOR_FIXTURES") + QStringLiteral("/report/") + name;
}

// A file that cannot be opened gives the same empty array as a file with no bytes.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::unique_ptr<report::TableDataset> salesRows(int extraRows)
{
    auto ds = std::make_unique<report::TableDataset>(
        QStringLiteral("frxDBDataset1"),
        QStringList{QStringLiteral("loja"), QStringLiteral("produto"), QStringLiteral("qtd"), QStringLiteral("valor")});
    ds->appendRow({QStringLiteral("01"), QStringLiteral("Arroz 5kg"), 2, QVariant::fromValue(Money::fromRaw(105000))});
    ds->appendRow({QStringLiteral("01"), QStringLiteral("Feijão 1kg"), 1, QVariant::fromValue(Money::fromRaw(82500))});
    ds->appendRow(
        {QStringLiteral("02"), QStringLiteral("Café 500g"), 3, QVariant::fromValue(Money::fromRaw(12345000))});
    // Extra rows all belong to store 03 and are numbered from 1: extraRows = 2 adds "Item 1" and
    // "Item 2".
    for (int i = 0; i < extraRows; ++i)
        ds->appendRow({QStringLiteral("03"), QStringLiteral("Item %1").arg(i + 1), 1, QVariant::fromValue(Money(1))});
    return ds;
}

QString pdfText(const QString &path, int firstPage, int lastPage)
{
    QStringList args{QStringLiteral("-layout")};
    if (firstPage > 0)
        args << QStringLiteral("-f") << QString::number(firstPage);
    if (lastPage > 0)
        args << QStringLiteral("-l") << QString::number(lastPage);
    // The "-" in place of an output file sends the text to standard output, which is read below.
    args << path << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    // Waits at most 30 seconds. If pdftotext cannot start, the text is empty and pdfPageCount
    // gives 0.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPageCount(const QString &path)
{
    // pdftotext ends every page with a form feed.
    return int(pdfText(path).count(u'\f'));
}

std::optional<QByteArray> zipEntry(const QString &path, const QString &entry)
{
    int err = 0;
    // ZIP_CHECKCONS makes libzip run stricter consistency checks, so a damaged archive fails here
    // instead of being read leniently.
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!za)
        return std::nullopt;
    std::optional<QByteArray> out;
    zip_stat_t st;
    if (zip_stat(za, entry.toUtf8().constData(), 0, &st) == 0)
        if (zip_file_t *f = zip_fopen(za, entry.toUtf8().constData(), 0))
        {
            QByteArray bytes(qsizetype(st.size), '\0');
            // zip_fread returns the bytes read or -1, so a short or failed read leaves the result
            // as nullopt rather than half an entry.
            if (zip_fread(f, bytes.data(), st.size) == zip_int64_t(st.size))
                out = bytes;
            zip_fclose(f);
        }
    zip_close(za);
    return out;
}

QStringList zipEntries(const QString &path)
{
    int err = 0;
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!za)
        return {};
    QStringList names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i)
        names << QString::fromUtf8(zip_get_name(za, zip_uint64_t(i), 0));
    zip_close(za);
    return names;
}

QList<QStringList> odsCells(const QByteArray &xml)
{
    QList<QStringList> rows;
    QXmlStreamReader r(xml);
    QString pending;
    while (!r.atEnd())
    {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("table-row"))
            rows.append(QStringList());
        else if (r.isStartElement() && r.name() == QLatin1String("table-cell"))
        {
            const auto value = r.attributes().value(QStringLiteral("office:value"));
            // The "=" marks a stored value, telling a number from text that looks the same:
            // office:value 12.5 shown as "12,50" becomes "=12.5". The value waits in pending until
            // the cell's paragraph is reached.
            pending = value.isNull() ? QString() : u'=' + value.toString();
            rows.last().append(QString());
        }
        else if (r.isStartElement() && r.name() == QLatin1String("p"))
        {
            const QString t = r.readElementText();
            rows.last().last() = pending.isEmpty() ? t : pending;
        }
    }
    return rows;
}

QList<QStringList> xlsxCells(const QByteArray &xml)
{
    QList<QStringList> rows;
    QXmlStreamReader r(xml);
    int col = 0;
    while (!r.atEnd())
    {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("row"))
            rows.append(QStringList());
        else if (r.isStartElement() && r.name() == QLatin1String("c"))
        {
            const QString ref = r.attributes().value(QStringLiteral("r")).toString();
            // Reads the column letters as a base 26 number and skips the row digits: "AB12" gives
            // 1, then 1 * 26 + 2 = 28, and the decrement makes it index 27.
            col = 0;
            for (QChar c : ref)
                if (c.isLetter())
                    col = col * 26 + (c.unicode() - 'A' + 1);
            --col;
            // A sheet may leave out empty cells, so the row is padded up to this column: C1
            // straight after A1 puts an empty text at index 1.
            while (rows.last().size() <= col)
                rows.last().append(QString());
        }
        else if (r.isStartElement() && r.name() == QLatin1String("v"))
            rows.last()[col] = u'=' + r.readElementText();
        else if (r.isStartElement() && r.name() == QLatin1String("t"))
            rows.last()[col] = r.readElementText();
    }
    return rows;
}

QByteArray pageTemplate(const QString &bands, const QString &pageAttributes)
{
    // Both texts are filled in by one arg call, so a "%1" or "%2" inside the bands is left as it
    // is.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TfrxReport>\n"
                          "<TfrxReportPage Name=\"Page1\" PaperWidth=\"210\" PaperHeight=\"297\" %2>\n%1\n"
                          "</TfrxReportPage>\n</TfrxReport>\n")
        .arg(bands, pageAttributes)
        .toUtf8();
}
} // namespace reporttest
