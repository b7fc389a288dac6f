/*
 * Holds text drawn straight from glyph tables to the result of Qt's full text layout, which serves
 * as the reference. It compares first the glyph indexes and positions, then the pixels of single
 * fields in a grid, then a mixed page where fields are drawn in runs. Drawing is compared on a 96
 * dpi image and on a PDF turned into grey pixels. A text the glyphs refuse goes to the layout, so
 * the tests also check what is refused and that enough is not. The Liberation fonts and the
 * pdftoppm and pdftotext programs must be installed.
 */
#include "platform/report/GlyphText.h"
#include "platform/report/PreparedReport.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTextOption>
#include <gtest/gtest.h>
#include <functional>
#include <iterator>

using report::GlyphBatch;
using report::GlyphText;
using report::PreparedItem;

namespace
{
// Fonts as the report's pages set them: the template's point size times 96 over the device's resolution.
QFont reportFont(const QString &family, double points, bool bold, bool italic, const QPaintDevice &device)
{
    QFont f(family);
    f.setBold(bold);
    f.setItalic(italic);
    // The painters of the pages scale by dpi / 96, so the font shrinks by the inverse or it would
    // be scaled twice. At 1200 dpi 8 points become 0.64, and the painter's scale of 12.5 brings
    // them back to 8; at 96 dpi nothing changes.
    f.setPointSizeF(points * 96.0 / device.logicalDpiY());
    return f;
}

struct FontCase
{
    const char *family;
    double points;
    bool bold;
    bool italic;
};
const FontCase Fonts[] = {
    {"Liberation Sans", 8, false, false},
    {"Liberation Sans", 10, true, false},
    {"Liberation Serif", 9, false, true},
    {"Liberation Mono", 8, false, false},
};

// Texts of report fields: kerned pairs (To, AV, Ty), accents, digits and signs, blanks inside.
const char *const PlainTexts[] = {
    "Arroz 5kg", "Feijão 1kg", "1.234,50", "-12,30", "AV. SÃO JOÃO, 123 - CENTRO", "To Va AWAY Ty LT P.",
    "Café 500g", "ÇÃÕÉÍÓÚ àâêôü ñ", "R$ 0,00", "Página 1 de 3.847", "Total geral (3 itens)", "x", "W. Y, T; V: A",
    "a  b", "01-Matriz Centro", "(11) 3333-4444", "100%", "#@!?&*+=/\\[]{}<>|~^`'\"", "ÿŒœŠšŽžƒ",
};

// Texts the full layout keeps: edge blanks, control characters, other scripts.
const char *const LaidOutTexts[] = {" leading", "trailing ", "a\tb", "one\ntwo", "日本", "א ב", "a\u00adb", ""};

// The caller's pointer owns the painter and the result is borrowed from it. It must arrive empty,
// since the new painter starts before an old one would be released, and it must go before the
// device does.
QPainter *painterOn(QPaintDevice &device, std::unique_ptr<QPainter> &keep)
{
    keep = std::make_unique<QPainter>(&device);
    keep->setRenderHint(QPainter::Antialiasing);
    keep->setRenderHint(QPainter::TextAntialiasing);
    return keep.get();
}

void expectSameGlyphsAsTheLayout(QPaintDevice &device)
{
    std::unique_ptr<QPainter> keep;
    QPainter &p = *painterOn(device, keep);
    for (const FontCase &fc : Fonts)
    {
        p.setFont(reportFont(QString::fromUtf8(fc.family), fc.points, fc.bold, fc.italic, device));
        // Table and layout both take the font back from the painter, which has tied it to the
        // device, so they measure at the same resolution.
        GlyphText &table = GlyphText::of(p.font());
        for (const char *t : PlainTexts)
        {
            const QString text = QString::fromUtf8(t);
            SCOPED_TRACE(QStringLiteral("%1 %2: %3").arg(fc.family).arg(fc.points).arg(text).toStdString());
            QList<quint32> indexes;
            QList<QPointF> positions;
            double advance = 0, width = 0;
            // A refusal here is a failure, and it ends this helper: the lists below would hold
            // nothing worth comparing.
            ASSERT_TRUE(table.glyphs(text, indexes, positions, advance, width));

            QTextLayout layout(text, p.font());
            layout.beginLayout();
            QTextLine line = layout.createLine();
            // Wide enough that none of the texts breaks, so one line holds the whole text.
            line.setLineWidth(1e6);
            layout.endLayout();
            const QList<QGlyphRun> runs = layout.glyphRuns();
            // A second run would mean that the layout took some characters from another font, and
            // comparing the first run alone would miss them.
            ASSERT_EQ(runs.size(), 1);
            EXPECT_EQ(runs[0].glyphIndexes(), indexes);
            const QList<QPointF> laid = runs[0].positions();
            ASSERT_EQ(laid.size(), positions.size());
            // The table counts places from its first glyph, while the layout's include the line's
            // origin and baseline; taking away the first place leaves the same measure.
            for (qsizetype i = 0; i < laid.size(); ++i)
                EXPECT_EQ(laid[i] - laid[0], positions[i]) << "glyph " << i;
            EXPECT_EQ(line.horizontalAdvance(), advance);
            EXPECT_EQ(line.naturalTextWidth(), width);
        }
        for (const char *t : LaidOutTexts)
        {
            QList<quint32> indexes;
            QList<QPointF> positions;
            double advance = 0, width = 0;
            EXPECT_FALSE(table.glyphs(QString::fromUtf8(t), indexes, positions, advance, width)) << t;
        }
    }
}

// Rows of fields in every alignment, at fractional places as the report's scaled pages put them; with glyphs, as the
// report's pages paint them (the full layout where the glyphs refuse). Answers the fields drawn as glyphs.
int paintRows(QPainter &p, const QPaintDevice &device, bool glyphs)
{
    int drawn = 0;
    p.save();
    // From here on units are 1/96 inch on either device, so the same boxes serve the image and the
    // PDF.
    p.scale(device.logicalDpiX() / 96.0, device.logicalDpiY() / 96.0);
    const Qt::Alignment aligns[] = {Qt::AlignLeft | Qt::AlignTop,     Qt::AlignLeft | Qt::AlignVCenter,
                                    Qt::AlignRight | Qt::AlignVCenter, Qt::AlignHCenter | Qt::AlignBottom,
                                    Qt::AlignRight | Qt::AlignTop,     Qt::AlignHCenter | Qt::AlignVCenter};
    double y = 5.7;
    for (const FontCase &fc : Fonts)
    {
        p.setFont(reportFont(QString::fromUtf8(fc.family), fc.points, fc.bold, fc.italic, device));
        GlyphText &table = GlyphText::of(p.font());
        // It is flushed after each accepted field, so nothing is pending when the next one falls
        // back to drawText, which paints at once.
        GlyphBatch one; // a field on its own
        for (const char *t : PlainTexts)
        {
            double x = 10.3;
            for (Qt::Alignment a : aligns)
            {
                const QRectF box(x, y, 230.6, 17.2);
                QTextOption option(a);
                option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
                // With glyphs false the batch is never asked and the whole grid is laid out: that
                // is the reference picture. The option above matters to the layout path alone; the
                // batch gets the alignment itself.
                if (glyphs && one.add(p, table, box, QString::fromUtf8(t), a, p.pen().color()))
                {
                    one.flush(p);
                    ++drawn;
                }
                else
                    p.drawText(box, QString::fromUtf8(t), option);
                x += 240.1;
            }
            y += 18.3;
        }
    }
    p.restore();
    return drawn;
}

// 4 fonts, 19 texts and 6 alignments make 456 fields. The 6 is the length of aligns in paintRows
// and has to change with it.
constexpr int Fields = int(std::size(Fonts) * std::size(PlainTexts) * 6);

QImage rowsImage(bool glyphs)
{
    // The grid ends at 10.3 + 5 * 240.1 + 230.6 = 1441.4 across and 5.7 + 75 * 18.3 + 17.2 =
    // 1395.4 down. One more text adds four rows and takes it to 1468.6, past the bottom, where
    // pixels are lost to the comparison.
    QImage img(1500, 1450, QImage::Format_RGB32);
    // 3780 dots per metre are 96.01 per inch, read as 96, so the painter's scale is 1 and a unit
    // is a pixel.
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    img.fill(Qt::white);
    std::unique_ptr<QPainter> keep;
    const int drawn = paintRows(*painterOn(img, keep), img, glyphs);
    if (glyphs) // a few end on their box's edge by a rounding and go to the layout
    {
        // Without this floor the pixel test could pass on nothing: if each field were refused,
        // both pictures would come from the layout. Of 456 fields more than 410 must be drawn as
        // glyphs.
        EXPECT_GT(drawn, Fields * 9 / 10);
    }
    return img;
}

// The rows as a PDF rasterised by poppler, grey pixels at 150 dpi.
QByteArray rowsPdfPixels(const QString &folder, bool glyphs)
{
    const QString pdfPath = folder + (glyphs ? QStringLiteral("/glyphs.pdf") : QStringLiteral("/laid.pdf"));
    {
        // The block ends the painter and then the writer, which completes the PDF before pdftoppm
        // reads it.
        QPdfWriter pdf(pdfPath);
        pdf.setPageMargins(QMarginsF());
        // 400 mm are about 1512 units of 1/96 inch, enough for the grid's 1441 by 1395.
        pdf.setPageSize(QPageSize(QSizeF(400, 400), QPageSize::Millimeter));
        std::unique_ptr<QPainter> keep;
        const int drawn = paintRows(*painterOn(pdf, keep), pdf, glyphs);
        if (glyphs)
        {
            EXPECT_GT(drawn, Fields * 9 / 10);
        }
    }
    const QString out = pdfPath + QStringLiteral(".pgm");
    // The PDF's path is also the output root: -singlefile leaves out the page number, and the
    // program adds .pgm to it.
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-gray"),
                                                   QStringLiteral("-singlefile"), pdfPath, pdfPath});
    QFile f(out);
    // A conversion that wrote no file shows up as an empty array, which the caller has to check
    // before comparing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST(GlyphText, GlyphsAndPlacesAreTheLayoutsOnTheScreenAndOnThePdf)
{
    // Nothing is drawn here; the image lends its resolution, so its size does not matter.
    QImage screen(10, 10, QImage::Format_RGB32);
    screen.setDotsPerMeterX(3780);
    screen.setDotsPerMeterY(3780);
    expectSameGlyphsAsTheLayout(screen);
    QPdfWriter pdf(QTemporaryDir().filePath(QStringLiteral("probe.pdf")));
    expectSameGlyphsAsTheLayout(pdf);
}

