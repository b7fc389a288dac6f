/*
 * Runs a sales report from its template through the ways out of the program: PDF, ODS, XLSX,
 * printer and preview window. Most tests share a fixture that loads the template and registers
 * three rows; a test then prepares the report, sends it out, and reads the result back as text
 * lines, cells or page counts. ScriptedDialogs answers the dialogs, so its answers must be queued
 * before the call that opens them. The last tests build small templates of their own to check word
 * wrapping, window size and opening zoom.
 */
#include "ReportTestSupport.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Report.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace reporttest;

namespace
{
// Lines of the text with runs of blanks made one, empty lines dropped.
QStringList simplifiedLines(const QString &text)
{
    QStringList out;
    // simplified() also trims the ends, so the gaps between columns do not matter and a row reads
    // as "Arroz 5kg 2 10,50".
    for (const QString &line : text.split(u'\n'))
        if (const QString s = line.simplified(); !s.isEmpty())
            out << s;
    return out;
}

// Every expected line appears, in this order (other lines may come between).
::testing::AssertionResult linesInOrder(const QStringList &lines, const QStringList &expected)
{
    qsizetype at = 0;
    for (const QString &e : expected)
    {
        // The search only moves forward: a line passed over is not looked at again, so a text that
        // exists but stands too early counts as missing.
        while (at < lines.size() && lines[at] != e)
            ++at;
        if (at == lines.size())
            return ::testing::AssertionFailure() << "missing or out of order: \"" << e.toStdString() << "\" in\n"
                                                 << lines.join(u'\n').toStdString();
        // Steps past the match, so a line expected twice has to occur twice.
        ++at;
    }
    return ::testing::AssertionSuccess();
}

// Returns void because ASSERT_TRUE needs it. A failed assertion leaves only this helper; the
// calling test is marked as failed but goes on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Loads the template and hands the report a plain pointer to rows, which the fixture owns. Members
// are destroyed in reverse order, so the report goes before the rows it points to and the
// temporary folder goes last. Preparing is left to each test, because many change rows or
// variables first.
class ReportOutput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps googletest from running the test body, so the tests can count
        // on a loaded template.
        ASSERT_TRUE(report.loadFromFile(fixture(QStringLiteral("VendasPorLoja.fr3"))))
            << report.errorString().toStdString();
        report.addDataset(rows.get());
        report.setVariable(QStringLiteral("LojaAtual"), QStringLiteral("01-Matriz Centro"));
    }
    QString path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    std::unique_ptr<report::TableDataset> rows = salesRows();
    report::Report report;
};

// Follows the three default rows from data to printed totals: 10,50 + 8,25 = 18,75 for store 01,
// and with the 1.234,50 of store 02 the grand total is 1.253,25. Only LojaAtual is set, which
// leaves the other variable with the template's value.
TEST_F(ReportOutput, GroupTotalsAndVariablesComeBackFromThePdf)
{
    ASSERT_TRUE(report.prepare()) << report.errorString().toStdString();
    ASSERT_TRUE(
        report.exportTo(report::ExportFormat::Pdf, path(QStringLiteral("vendas.pdf")), report::Overwrite::Never));
    const QStringList lines = simplifiedLines(pdfText(path(QStringLiteral("vendas.pdf"))));
    EXPECT_TRUE(linesInOrder(lines, {
                                        "Vendas por Loja",
                                        "Loja: 01-Matriz Centro V.", // Versao keeps the template's own value
                                        "Produto Qtd Valor",
                                        "Loja 01",
                                        "Arroz 5kg 2 10,50",
                                        "Feijão 1kg 1 8,25",
                                        "Total da loja 01 18,75",
                                        "Loja 02",
                                        "Café 500g 3 1.234,50",
                                        "Total da loja 02 1.234,50",
                                        "Total geral (3 itens) 1.253,25",
                                        "Página 1 de 1",
                                    }));
    EXPECT_EQ(pdfPageCount(path(QStringLiteral("vendas.pdf"))), 1);
    // Keeps the PDF for viewing when the variable names a folder. QFile::copy does not overwrite,
    // so a copy from an earlier run stays as it was.
    if (const QString shots = qEnvironmentVariable("VELQUOR_SNAPSHOTS"); !shots.isEmpty())
        QFile::copy(path(QStringLiteral("vendas.pdf")), shots + QStringLiteral("/vendas.pdf"));
}

