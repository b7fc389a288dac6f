/*
 * Turns the text items of a prepared report into a spreadsheet and writes it, in memory, as an ODS
 * or XLSX file. buildSheet derives rows and columns from where the texts stand on the pages, and
 * both writers take the Sheet it returns. They build their XML parts with XmlDoc and pass them to
 * zipArchive, which answers the finished bytes, or nullopt with the reason in *error. Between
 * buildSheet and the writers two rules hold: a cell's index in its row is its column, and a cell
 * with empty text counts as blank even if other fields are set.
 */
#include "platform/report/SheetExport.h"

#include "platform/report/ReportExpression.h"

#include <QBuffer>
#include <QXmlStreamWriter>
#include <algorithm>
#include <array>
#include <zip.h>

namespace report
{
namespace
{
// The tab's name in both formats. Spreadsheet programs limit such names to 31 characters and
// refuse some signs, such as the slash and square brackets.
const QString SheetName = QStringLiteral("Relatório");

// A text that goes to the sheet, with the geometry that decides its row and column.
struct Placed
{
    int page;
    double top;
    double left;
    double width;
    // Points into the report's own item list, so a Placed is good only while that report lives
    // unchanged.
    const PreparedItem *item;
};

// Positions closer than the tolerance fall in one cluster; answers each position's cluster index.
QList<double> clusterStarts(QList<double> values, double tolerance)
{
    // Sorting lets one pass find the clusters. A value is measured from the start of its cluster,
    // not from its neighbour, so a chain of close values can't grow without limit: 10, 12, 14 with
    // tolerance 3 gives the starts 10 and 14, since 14 is 4 away from 10. The result holds these
    // starts in ascending order, as clusterOf needs for its binary search.
    std::sort(values.begin(), values.end());
    QList<double> starts;
    for (double v : values)
        if (starts.isEmpty() || v - starts.last() > tolerance)
            starts.append(v);
    return starts;
}

// Index of the last start at or before v: with starts 10 and 14, 12 gives 0 and 14 gives 1. A v
// before the first start gives -1, which can't be used as an index; buildSheet avoids this by
// looking up the same positions the starts were made from.
int clusterOf(const QList<double> &starts, double v)
{
    // The small addition keeps a value equal to a start, give or take rounding, in that start's
    // cluster.
    const auto it = std::upper_bound(starts.begin(), starts.end(), v + 0.001);
    return int(it - starts.begin()) - 1;
}

// Letters of a zero-based column as spreadsheets name them: 0 is A, 25 is Z, 26 is AA.
QString columnName(int col)
{
    QString name;
    // The letters have no zero digit, hence the n - 1 in both places. For col 26, n is 27: 26 % 26
    // gives A, then n becomes 26 / 26 = 1, which gives the second A, and the next n of 0 ends the
    // loop.
    for (int n = col + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

// The number as the files store it, with no grouping or padding; how many decimals are shown is
// left to the cell's style.
QString numberText(const QVariant &v)
{
    // Doubles skip the money path even if toMoney accepts them, so they don't take on its
    // decimals.
    if (const auto m = toMoney(v); m && v.typeId() != QMetaType::Double)
    {
        // Drops the zeros at the end, then a point left bare: 12.5000 becomes 12.5, and 100.0000
        // becomes 100. The loop counts on a decimal point to stop at; without one it would eat the
        // zeros of a whole number.
        QString t = m->toString();
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
        return t;
    }
    // Fifteen significant digits hide binary noise, so 0.1 + 0.2 is written as 0.3. A value that
    // can't be converted becomes 0.
    return QString::number(toDouble(v).value_or(0), 'g', 15);
}

// Format code for XLSX with grouped thousands: 2 gives #,##0.00, and 0 gives #,##0 without a
// point.
QString numberPattern(int decimals)
{
    return decimals > 0 ? QStringLiteral("#,##0.") + QString(decimals, u'0') : QStringLiteral("#,##0");
}

// An XML document written to memory: write through w, then call finish once, as the last step.
class XmlDoc
{
public:
    XmlDoc() : m_buffer(&m_bytes), w(&m_buffer)
    {
        // The buffer must be open before the writer puts out the document's start.
        m_buffer.open(QIODevice::WriteOnly);
        w.writeStartDocument();
    }
    QByteArray finish()
    {
        // Closes elements still open as well, so a forgotten writeEndElement shows up as wrong
        // nesting rather than as a broken document.
        w.writeEndDocument();
        m_buffer.close();
        return m_bytes;
    }

private:
    // The order of these three members matters: the buffer points to the bytes and the writer to
    // the buffer, and members are constructed in the order of declaration. This is why w stands
    // last, in a public section of its own.
    QByteArray m_bytes;
    QBuffer m_buffer;

public:
    QXmlStreamWriter w;
};
} // namespace

// Rebuilds a table from free positions: the left edges of all the texts give the columns, the tops
// give the rows. Columns are shared by all pages, so a list that runs over several pages stays
// aligned. A report without usable texts gives a sheet without rows and columns.
Sheet buildSheet(const PreparedReport &report)
{
    QList<Placed> placed;
    for (int p = 0; p < report.pageCount(); ++p)
        for (const PreparedItem &it : report.pages[size_t(p)].items)
        {
            // Page footers are dropped and the page header is kept from the first page alone;
            // otherwise they would break up the data at each page change.
            if (it.kind != PreparedItem::Kind::Text || it.band == BandKind::PageFooter ||
                (it.band == BandKind::PageHeader && p > 0))
                continue;
            // Blank texts would otherwise add columns and rows with nothing in them.
            if (report.shownText(it).trimmed().isEmpty())
                continue;
            placed.append({p, it.rect.top(), it.rect.left(), it.rect.width(), &it});
        }
    // The row loop below needs the texts by page and from top to bottom. Texts with the same top
    // keep the report's order, which also decides the order in which they are joined if they share
    // a cell.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed &a, const Placed &b)
                     { return a.page != b.page ? a.page < b.page : a.top < b.top; });

    QList<double> lefts;
    for (const Placed &pl : placed)
        lefts.append(pl.left);
    const QList<double> columns = clusterStarts(lefts, 3);

    Sheet sheet;
    // A column reaches to the start of the next one. The last has no next, so it begins at 0 and
    // the row loop widens it to its widest text.
    sheet.columnWidths.resize(columns.size());
    for (int c = 0; c < columns.size(); ++c)
        sheet.columnWidths[c] = c + 1 < columns.size() ? columns[c + 1] - columns[c] : 0;

    int lastPage = -1;
    double rowTop = 0;
    for (const Placed &pl : placed)
    {
        // Tops start again on a new page, so the page is compared too; without it, the first texts
        // of page two would join the last row of page one. Within a page the distance is taken
        // from the row's first text: tops 100, 101.5 and 102.5 give two rows, as 102.5 is more
        // than 2 below 100.
        if (sheet.rows.isEmpty() || pl.page != lastPage || pl.top - rowTop > 2)
        {
            // A row gets a cell for every column at once, so the index from clusterOf is valid and
            // the writers can take the index as the column.
            sheet.rows.append(QList<SheetCell>(columns.size()));
            lastPage = pl.page;
            rowTop = pl.top;
        }
        const int col = clusterOf(columns, pl.left);
        if (col + 1 == columns.size())
            sheet.columnWidths[col] = qMax(sheet.columnWidths[col], pl.width);
        SheetCell &cell = sheet.rows.last()[col];
        const QString text = report.shownText(*pl.item).trimmed();
        if (!cell.text.isEmpty())
        {
            // Two texts in one cell: keep both as text.
            cell.text += u' ' + text;
            // A joined text such as "10 20" is no longer one number; clearing the value makes both
            // writers treat the cell as text.
            cell.number = QVariant();
            continue;
        }
        cell.text = text;
        // The typed value travels beside the shown text, so the sheet can calculate with it and no
        // formatted text has to be parsed.
        if (isNumber(pl.item->value))
        {
            cell.number = pl.item->value;
            cell.decimals = pl.item->decimals;
        }
    }
    return sheet;
}

// Packs the named files, in list order, into a zip in memory using libzip. Much of the code is
// about ownership: on each way out, sources and archive must be released exactly once. An empty
// result counts as a failure.
std::optional<QByteArray> zipArchive(const QList<std::pair<QString, QByteArray>> &files, QString *error)
{
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t *src = zip_source_buffer_create(nullptr, 0, 0, &ze);
    // The caller may pass no error pointer. Returning nullopt lets a failing step report and leave
    // in one statement.
    const auto fail = [&](const QString &what)
    {
        if (error)
            *error = QStringLiteral("Erro ao montar o arquivo compactado: %1").arg(what);
        return std::nullopt;
    };
    if (!src)
        return fail(QString::fromUtf8(zip_error_strerror(&ze)));
    zip_t *za = zip_open_from_source(src, ZIP_TRUNCATE, &ze);
    if (!za)
    {
        // The archive takes over the source only when opening succeeds, so here it is still ours
        // to free.
        zip_source_free(src);
        return fail(QString::fromUtf8(zip_error_strerror(&ze)));
    }
    // Closing or discarding the archive releases its reference to src. This second reference keeps
    // the buffer alive so the finished bytes can be read below, and it is why every later exit
    // frees src.
    zip_source_keep(src);
    for (const auto &[name, data] : files)
    {
        // The data outlives zip_close: the list is the caller's.
        zip_source_t *fs = zip_source_buffer(za, data.constData(), zip_uint64_t(data.size()), 0);
        // On success the archive owns fs; on failure it must be freed here.
        const zip_int64_t idx = fs ? zip_file_add(za, name.toUtf8().constData(), fs, ZIP_FL_ENC_UTF_8) : -1;
        if (idx < 0)
        {
            if (fs)
                zip_source_free(fs);
            // The message belongs to the archive, so it is copied before zip_discard destroys it.
            const QString why = QString::fromUtf8(zip_strerror(za));
            zip_discard(za);
            zip_source_free(src);
            return fail(why);
        }
        // An OpenDocument file is recognised by its type standing uncompressed near the start, so
        // this entry is stored as it is. XLSX has no entry of this name.
        if (name == QLatin1String("mimetype"))
            zip_set_file_compression(za, zip_uint64_t(idx), ZIP_CM_STORE, 0);
    }
    // The compressing and writing happen here, so most errors surface here too. A failed close
    // leaves the archive open, and it still has to be discarded.
    if (zip_close(za) < 0)
    {
        const QString why = QString::fromUtf8(zip_strerror(za));
        zip_discard(za);
        zip_source_free(src);
        return fail(why);
    }
    // Stays empty if opening fails and is emptied on a short read, so the one check after
    // zip_source_free covers these failures.
    QByteArray out;
    if (zip_source_open(src) == 0)
    {
        // Going to the end and asking for the position gives the size; the position must go back
        // to the start before reading.
        zip_source_seek(src, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(src);
        zip_source_seek(src, 0, SEEK_SET);
        out.resize(qsizetype(qMax<zip_int64_t>(size, 0)));
        const zip_int64_t got = zip_source_read(src, out.data(), zip_uint64_t(out.size()));
        zip_source_close(src);
        if (got != size)
            out.clear();
    }
    zip_source_free(src);
    if (out.isEmpty())
        return fail(QStringLiteral("leitura do arquivo montado"));
    return out;
}

// Writes the sheet as an OpenDocument package of three entries. Column and cell styles come first
// in the content, and the table refers to them by the names co0, co1 and so on for columns, and
// ce0 to ce4 for cells.
std::optional<QByteArray> writeOds(const Sheet &sheet, QString *error)
{
    const QString office = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
    const QString table = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
    const QString text = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
    const QString style = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
    const QString fo = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
    const QString number = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0");

    XmlDoc doc;
    QXmlStreamWriter &w = doc.w;
    // Namespaces declared before the first element are put on that element, so the prefixes hold
    // for the whole document.
    w.writeNamespace(office, QStringLiteral("office"));
    w.writeNamespace(table, QStringLiteral("table"));
    w.writeNamespace(text, QStringLiteral("text"));
    w.writeNamespace(style, QStringLiteral("style"));
    w.writeNamespace(fo, QStringLiteral("fo"));
    w.writeNamespace(number, QStringLiteral("number"));
    w.writeStartElement(office, QStringLiteral("document-content"));
    w.writeAttribute(office, QStringLiteral("version"), QStringLiteral("1.2"));

    w.writeStartElement(office, QStringLiteral("automatic-styles"));
    for (int c = 0; c < sheet.columnWidths.size(); ++c)
    {
        w.writeStartElement(style, QStringLiteral("style"));
        w.writeAttribute(style, QStringLiteral("name"), QStringLiteral("co%1").arg(c));
        w.writeAttribute(style, QStringLiteral("family"), QStringLiteral("table-column"));
        w.writeEmptyElement(style, QStringLiteral("table-column-properties"));
        // Pixels at 96 per inch to centimetres: 192 pixels are 5.08 cm. Narrower columns are
        // raised to 1 cm.
        const double cm = qMax(1.0, sheet.columnWidths[c] / 96.0 * 2.54);
        w.writeAttribute(style, QStringLiteral("column-width"), QString::number(cm, 'f', 2) + QStringLiteral("cm"));
        w.writeEndElement();
    }
    // Two linked styles for each number of decimals: N2 describes the format, and ce2 is the cell
    // style that uses it through data-style-name. The limit of 4 must match the check where cells
    // are written, or a cell would name a style that doesn't exist.
    for (int d = 0; d <= 4; ++d)
    {
        w.writeStartElement(number, QStringLiteral("number-style"));
        w.writeAttribute(style, QStringLiteral("name"), QStringLiteral("N%1").arg(d));
        // Attributes written after writeEmptyElement still belong to that element, until the next
        // element begins; it takes no writeEndElement.
        w.writeEmptyElement(number, QStringLiteral("number"));
        w.writeAttribute(number, QStringLiteral("decimal-places"), QString::number(d));
        w.writeAttribute(number, QStringLiteral("min-decimal-places"), QString::number(d));
        w.writeAttribute(number, QStringLiteral("min-integer-digits"), QStringLiteral("1"));
        w.writeAttribute(number, QStringLiteral("grouping"), QStringLiteral("true"));
        w.writeEndElement();
        w.writeStartElement(style, QStringLiteral("style"));
        w.writeAttribute(style, QStringLiteral("name"), QStringLiteral("ce%1").arg(d));
        w.writeAttribute(style, QStringLiteral("family"), QStringLiteral("table-cell"));
        w.writeAttribute(style, QStringLiteral("data-style-name"), QStringLiteral("N%1").arg(d));
        w.writeEndElement();
    }
    w.writeEndElement();

    w.writeStartElement(office, QStringLiteral("body"));
    w.writeStartElement(office, QStringLiteral("spreadsheet"));
    w.writeStartElement(table, QStringLiteral("table"));
    w.writeAttribute(table, QStringLiteral("name"), SheetName);
    for (int c = 0; c < sheet.columnWidths.size(); ++c)
    {
        w.writeEmptyElement(table, QStringLiteral("table-column"));
        w.writeAttribute(table, QStringLiteral("style-name"), QStringLiteral("co%1").arg(c));
    }
    for (const QList<SheetCell> &row : sheet.rows)
    {
        w.writeStartElement(table, QStringLiteral("table-row"));
        for (const SheetCell &cell : row)
        {
            // A blank cell has to be written, because a cell's column follows from its place in
            // the row; leaving it out would move the rest of the row to the left.
            if (cell.text.isEmpty())
            {
                w.writeEmptyElement(table, QStringLiteral("table-cell"));
                continue;
            }
            w.writeStartElement(table, QStringLiteral("table-cell"));
            if (cell.number.isValid())
            {
                // The value attribute is what the program calculates with; the paragraph below
                // holds the text as the report showed it.
                w.writeAttribute(office, QStringLiteral("value-type"), QStringLiteral("float"));
                w.writeAttribute(office, QStringLiteral("value"), numberText(cell.number));
                // Without a matching style the number is still written as a number, just without a
                // fixed count of decimals.
                if (cell.decimals >= 0 && cell.decimals <= 4)
                    w.writeAttribute(table, QStringLiteral("style-name"), QStringLiteral("ce%1").arg(cell.decimals));
            }
            else
                w.writeAttribute(office, QStringLiteral("value-type"), QStringLiteral("string"));
            w.writeTextElement(text, QStringLiteral("p"), cell.text);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement(); // table
    w.writeEndElement(); // spreadsheet
    w.writeEndElement(); // body
    w.writeEndElement(); // document-content
    const QByteArray content = doc.finish();

    // The manifest names the package's type under "/" and lists the content part. The type must be
    // the same as in the mimetype entry.
    XmlDoc manifestDoc;
    QXmlStreamWriter &m = manifestDoc.w;
    const QString mf = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");
    m.writeNamespace(mf, QStringLiteral("manifest"));
    m.writeStartElement(mf, QStringLiteral("manifest"));
    m.writeAttribute(mf, QStringLiteral("version"), QStringLiteral("1.2"));
    m.writeEmptyElement(mf, QStringLiteral("file-entry"));
    m.writeAttribute(mf, QStringLiteral("full-path"), QStringLiteral("/"));
    m.writeAttribute(mf, QStringLiteral("version"), QStringLiteral("1.2"));
    m.writeAttribute(mf, QStringLiteral("media-type"),
                     QStringLiteral("application/vnd.oasis.opendocument.spreadsheet"));
    m.writeEmptyElement(mf, QStringLiteral("file-entry"));
    m.writeAttribute(mf, QStringLiteral("full-path"), QStringLiteral("content.xml"));
    m.writeAttribute(mf, QStringLiteral("media-type"), QStringLiteral("text/xml"));
    m.writeEndElement();
    const QByteArray manifest = manifestDoc.finish();

    // The mimetype entry must stay first, since zipArchive keeps this order and readers look for
    // it at the start of the file.
    return zipArchive(
        {{QStringLiteral("mimetype"), QByteArrayLiteral("application/vnd.oasis.opendocument.spreadsheet")},
         {QStringLiteral("META-INF/manifest.xml"), manifest},
         {QStringLiteral("content.xml"), content}},
        error);
}

namespace
{
const QString XlsxMain = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
// For the r:id attribute in the workbook. The relationship files themselves use another namespace,
// the package one in xlsxRelationships.
const QString XlsxRel = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// The one worksheet: the column widths, then the cells, numbers with the style of their decimals.
QByteArray xlsxWorksheet(const Sheet &sheet)
{
    const QString &main = XlsxMain;
    XmlDoc sheetDoc;
    QXmlStreamWriter &w = sheetDoc.w;
    w.writeDefaultNamespace(main);
    w.writeStartElement(main, QStringLiteral("worksheet"));
    // The format doesn't allow an empty cols element, so a sheet without columns leaves it out.
    if (!sheet.columnWidths.isEmpty())
    {
        w.writeStartElement(main, QStringLiteral("cols"));
        for (int c = 0; c < sheet.columnWidths.size(); ++c)
        {
            w.writeEmptyElement(main, QStringLiteral("col"));
            // Columns count from 1 here; equal min and max make the entry apply to a single
            // column.
            w.writeAttribute(QStringLiteral("min"), QString::number(c + 1));
            w.writeAttribute(QStringLiteral("max"), QString::number(c + 1));
            // Width in characters of the default font: about 7 pixels each.
            w.writeAttribute(QStringLiteral("width"), QString::number(qMax(4.0, sheet.columnWidths[c] / 7.0), 'f', 1));
            w.writeAttribute(QStringLiteral("customWidth"), QStringLiteral("1"));
        }
        w.writeEndElement();
    }
    w.writeStartElement(main, QStringLiteral("sheetData"));
    for (int r = 0; r < sheet.rows.size(); ++r)
    {
        w.writeStartElement(main, QStringLiteral("row"));
        w.writeAttribute(QStringLiteral("r"), QString::number(r + 1));
        const QList<SheetCell> &row = sheet.rows[r];
        for (int c = 0; c < row.size(); ++c)
        {
            const SheetCell &cell = row[c];
            // Blank cells can be left out, unlike in ODS, because each written cell carries its
            // own reference, such as C5.
            if (cell.text.isEmpty())
                continue;
            w.writeStartElement(main, QStringLiteral("c"));
            w.writeAttribute(QStringLiteral("r"), columnName(c) + QString::number(r + 1));
            if (cell.number.isValid())
            {
                // The style is a position in the cellXfs list of xlsxStyles, where 0 is the plain
                // one: 2 decimals give style 3. Other counts of decimals leave the attribute out
                // and fall back to style 0.
                if (cell.decimals >= 0 && cell.decimals <= 4)
                    w.writeAttribute(QStringLiteral("s"), QString::number(cell.decimals + 1));
                w.writeTextElement(main, QStringLiteral("v"), numberText(cell.number));
            }
            else
            {
                // The text is kept in the cell itself, so the package needs no table of shared
                // strings.
                w.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
                w.writeStartElement(main, QStringLiteral("is"));
                w.writeStartElement(main, QStringLiteral("t"));
                // The xml prefix is predefined and needs no declaration. The attribute tells
                // readers to keep the blanks of the text.
                w.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
                w.writeCharacters(cell.text);
                w.writeEndElement();
                w.writeEndElement();
            }
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement(); // sheetData
    w.writeEndElement(); // worksheet
    return sheetDoc.finish();
}

// A number format for 0 to 4 decimals, one font, the two fills and one border the format asks for.
QByteArray xlsxStyles()
{
    const QString &main = XlsxMain;
    XmlDoc stylesDoc;
    QXmlStreamWriter &s = stylesDoc.w;
    s.writeDefaultNamespace(main);
    // The format fixes the order of the sections below. The count attributes are written by hand
    // and must follow any change in the number of entries.
    s.writeStartElement(main, QStringLiteral("styleSheet"));
    s.writeStartElement(main, QStringLiteral("numFmts"));
    s.writeAttribute(QStringLiteral("count"), QStringLiteral("5"));
    for (int d = 0; d <= 4; ++d)
    {
        s.writeEmptyElement(main, QStringLiteral("numFmt"));
        // The ids 164 to 168 tie these formats to the xf entries at the end; both loops must use
        // the same base. Lower ids are kept for built-in formats.
        s.writeAttribute(QStringLiteral("numFmtId"), QString::number(164 + d));
        s.writeAttribute(QStringLiteral("formatCode"), numberPattern(d));
    }
    s.writeEndElement();
    s.writeStartElement(main, QStringLiteral("fonts"));
    s.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
    s.writeStartElement(main, QStringLiteral("font"));
    s.writeEmptyElement(main, QStringLiteral("sz"));
    s.writeAttribute(QStringLiteral("val"), QStringLiteral("10"));
    s.writeEmptyElement(main, QStringLiteral("name"));
    s.writeAttribute(QStringLiteral("val"), QStringLiteral("Arial"));
    s.writeEndElement();
    s.writeEndElement();
    s.writeStartElement(main, QStringLiteral("fills"));
    s.writeAttribute(QStringLiteral("count"), QStringLiteral("2"));
    for (const char *pattern : {"none", "gray125"})
    {
        s.writeStartElement(main, QStringLiteral("fill"));
        s.writeEmptyElement(main, QStringLiteral("patternFill"));
        s.writeAttribute(QStringLiteral("patternType"), QString::fromLatin1(pattern));
        s.writeEndElement();
    }
    s.writeEndElement();
    s.writeStartElement(main, QStringLiteral("borders"));
    s.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
    s.writeEmptyElement(main, QStringLiteral("border"));
    s.writeEndElement();
    s.writeStartElement(main, QStringLiteral("cellStyleXfs"));
    s.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
    s.writeEmptyElement(main, QStringLiteral("xf"));
    s.writeAttribute(QStringLiteral("numFmtId"), QStringLiteral("0"));
    s.writeEndElement();
    s.writeStartElement(main, QStringLiteral("cellXfs"));
    // One plain entry plus five for 0 to 4 decimals. Their order is what the cells refer to, so an
    // entry put in before or between them would change the format of existing cells.
    s.writeAttribute(QStringLiteral("count"), QStringLiteral("6"));
    s.writeEmptyElement(main, QStringLiteral("xf"));
    s.writeAttribute(QStringLiteral("numFmtId"), QStringLiteral("0"));
    s.writeAttribute(QStringLiteral("xfId"), QStringLiteral("0"));
    for (int d = 0; d <= 4; ++d)
    {
        s.writeEmptyElement(main, QStringLiteral("xf"));
        s.writeAttribute(QStringLiteral("numFmtId"), QString::number(164 + d));
        s.writeAttribute(QStringLiteral("xfId"), QStringLiteral("0"));
        s.writeAttribute(QStringLiteral("applyNumberFormat"), QStringLiteral("1"));
    }
    s.writeEndElement();
    s.writeEndElement();
    return stylesDoc.finish();
}

// The workbook lists the single sheet. It names no file: rId1 leads to the worksheet through the
// workbook's relationships in writeXlsx, so the two ids must agree.
QByteArray xlsxWorkbook()
{
    const QString &main = XlsxMain;
    const QString &rel = XlsxRel;
    XmlDoc bookDoc;
    QXmlStreamWriter &b = bookDoc.w;
    b.writeDefaultNamespace(main);
    b.writeNamespace(rel, QStringLiteral("r"));
    b.writeStartElement(main, QStringLiteral("workbook"));
    b.writeStartElement(main, QStringLiteral("sheets"));
    b.writeEmptyElement(main, QStringLiteral("sheet"));
    b.writeAttribute(QStringLiteral("name"), SheetName);
    b.writeAttribute(QStringLiteral("sheetId"), QStringLiteral("1"));
    b.writeAttribute(rel, QStringLiteral("id"), QStringLiteral("rId1"));
    b.writeEndElement();
    b.writeEndElement();
    return bookDoc.finish();
}

// Writes a relationships part from triples of id, type and target. A target is relative to the
// folder of the part it belongs to: worksheets/sheet1.xml in the workbook's list means
// xl/worksheets/sheet1.xml.
QByteArray xlsxRelationships(const QList<std::array<QString, 3>> &items)
{
    const QString pkgRel = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
    XmlDoc d;
    d.w.writeDefaultNamespace(pkgRel);
    d.w.writeStartElement(pkgRel, QStringLiteral("Relationships"));
    for (const auto &[id, type, target] : items)
    {
        d.w.writeEmptyElement(pkgRel, QStringLiteral("Relationship"));
        d.w.writeAttribute(QStringLiteral("Id"), id);
        d.w.writeAttribute(QStringLiteral("Type"), type);
        d.w.writeAttribute(QStringLiteral("Target"), target);
    }
    d.w.writeEndElement();
    return d.finish();
}

// Tells readers the type of each part: by extension for the general case, by full name for the
// three spreadsheet parts. These names begin with a slash and must otherwise match the entry names
// in writeXlsx.
QByteArray xlsxContentTypes()
{
    XmlDoc typesDoc;
    QXmlStreamWriter &t = typesDoc.w;
    const QString ct = QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types");
    t.writeDefaultNamespace(ct);
    t.writeStartElement(ct, QStringLiteral("Types"));
    t.writeEmptyElement(ct, QStringLiteral("Default"));
    t.writeAttribute(QStringLiteral("Extension"), QStringLiteral("rels"));
    t.writeAttribute(QStringLiteral("ContentType"),
                     QStringLiteral("application/vnd.openxmlformats-package.relationships+xml"));
    t.writeEmptyElement(ct, QStringLiteral("Default"));
    t.writeAttribute(QStringLiteral("Extension"), QStringLiteral("xml"));
    t.writeAttribute(QStringLiteral("ContentType"), QStringLiteral("application/xml"));
    const QString sml = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.");
    for (const auto &[part, type] :
         {std::pair{QStringLiteral("/xl/workbook.xml"), QStringLiteral("sheet.main+xml")},
          std::pair{QStringLiteral("/xl/worksheets/sheet1.xml"), QStringLiteral("worksheet+xml")},
          std::pair{QStringLiteral("/xl/styles.xml"), QStringLiteral("styles+xml")}})
    {
        t.writeEmptyElement(ct, QStringLiteral("Override"));
        t.writeAttribute(QStringLiteral("PartName"), part);
        t.writeAttribute(QStringLiteral("ContentType"), sml + type);
    }
    t.writeEndElement();
    return typesDoc.finish();
}
} // namespace

// Writes the sheet as an XLSX package. A reader goes from the root relationships to the workbook,
// and from there to the worksheet and the styles. A new part therefore needs an entry in the zip
// list, a relationship, and a content type if the default for its extension doesn't fit.
std::optional<QByteArray> writeXlsx(const Sheet &sheet, QString *error)
{
    const QString relBase = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");
    const QByteArray rootRels = xlsxRelationships(
        {{QStringLiteral("rId1"), relBase + QStringLiteral("officeDocument"), QStringLiteral("xl/workbook.xml")}});
    const QByteArray bookRels = xlsxRelationships(
        {{QStringLiteral("rId1"), relBase + QStringLiteral("worksheet"), QStringLiteral("worksheets/sheet1.xml")},
         {QStringLiteral("rId2"), relBase + QStringLiteral("styles"), QStringLiteral("styles.xml")}});
    return zipArchive({{QStringLiteral("[Content_Types].xml"), xlsxContentTypes()},
                       {QStringLiteral("_rels/.rels"), rootRels},
                       {QStringLiteral("xl/workbook.xml"), xlsxWorkbook()},
                       {QStringLiteral("xl/_rels/workbook.xml.rels"), bookRels},
                       {QStringLiteral("xl/styles.xml"), xlsxStyles()},
                       {QStringLiteral("xl/worksheets/sheet1.xml"), xlsxWorksheet(sheet)}},
                      error);
}
} // namespace report
