/*
 * Joins PDF files written by QPdfWriter into one, exports a long report to PDF, and checks both
 * results through outside readers. Poppler's pdftoppm turns the pages into images compared byte
 * for byte, and pdfinfo gives the page count and complaints. The expected images come from the
 * separate parts, or from a copy painted by one writer, at the same resolution as the result, so
 * no reference images are stored. Each PDF must be finished and closed before a tool reads it,
 * which is why the writers live in helpers or inner blocks.
 */
#include "platform/report/PdfParts.h"

#include "ReportTestSupport.h"
#include "platform/report/Report.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace reporttest;

namespace
{
// The pages of a PDF rasterised by poppler (grey, `dpi`), one image file's bytes per page.
QList<QByteArray> pagePixels(const QString &pdf, int dpi)
{
    QTemporaryDir out;
    // A failed run is not checked here: it leaves no images, the list comes back empty, and the
    // callers notice through their size checks.
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                                                   pdf, out.filePath(QStringLiteral("p"))});
    QList<QByteArray> pages;
    // pdftoppm pads the page numbers of one run with zeros to the same width, so sorting by name
    // is page order, with p-002 before p-010.
    QStringList names = QDir(out.path()).entryList({QStringLiteral("p-*.pgm")}, QDir::Files, QDir::Name);
    for (const QString &name : names)
        pages << readFile(out.filePath(name));
    return pages;
}

// A few pages of what a report draws: texts in two fonts and colours, lines, a fill and a picture.
void paintPart(const QString &path, int part, int pages)
{
    QPdfWriter pdf(path);
    pdf.setTitle(QStringLiteral("Estoque"));
    pdf.setPageMargins(QMarginsF());
    pdf.setPageSize(QPageSize(QPageSize::A4));
    // Declared after the writer, so it is destroyed first: painting ends, then the writer
    // completes the file. When the function returns, the PDF can be read.
    QPainter p(&pdf);
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(QColor(20, 120, 200));
    for (int page = 0; page < pages; ++page)
    {
        // The writer starts with its first page open, so a break before page 0 would leave a blank
        // page in front.
        if (page > 0)
            pdf.newPage();
        p.setFont(QFont(QStringLiteral("Liberation Sans"), 10));
        p.setPen(Qt::black);
        p.drawText(QPointF(500, 500), QStringLiteral("Parte %1 página %2: Feijão 1kg").arg(part).arg(page + 1));
        p.setFont(QFont(QStringLiteral("Liberation Serif"), 12, QFont::Bold));
        p.setPen(QColor(200, 0, 0));
        // The number tells part and page apart: the first page of part 2 shows 200, the third of
        // part 3 shows 302.
        p.drawText(QPointF(500, 900), QStringLiteral("AV. SÃO JOÃO, %1").arg(part * 100 + page));
        p.fillRect(QRectF(500, 1000, 3000, 200), QColor(230, 230, 230));
        // The slope depends on the part, ending at 1350 for part 1 and 1450 for part 3, so the
        // parts differ in their lines as well as their texts.
        p.drawLine(QPointF(500, 1300), QPointF(8000, 1300 + 50 * part));
        p.drawImage(QRectF(500, 1500, 800, 400), picture);
    }
}
} // namespace

TEST(PdfParts, JoinedPartsAreTheirPagesInOrderWithTheirPixelsAndTexts)
{
    QTemporaryDir dir;
    const QList<int> pagesOf = {2, 1, 3};
    std::vector<std::unique_ptr<QFile>> files;
    QList<QIODevice *> parts;
    QList<QByteArray> expected;
    for (int k = 0; k < pagesOf.size(); ++k)
    {
        const QString path = dir.filePath(QStringLiteral("parte%1.pdf").arg(k));
        paintPart(path, k + 1, pagesOf[k]);
        expected += pagePixels(path, 60);
        // The vector owns the files, while parts holds plain pointers to them. Growing the vector
        // moves the unique_ptrs but not the QFile objects, so the earlier pointers stay valid.
        files.push_back(std::make_unique<QFile>(path));
        ASSERT_TRUE(files.back()->open(QIODevice::ReadOnly));
        parts << files.back().get();
    }
    // 2 + 1 + 3 pages. This also catches a pdftoppm that did not run, which would otherwise leave
    // empty lists to compare.
    ASSERT_EQ(expected.size(), 6);
    const QString joined = dir.filePath(QStringLiteral("junto.pdf"));
    {
        // The block closes the file, so its buffered bytes are on disk before pdfinfo opens it.
        QFile out(joined);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_TRUE(report::joinPdfParts(parts, out));
    }
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {joined});
    ASSERT_TRUE(info.waitForFinished());
    // Both streams are joined because poppler reports damaged structure on standard error and may
    // still exit with 0; the search for "Syntax" below depends on it.
    const QString said = QString::fromUtf8(info.readAllStandardOutput() + info.readAllStandardError());
    EXPECT_EQ(info.exitCode(), 0) << said.toStdString();
    EXPECT_TRUE(said.contains(QRegularExpression(QStringLiteral("Pages:\\s+6\\n")))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Estoque"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("Syntax"))) << said.toStdString();

    const QList<QByteArray> pixels = pagePixels(joined, 60);
    ASSERT_EQ(pixels.size(), expected.size());
    // Compared inside EXPECT_TRUE so that a mismatch prints the page number and not the bytes of
    // two images.
    for (qsizetype i = 0; i < pixels.size(); ++i)
        EXPECT_TRUE(pixels[i] == expected[i]) << "page " << i + 1;
    int page = 1;
    for (int k = 0; k < pagesOf.size(); ++k)
        for (int i = 1; i <= pagesOf[k]; ++i, ++page)
        {
            const QString text = pdfText(joined, page, page);
            EXPECT_TRUE(text.contains(QStringLiteral("Parte %1 página %2: Feijão 1kg").arg(k + 1).arg(i)))
                << page << text.toStdString();
            // i counts from 1 but paintPart counts its pages from 0, hence the - 1: page 3 of part
            // 3 is 300 + 3 - 1 = 302.
            EXPECT_TRUE(text.contains(QStringLiteral("AV. SÃO JOÃO, %1").arg((k + 1) * 100 + i - 1))) << page;
        }
}