TEST_F(ReportOutput, LongReportsBreakPagesWithHeadersFootersAndPageCount)
{
    // Assigning destroys the dataset registered in SetUp, so the new one has to be registered
    // before prepare() looks for its data.
    rows = salesRows(120);
    report.addDataset(rows.get());
    report.setVariable(QStringLiteral("Versao"), QStringLiteral("V.01.001.259"));
    ASSERT_TRUE(report.prepare()) << report.errorString().toStdString();
    const int pages = report.pageCount();
    // With fewer than three pages there would be no middle page, one that has neither the title
    // nor the grand total.
    ASSERT_GE(pages, 3);
    const QString pdf = path(QStringLiteral("longo.pdf"));
    ASSERT_TRUE(report.exportTo(report::ExportFormat::Pdf, pdf, report::Overwrite::Never));
    EXPECT_EQ(pdfPageCount(pdf), pages);
    for (int p = 1; p <= pages; ++p)
    {
        const QStringList lines = simplifiedLines(pdfText(pdf, p, p));
        // The title opens page 1 only; the following pages open with the repeated column headings.
        EXPECT_EQ(lines.first(), p == 1 ? QStringLiteral("Vendas por Loja") : QStringLiteral("Produto Qtd Valor"));
        EXPECT_EQ(lines.last(), QStringLiteral("Página %1 de %2").arg(p).arg(pages));
    }
    const QStringList last = simplifiedLines(pdfText(pdf, pages, pages));
    // The 120 added rows are worth 1,00 each and join the three fixed ones: 123 items, and
    // 1.253,25 + 120,00 = 1.373,25.
    EXPECT_TRUE(linesInOrder(last, {"Item 120 1 1,00", "Total da loja 03 120,00", "Total geral (123 itens) 1.373,25"}));
}

struct SheetCase
{
    report::ExportFormat format;
    const char *file;
    // Path inside the archive of the XML that holds the cells.
    const char *entry;
};

// Takes WithParamInterface and not TestWithParam, because ReportOutput already brings in
// testing::Test and a second copy of that base would be ambiguous.
class SheetExport : public ReportOutput, public ::testing::WithParamInterface<SheetCase>
{
};

TEST_P(SheetExport, IsAValidArchiveWithTheCellsOfTheReport)
{
    const SheetCase &c = GetParam();
    ASSERT_TRUE(report.prepare());
    const QString file = path(QString::fromLatin1(c.file));
    ASSERT_TRUE(report.exportTo(c.format, file, report::Overwrite::Never)) << report.errorString().toStdString();
    const auto xml = zipEntry(file, QString::fromLatin1(c.entry));
    ASSERT_TRUE(xml) << "archive or entry unreadable";
    QList<QStringList> cells = c.format == report::ExportFormat::Ods ? odsCells(*xml) : xlsxCells(*xml);
    // Blank cells at the end of a row are dropped, so the formats may differ in how far they fill
    // a row. Blanks between cells stay, because they hold a total in its column.
    for (QStringList &row : cells)
        while (!row.isEmpty() && row.last().isEmpty())
            row.removeLast();
    // Figures are expected with "=" and a decimal point, so the 10,50 of the PDF is "=10.5" here.
    // The page footer has no row: a sheet ends with the grand total.
    const QList<QStringList> expected = {
        {"Vendas por Loja"},
        {"Loja: 01-Matriz Centro", "", "V."},
        {"Produto", "Qtd", "Valor"},
        {"Loja 01"},
        {"Arroz 5kg", "=2", "=10.5"},
        {"Feijão 1kg", "=1", "=8.25"},
        {"Total da loja 01", "", "=18.75"},
        {"Loja 02"},
        {"Café 500g", "=3", "=1234.5"},
        {"Total da loja 02", "", "=1234.5"},
        {"Total geral (3 itens)", "", "=1253.25"},
    };
    EXPECT_EQ(cells, expected);
    if (c.format == report::ExportFormat::Ods)
    {
        // OpenDocument wants the mimetype entry first in the archive, so that programs can tell
        // the file type from its opening bytes.
        EXPECT_EQ(zipEntries(file).value(0), QStringLiteral("mimetype"));
        EXPECT_EQ(zipEntry(file, QStringLiteral("mimetype")).value_or(QByteArray()),
                  QByteArray("application/vnd.oasis.opendocument.spreadsheet"));
    }
    else
        EXPECT_TRUE(zipEntries(file).contains(QStringLiteral("[Content_Types].xml")));
}