TEST(GlyphText, DrawnFieldsAreThePixelsOfTheLaidOutFields)
{
    const QImage laid = rowsImage(false);
    const QImage glyphs = rowsImage(true);
    // the field (row, column) of the first pixels that differ
    QStringList differ;
    // Stops after the scan line on which ten fields have been found, to keep the message short.
    for (int y = 0; y < laid.height() && differ.size() < 10; ++y)
        for (int x = 0; x < laid.width(); ++x)
            if (laid.pixel(x, y) != glyphs.pixel(x, y))
            {
                // Undoes the grid's steps: pixel x 260, y 30 gives row int(24.3 / 18.3) = 1 and
                // column int(249.7 / 240.1) = 1. Rows run on through the fonts, so row 19 is the
                // first text of the second font.
                const QString at = QStringLiteral("%1,%2").arg(int((y - 5.7) / 18.3)).arg(int((x - 10.3) / 240.1));
                if (!differ.contains(at))
                    differ << at;
            }
    EXPECT_TRUE(differ.isEmpty()) << differ.join(u' ').toStdString();
}

TEST(GlyphText, ThePdfShowsTheSameFieldsAndItsTextReadsBack)
{
    QTemporaryDir dir;
    const QByteArray laid = rowsPdfPixels(dir.path(), false);
    const QByteArray glyphs = rowsPdfPixels(dir.path(), true);
    // Two failed conversions would both be empty and compare equal.
    ASSERT_FALSE(laid.isEmpty());
    EXPECT_TRUE(laid == glyphs);

    QProcess text;
    // Reads the file the second call above left in the folder. Equal pixels do not prove that
    // glyphs still map to characters; the extracted text does, accents included.
    text.start(QStringLiteral("pdftotext"), {dir.filePath(QStringLiteral("glyphs.pdf")), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished());
    const QString read = QString::fromUtf8(text.readAllStandardOutput());
    for (const char *t : {"Feijão 1kg", "AV. SÃO JOÃO, 123 - CENTRO", "Página 1 de 3.847"})
        EXPECT_TRUE(read.contains(QString::fromUtf8(t))) << t;
}

TEST(GlyphText, TextsThatDoNotFitTheirBoxAreLeftToTheLayout)
{
    QImage img(400, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    // Taken before the painter starts: the copy keeps the white pixels when painting makes the
    // image detach.
    const QImage blank = img;
    QPainter p(&img);
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 10));
    GlyphText &table = GlyphText::of(p.font());
    GlyphBatch batch;
    const QString text = QStringLiteral("Descrição longa demais para a caixa");
    EXPECT_FALSE(batch.add(p, table, QRectF(0, 0, 60, 20), text, Qt::AlignLeft, Qt::black)); // wider than its box
    EXPECT_FALSE(batch.add(p, table, QRectF(0, 0, 390, 5), text, Qt::AlignLeft, Qt::black)); // lower than a line
    // This box is wide and high enough; the alignment alone is the reason to refuse.
    EXPECT_FALSE(batch.add(p, table, QRectF(0, 0, 390, 20), text, Qt::AlignJustify, Qt::black));
    // A refused field must leave nothing in the batch, so this flush paints nothing and the image
    // stays blank.
    batch.flush(p);
    p.end();
    EXPECT_TRUE(img == blank);
}