TEST(PdfParts, WhatIsNotAPdfOfTheWriterIsRefused)
{
    QTemporaryDir dir;
    paintPart(dir.filePath(QStringLiteral("bom.pdf")), 1, 1);
    const QByteArray good = readFile(dir.filePath(QStringLiteral("bom.pdf")));
    // Four ways to be no usable PDF: nothing at all, a header without objects, a file cut in half
    // and so without its tail, and one whose startxref keyword is gone. The last works on a copy,
    // since replace changes the array in place.
    for (const QByteArray &bad : {QByteArray(), QByteArray("%PDF-1.4\nnada\n"), good.left(good.size() / 2),
                                  QByteArray(good).replace("startxref", "startxyz")})
    {
        QFile in(dir.filePath(QStringLiteral("ruim.pdf")));
        ASSERT_TRUE(in.open(QIODevice::WriteOnly | QIODevice::Truncate));
        in.write(bad);
        // Closing flushes the bytes, and reopening for reading starts again from the first one.
        in.close();
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QFile out(dir.filePath(QStringLiteral("saida.pdf")));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_FALSE(report::joinPdfParts({&in}, out)) << bad.size();
    }
}

// A report long enough to be written in parts (one per processor the test may run on, two at least here when
// there are two) reads back as the same pages as the prepared report painted by one writer.
TEST(PdfParts, ALongReportWrittenInPartsIsThePagesOfOneWriter)
{
    report::Report report;
    ASSERT_TRUE(report.loadFromFile(fixture(QStringLiteral("VendasPorLoja.fr3"))));
    auto rows = salesRows(20000);
    report.addDataset(rows.get());
    report.setVariable(QStringLiteral("LojaAtual"), QStringLiteral("01-Matriz Centro"));
    report.setVariable(QStringLiteral("Versao"), QStringLiteral("V.01.001.259"));
    ASSERT_TRUE(report.prepare()) << report.errorString().toStdString();
    const int pages = report.pageCount();
    // Guards the purpose of the test: if the fixture or its rows shrank, a short report would no
    // longer exercise the writing in parts.
    ASSERT_GE(pages, 400);
    QTemporaryDir dir;
    const QString parts = dir.filePath(QStringLiteral("partes.pdf"));
    ASSERT_TRUE(report.exportTo(report::ExportFormat::Pdf, parts, report::Overwrite::Never));
    const QString one = dir.filePath(QStringLiteral("um.pdf"));
    {
        QPdfWriter pdf(one);
        pdf.setPageMargins(QMarginsF());
        // ExactMatch keeps the report's own measures; the default matching may snap to a nearby
        // standard size, which would shift pixels.
        pdf.setPageSize(
            QPageSize(report.prepared().pages.front().sizeMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        QPainter painter(&pdf);
        for (int i = 0; i < pages; ++i)
        {
            if (i > 0)
                pdf.newPage();
            report.prepared().paintPage(painter, i);
        }
    }
    const QList<QByteArray> written = pagePixels(parts, 40);
    const QList<QByteArray> painted = pagePixels(one, 40);
    ASSERT_EQ(written.size(), pages);
    ASSERT_EQ(painted.size(), pages);
    // Differing pages are counted, so a fault common to the whole report gives one failure and not
    // hundreds.
    int differ = 0;
    for (int i = 0; i < pages; ++i)
        differ += written[i] != painted[i];
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(pdfText(parts), pdfText(one));
    // The last page must carry its number in the whole report, which fails if numbering starts
    // again inside a part.
    EXPECT_TRUE(pdfText(parts, pages, pages).contains(QStringLiteral("Página %1 de %2").arg(pages).arg(pages)));
}