// substr(7) cuts "vendas." from the file name and leaves "ods" or "xlsx" as the test name. A new
// case needs a file name with that same beginning and an ending of letters and digits.
INSTANTIATE_TEST_SUITE_P(Formats, SheetExport,
                         ::testing::Values(SheetCase{report::ExportFormat::Ods, "vendas.ods", "content.xml"},
                                           SheetCase{report::ExportFormat::Xlsx, "vendas.xlsx",
                                                     "xl/worksheets/sheet1.xml"}),
                         [](const auto &info) { return std::string(info.param.file).substr(7); });

TEST_F(ReportOutput, ExportsReplaceAFileOnlyWithConsent)
{
    ASSERT_TRUE(report.prepare());
    const QString file = path(QStringLiteral("existente.ods"));
    const QString question = QStringLiteral("O arquivo %1 já existe. Deseja substituí-lo?").arg(file);
    // One export onto an existing file. No answer means that no dialog may appear. An error text
    // is expected only for Never: a user who says no has decided, and that is not reported as an
    // error.
    struct Case
    {
        report::Overwrite mode;
        std::optional<bool> answer;
        bool replaced;
        QString error;
    } cases[] = {
        {report::Overwrite::Never, std::nullopt, false, QStringLiteral("O arquivo %1 já existe.").arg(file)},
        {report::Overwrite::Ask, false, false, QString()},
        {report::Overwrite::Ask, true, true, QString()},
        {report::Overwrite::Always, std::nullopt, true, QString()},
    };
    for (const Case &c : cases)
    {
        // Written anew for each case, since a case that replaces the file would leave its export
        // behind for the next one.
        writeBytes(file, "conteúdo anterior");
        // Created per case, so shown() and allAnswersUsed() speak of this export alone.
        ui::ScriptedDialogs dialogs;
        if (c.answer)
            *c.answer ? dialogs.answerYes() : dialogs.answerNo();
        EXPECT_EQ(report.exportTo(report::ExportFormat::Ods, file, c.mode), c.replaced);
        // Anything other than the old bytes counts as replaced; whether the new content is a valid
        // sheet is checked by the SheetExport tests.
        EXPECT_EQ(readFile(file) != QByteArray("conteúdo anterior"), c.replaced);
        EXPECT_EQ(report.errorString(), c.error);
        EXPECT_TRUE(dialogs.allAnswersUsed());
        if (c.answer)
        {
            ASSERT_EQ(dialogs.shown().size(), 1);
            EXPECT_EQ(dialogs.shown()[0].text, question);
            EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Exportação"));
        }
    }
    // After two refusals and two replacements the target is still the only file listed, so no
    // temporary or half-written file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("existente.ods")});
}

TEST_F(ReportOutput, ExportAskingForTheFileAddsTheExtensionAndCancelDoesNothing)
{
    ASSERT_TRUE(report.prepare());
    {
        ui::ScriptedDialogs dialogs;
        // The name is given without an extension, and the export is expected to add .xlsx to it.
        dialogs.answerFile(path(QStringLiteral("planilha")));
        EXPECT_TRUE(report.exportAsk(report::ExportFormat::Xlsx));
        EXPECT_TRUE(zipEntry(path(QStringLiteral("planilha.xlsx")), QStringLiteral("xl/workbook.xml")));
        EXPECT_EQ(dialogs.shown().size(), 1); // the file picker only
    }
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answerFile(QString());
        EXPECT_FALSE(report.exportAsk(report::ExportFormat::Pdf));
        // Cancelling is no failure: the export returns false, yet no message may follow.
        EXPECT_TRUE(dialogs.messages().isEmpty());
    }
    {
        ui::ScriptedDialogs dialogs;
        // The folder sem_pasta does not exist in the temporary directory, so the file cannot be
        // opened. Unlike a cancelled choice, this must be told to the user, and once only.
        dialogs.answerFile(path(QStringLiteral("sem_pasta/relatorio.pdf")));
        EXPECT_FALSE(report.exportAsk(report::ExportFormat::Pdf));
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.lastMessage().startsWith(QStringLiteral("Não foi possível gravar o arquivo ")));
    }
}