namespace
{
// Fields share the style they get here. A frame should be either none or whole, because
// paintLaidOut draws four sides for any value but 0.
std::shared_ptr<const report::TextStyle> style(const char *family, bool bold, QColor color, QColor fill = {},
                                                int frame = 0, Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop)
{
    auto s = std::make_shared<report::TextStyle>();
    s->font = QFont(QString::fromUtf8(family));
    s->font.setPointSizeF(8);
    s->font.setBold(bold);
    s->color = color;
    s->fill = fill;
    s->frame.lines = frame;
    s->align = align;
    return s;
}

// A listing's page: runs of fields of one font and colour broken by other colours and fonts, a fill laid over the
// field before it, framed fields, a line across a row and texts the glyphs leave to the layout.
report::PreparedReport mixedPage()
{
    const auto plain = style("Liberation Sans", false, Qt::black);
    const auto bold = style("Liberation Sans", true, Qt::black);
    const auto red = style("Liberation Sans", false, Qt::red, {}, 0, Qt::AlignRight | Qt::AlignVCenter);
    const auto filled = style("Liberation Serif", false, Qt::darkBlue, QColor(255, 240, 160));
    const auto framed = style("Liberation Mono", false, Qt::black, {}, 15, Qt::AlignHCenter | Qt::AlignVCenter);
    report::PreparedReport r;
    r.pages.emplace_back();
    // The lambda below adds through this reference, which holds as long as no further page is
    // added to the report.
    report::PreparedPage &page = r.pages.back();
    page.sizeMm = QSizeF(210, 297);
    const auto text = [&](double x, double y, double w, const char *t, std::shared_ptr<const report::TextStyle> s)
    {
        PreparedItem it;
        it.rect = QRectF(x, y, w, 16.4);
        it.text = QString::fromUtf8(t);
        it.style = std::move(s);
        page.items.push_back(std::move(it));
    };
    // The divisors 2 to 7 mix the cases differently from row to row. Row 0 has them together: the
    // long text, the bold number, the framed unit, the leading blank and the line. The last row
    // ends at 703.6 units, well inside the page.
    for (int row = 0; row < 40; ++row)
    {
        const double y = 20.3 + row * 17.1;
        text(20.5, y, 60, "7891000", plain);
        text(80.5, y, 200, row % 3 ? "Feijão carioca 1kg" : "Descrição longa demais para esta caixa", plain);
        // Ends at 310.5 while the next field starts at 290.5, and that one ends at 350.5 over a
        // start of 330.5: drawing out of order would show in the pixels.
        text(240.5, y, 70, "1.234,50", row % 2 ? plain : bold);
        text(290.5, y, 60, "-12,30", red);                    // laid over the end of the field before
        text(330.5, y, 80, "Café 500g", row % 4 ? filled : plain); // its fill over the field before
        text(420.5, y, 90, "UN", row % 5 ? plain : framed);
        text(500.5, y, 100, row % 7 ? "01-Matriz" : " leading", plain);
        if (row % 6 == 0)
        {
            PreparedItem line;
            line.kind = PreparedItem::Kind::Line;
            // Runs through the middle of the row and is added after its fields, so it must be
            // painted over their text.
            line.rect = QRectF(20, y + 8, 580, 0);
            line.color = qRgb(0, 128, 0);
            page.items.push_back(line);
        }
    }
    return r;
}

// The page as every field laid out on its own, in the page's order.
void paintLaidOut(QPainter &p, const report::PreparedReport &r)
{
    // The same correction as in reportFont, against the scale set just below.
    const double factor = 96.0 / p.device()->logicalDpiY();
    p.save();
    p.scale(p.device()->logicalDpiX() / 96.0, p.device()->logicalDpiY() / 96.0);
    for (const PreparedItem &it : r.pages[0].items)
    {
        if (it.kind == PreparedItem::Kind::Line)
        {
            p.setPen(QPen(QColor::fromRgba(it.color), it.lineWidth, Qt::SolidLine, Qt::SquareCap));
            p.drawLine(QLineF(it.rect.topLeft(), it.rect.bottomRight()));
            // A line item carries no style here, so it must not reach the dereference below.
            continue;
        }
        const report::TextStyle &s = *it.style;
        if (s.fill.isValid())
            p.fillRect(it.rect, s.fill);
        QFont f = s.font;
        f.setPointSizeF(f.pointSizeF() * factor);
        p.setFont(f);
        p.setPen(s.color);
        // The gaps hold back the text alone; the fill before it and the frame after it take the
        // whole rectangle. Fill, text, frame is the order the page has to match.
        p.drawText(it.rect.adjusted(s.gapX, s.gapY, -s.gapX, -s.gapY), it.text, s.textOption());
        if (s.frame.lines)
        {
            p.setPen(QPen(s.frame.color, s.frame.width, Qt::SolidLine, Qt::SquareCap));
            const QRectF &b = it.rect;
            p.drawLine(b.topLeft(), b.bottomLeft());
            p.drawLine(b.topRight(), b.bottomRight());
            p.drawLine(b.topLeft(), b.topRight());
            p.drawLine(b.bottomLeft(), b.bottomRight());
        }
    }
    p.restore();
}

// Gives the callback an unscaled painter on a single borderless A4 page; the callback sets the
// scale itself. The inner block closes the PDF before the conversion, and an empty result means
// there was no picture to read.
QByteArray pdfPixels(const QString &pdfPath, const std::function<void(QPainter &)> &paint)
{
    {
        QPdfWriter pdf(pdfPath);
        pdf.setPageMargins(QMarginsF());
        pdf.setPageSize(QPageSize(QSizeF(210, 297), QPageSize::Millimeter));
        std::unique_ptr<QPainter> keep;
        paint(*painterOn(pdf, keep));
    }
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-gray"),
                                                   QStringLiteral("-singlefile"), pdfPath, pdfPath});
    QFile f(pdfPath + QStringLiteral(".pgm"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// Fields of one font and colour go out as one run of glyphs; what overlaps keeps its order.
TEST(GlyphText, APageOfFieldsDrawnInRunsIsThePageOfLaidOutFields)
{
    const report::PreparedReport r = mixedPage();
    const QImage page = r.pageImage(0, 1.0);
    // Comparing images also compares size and format, so this one takes its size from the page and
    // must have the page's format.
    QImage laid(page.size(), QImage::Format_RGB32);
    laid.setDotsPerMeterX(3780);
    laid.setDotsPerMeterY(3780);
    laid.fill(Qt::white);
    {
        // The painter ends with this block, before the image is compared.
        std::unique_ptr<QPainter> keep;
        paintLaidOut(*painterOn(laid, keep), r);
    }
    EXPECT_TRUE(page == laid);

    QTemporaryDir dir;
    const QByteArray runs = pdfPixels(dir.filePath(QStringLiteral("runs.pdf")), [&](QPainter &p) { r.paintPage(p, 0); });
    const QByteArray fields =
        pdfPixels(dir.filePath(QStringLiteral("laid.pdf")), [&](QPainter &p) { paintLaidOut(p, r); });
    // Checking one side is enough: if the other were empty, the comparison below would fail.
    ASSERT_FALSE(fields.isEmpty());
    EXPECT_TRUE(runs == fields);
}