TEST_F(ReportOutput, PrintingGoesThroughThePrintDialogWithCopies)
{
    rows = salesRows(120);
    report.addDataset(rows.get());
    ASSERT_TRUE(report.prepare());
    const int pages = report.pageCount();
    const QString out = path(QStringLiteral("impresso.pdf"));
    {
        // The block ends this script before the next one starts, so the rejecting handler plays no
        // part in the second print.
        ui::ScriptedDialogs dialogs;
        dialogs.answerModal([](QDialog *) { return int(QDialog::Rejected); });
        EXPECT_FALSE(report.print());
        EXPECT_FALSE(QFile::exists(out));
    }
    ui::ScriptedDialogs dialogs;
    int copiesOffered = 0;
    dialogs.answerModal(
        [&](QDialog *d)
        {
            auto *pd = qobject_cast<QPrintDialog *>(d);
            // Another kind of dialog is rejected, so print() fails the test below and no null
            // pointer is used.
            if (!pd)
                return int(QDialog::Rejected);
            copiesOffered = pd->printer()->copyCount();
            // Sending the printer's output to a PDF file lets the test run without a real printer
            // and gives it pages to count.
            pd->printer()->setOutputFormat(QPrinter::PdfFormat);
            pd->printer()->setOutputFileName(out);
            return int(QDialog::Accepted);
        });
    // Set before print(), because the dialog must already offer this number when the handler reads
    // it.
    report.printOptions.copies = 2;
    ASSERT_TRUE(report.print());
    EXPECT_EQ(copiesOffered, 2);
    EXPECT_EQ(pdfPageCount(out), 2 * pages);
    // The page after the first full run opens with the title again, so the copies are collated.
    // Uncollated, a 3-page report would come out as 1, 1, 2, 2, 3, 3 and its fourth page would
    // have no title.
    EXPECT_TRUE(simplifiedLines(pdfText(out, pages + 1, pages + 1)).contains(QStringLiteral("Vendas por Loja")));
}

TEST_F(ReportOutput, PreviewPagesThroughTheReportAndOffersTheAttachedExports)
{
    rows = salesRows(120);
    report.addDataset(rows.get());
    const report::ExportFilter xlsx(report::ExportFormat::Xlsx);
    report.attachExportFilter(&xlsx);
    ASSERT_TRUE(report.prepare());
    ui::ScriptedDialogs dialogs;
    // The expectations about the window sit inside the handler and would be skipped silently if no
    // preview opened; this flag turns that into a failure.
    bool shown = false;
    dialogs.answerModal(
        [&](QDialog *d)
        {
            auto *w = qobject_cast<report::PreviewWindow *>(d);
            if (!w)
                return int(QDialog::Rejected);
            shown = true;
            // A fixed size keeps the zoom checked below from depending on the screen.
            w->resize(1000, 800);
            EXPECT_EQ(w->lblTotalPaginas->text(), QStringLiteral("de %1").arg(report.pageCount()));
            EXPECT_FALSE(w->btnAnterior->isEnabled());
            w->nextPage();
            // currentPage() counts from 0: one step from the start gives 1, and the last page is
            // pageCount() - 1.
            EXPECT_EQ(w->currentPage(), 1);
            w->lastPage();
            EXPECT_EQ(w->currentPage(), report.pageCount() - 1);
            EXPECT_FALSE(w->btnProxima->isEnabled());
            w->cmbZoom->setCurrentText(QStringLiteral("Página inteira"));
            EXPECT_LT(w->zoom(), 1.0);
            QStringList exports;
            for (QAction *a : w->btnExportar->menu()->actions())
                exports << a->text();
            // The test attaches the XLSX filter only, yet PDF and ODS are expected ahead of it.
            EXPECT_EQ(exports, (QStringList{"PDF...", "Planilha ODS...", "Planilha XLSX..."}));
            if (const QString shots = qEnvironmentVariable("VELQUOR_SNAPSHOTS"); !shots.isEmpty())
            {
                // The checks left the window on the last page, fitted whole, so the picture is
                // taken after going back to page 1 at page width.
                w->firstPage();
                w->cmbZoom->setCurrentText(QStringLiteral("Largura da página"));
                w->grab().save(shots + QStringLiteral("/preview.png"));
            }
            return int(QDialog::Accepted);
        });
    report.showPreview();
    EXPECT_TRUE(shown);
}

TEST_F(ReportOutput, ExportPickerStartsInTheDocumentsFolder)
{
    ASSERT_TRUE(report.prepare());
    ui::ScriptedDialogs dialogs;
    dialogs.answerFile(QString());
    EXPECT_FALSE(report.exportAsk(report::ExportFormat::Pdf));
    ASSERT_EQ(dialogs.shown().size(), 1);
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // writableLocation only names the folder and does not create it; where it does not exist, the
    // picker must start in the home folder.
    EXPECT_EQ(dialogs.shown()[0].text, QDir(docs).exists() ? docs : QDir::homePath());
}

TEST(ReportLayout, ALongWordWrapsInsideItsColumnInPreviewAndPdf)
{
    // An error text of 80 characters without a blank, in a column 150 px wide, then a column beside it.
    const QString palavra = QStringLiteral("FalhaNaConexao") + QString(66, u'X');
    report::Report r;
    // The &#34; marks are quotation marks escaped for XML, because the field name stands inside a
    // quoted attribute. Only the first column may stretch; the second begins at 300, which leaves
    // 150 px empty between them.
    ASSERT_TRUE(r.loadFromText(pageTemplate(
        QStringLiteral("<TfrxMasterData Name=\"MasterData1\" Top=\"0\" Height=\"18\" Stretched=\"True\" "
                       "DataSetName=\"frxDBDataset1\">"
                       "<TfrxMemoView Name=\"Erro\" Left=\"0\" Top=\"0\" Width=\"150\" Height=\"18\" "
                       "StretchMode=\"smActualHeight\" Text=\"[frxDBDataset1.&#34;erro&#34;]\"/>"
                       "<TfrxMemoView Name=\"Hora\" Left=\"300\" Top=\"0\" Width=\"80\" Height=\"18\" "
                       "Text=\"10:15\"/></TfrxMasterData>"),
        QStringLiteral("LeftMargin=\"10\" TopMargin=\"10\" RightMargin=\"10\" BottomMargin=\"10\""))))
        << r.errorString().toStdString();
    report::TableDataset rows(QStringLiteral("frxDBDataset1"), {QStringLiteral("erro")});
    rows.appendRow({palavra});
    r.addDataset(&rows);
    ASSERT_TRUE(r.prepare()) << r.errorString().toStdString();

    // The cell grew to hold the word on several lines.
    const auto &items = r.prepared().pages.at(0).items;
    // Found by its whole text: the prepared item keeps the word unbroken, and the lines arise when
    // it is painted.
    const auto erro = std::find_if(items.begin(), items.end(),
                                   [&](const report::PreparedItem &it) { return it.text == palavra; });
    ASSERT_NE(erro, items.end());
    // Three times the height of 18 given in the template, so at least 54.
    EXPECT_GE(erro->rect.height(), 18 * 3);

    // The PDF holds the whole word, broken into lines no wider than the column.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("erros.pdf"));
    ASSERT_TRUE(r.exportTo(report::ExportFormat::Pdf, pdf, report::Overwrite::Always));
    QString juntas;
    int linhas = 0;
    for (QString line : pdfText(pdf).split(u'\n'))
    {
        // The neighbouring column can share a text line with the word, so its "10:15" is taken out
        // before lines are counted and joined.
        line.remove(QStringLiteral("10:15"));
        line = line.simplified();
        if (line.isEmpty())
            continue;
        ++linhas;
        // Fewer than 40 characters a line forces at least three lines, since two of 39 hold only
        // 78 of the 80.
        EXPECT_LT(line.size(), 40) << line.toStdString();
        juntas += line;
    }
    // Joined without separators, the lines must give the word back, so a break neither loses a
    // letter nor adds a hyphen.
    EXPECT_EQ(juntas, palavra);
    EXPECT_GE(linhas, 3);

    // The preview paints the same lines: ink on the third line inside the column, none between the columns.
    const QImage page = r.prepared().pageImage(0, 1.0);
    const QRectF box = erro->rect;
    // Tells whether an area of the page image has a dark pixel. The limit of 128 ignores the pale
    // edges of smoothed letters, and the right and bottom borders are left out.
    const auto ink = [&](const QRectF &area)
    {
        for (int y = int(area.top()); y < int(area.bottom()); ++y)
            for (int x = int(area.left()); x < int(area.right()); ++x)
                if (qGray(page.pixel(x, y)) < 128)
                    return true;
        return false;
    };
    const double margin = 10 * report::PixelsPerMm;
    // 36 px is two template heights of 18 below the margin, where the third line of the word
    // falls.
    EXPECT_TRUE(ink(QRectF(margin, margin + 36, 150, 16)));
    // The strip runs from 152 to 292, a little inside the gap between the column's end at 150 and
    // the next column's start at 300.
    EXPECT_FALSE(ink(QRectF(margin + 152, margin, 140, box.height())));
}

TEST(ReportPreview, WindowFitsTheScreenAndLandscapeOpensAtPageWidth)
{
    const QRect laptop(0, 0, 1366, 768);
    const QRect g = report::PreviewWindow::geometryFor(laptop);
    EXPECT_TRUE(laptop.contains(g));
    EXPECT_GE(g.top(), 32); // the title bar stays on the screen
    EXPECT_EQ(g.width(), 1000);
    EXPECT_EQ(g.height(), 690); // its frame fits 768 lines less a 40-pixel panel
    // An area that already leaves out the 40 lines of the panel, 728 for 768, must give almost the
    // same height, 688 against 690.
    EXPECT_EQ(report::PreviewWindow::geometryFor(QRect(0, 0, 1366, 728)).height(), 688);
    // On a large screen the window stops at 1000 by 900 and does not fill the space.
    EXPECT_EQ(report::PreviewWindow::geometryFor(QRect(0, 0, 1920, 1080)).size(), QSize(1000, 900));
    EXPECT_TRUE(QRect(0, 0, 1024, 600).contains(report::PreviewWindow::geometryFor(QRect(0, 0, 1024, 600))));

    for (const bool landscape : {false, true})
    {
        report::Report r;
        ASSERT_TRUE(r.loadFromText(pageTemplate(
            QStringLiteral("<TfrxReportTitle Name=\"T\" Height=\"30\"><TfrxMemoView Name=\"M\" Width=\"300\" "
                           "Height=\"20\" Text=\"Título\"/></TfrxReportTitle>"),
            landscape ? QStringLiteral("Orientation=\"poLandscape\"") : QString())));
        ASSERT_TRUE(r.prepare());
        report::PreviewWindow w(r);
        // Read before the window is shown: the opening zoom is already chosen when the constructor
        // returns.
        EXPECT_EQ(w.cmbZoom->currentText(), landscape ? QStringLiteral("Largura da página") : QStringLiteral("100%"));
        if (!landscape)
            continue;
        // At page width the whole width of the page is in sight.
        w.setGeometry(report::PreviewWindow::geometryFor(laptop));
        // The scroll area gets its real size only once the window is shown and its events have
        // run, so the page width is measured after both.
        w.show();
        QCoreApplication::processEvents();
        const int pageWidth = w.lblPagina->pixmap().width();
        EXPECT_GT(pageWidth, 900);
        // No wider than the viewport, so the page needs no sideways scrolling.
        EXPECT_LE(pageWidth, w.scrPagina->viewport()->width());
        if (const QString shots = qEnvironmentVariable("VELQUOR_SNAPSHOTS"); !shots.isEmpty())
            w.grab().save(shots + QStringLiteral("/preview-paisagem.png"));
        w.hide();
    }
}

// Not a test: the time to lay out and write 10,000 rows, run by hand with --gtest_also_run_disabled_tests.
TEST_F(ReportOutput, DISABLED_Benchmark10000RowsToPdf)
{
    // salesRows adds its number to three fixed rows, which makes 10,000 in all.
    rows = salesRows(10000 - 3);
    report.addDataset(rows.get());
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(report.prepare());
    // The timer is not restarted, so this reading is taken off the later one to get the time for
    // the PDF alone.
    const qint64 prepared = t.elapsed();
    ASSERT_TRUE(
        report.exportTo(report::ExportFormat::Pdf, path(QStringLiteral("bench.pdf")), report::Overwrite::Never));
    std::printf("%d pages: prepared in %lld ms, PDF written in %lld ms\n", report.pageCount(), prepared,
                t.elapsed() - prepared);
}
} // namespace
