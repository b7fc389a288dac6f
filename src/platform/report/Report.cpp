/*
 * Takes a report from its template to its output: it loads the template, keeps the datasets and
 * variables by name, has the engine fill the prepared pages, and previews, prints or exports them.
 * Preview, print and export prepare the report themselves when it has no pages yet. A PDF is
 * painted by one writer or, when long, in parts on several threads that are then joined, and ends
 * with an appended update carrying the document information; spreadsheets are built from a sheet
 * made of the same pages. Failures pass through failWith, which keeps the message in m_error and
 * returns false.
 */
#include "platform/report/Report.h"

#include "platform/report/PdfParts.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/SheetExport.h"
#include "platform/sys/ProgramDir.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <algorithm>
#include <functional>
#include <memory>
#include <sched.h>
#include <system_error>
#include <thread>
#include <vector>

namespace report
{
namespace
{
// ExactMatch keeps the size in millimetres as given, where a fuzzy match could replace it with a
// standard paper size close to it.
QPageSize pageSizeOf(const PreparedPage &page)
{
    return QPageSize(page.sizeMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

// QSaveFile writes beside the target and replaces it at commit, so a failed write leaves an
// earlier file as it was. error must not be null.
bool writeWhole(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
    {
        *error = QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, f.errorString());
        return false;
    }
    return true;
}
// A PDF text string: UTF-16 with its byte-order mark, in hexadecimal.
QByteArray pdfText(const QString &text)
{
    // Each UTF-16 unit gives four digits, so "A" becomes <FEFF0041>. In hexadecimal, parentheses
    // and backslashes in the text need no escaping.
    QByteArray hex = "<FEFF";
    for (QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

// The trailer and startxref of a PDF written by Qt sit in its last few hundred bytes.
constexpr qsizetype PdfTail = 4096;

// The update appended to a PDF of `size` bytes ending with `tail`; empty when the tail is not that of a PDF with a
// classic cross-reference table.
QByteArray pdfInfoUpdate(const QByteArray &tail, qint64 size, const PdfInfo &info)
{
    // The last trailer of the file says where its table starts, how many objects it has and which is the catalogue.
    const qsizetype trailerAt = tail.lastIndexOf("trailer");
    const qsizetype startAt = tail.lastIndexOf("startxref");
    // The startxref that belongs to the last trailer comes after it; any other order means the
    // tail cannot be read this way.
    if (trailerAt < 0 || startAt < trailerAt)
        return {};
    const QString trailer = QString::fromLatin1(tail.mid(trailerAt, startAt - trailerAt));
    const auto objectsMatch = QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(trailer);
    const auto root = QRegularExpression(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)")).match(trailer);
    // 64 bytes are enough for the keyword and the offset that follows it.
    const auto prev =
        QRegularExpression(QStringLiteral("startxref\\s+(\\d+)")).match(QString::fromLatin1(tail.mid(startAt, 64)));
    if (!objectsMatch.hasMatch() || !root.hasMatch() || !prev.hasMatch())
        return {};
    bool ok = false;
    // /Size is one more than the highest object number, so it is also the first free number, which
    // the new object takes. Values that are zero, unreadable or beyond ten million give no update.
    const qint64 objects = objectsMatch.captured(1).toLongLong(&ok);
    if (!ok || objects <= 0 || objects > 10'000'000)
        return {};

    QByteArray out;
    // The new object must start on a line of its own. The added byte is in out, so the offsets
    // below count it.
    if (!tail.endsWith('\n'))
        out += '\n';
    // Offsets count from the start of the whole file, not of the update: a PDF of 5000 bytes
    // ending in a newline has its new object at 5000.
    const qint64 infoAt = size + out.size();
    out += QByteArray::number(objects) + " 0 obj\n<<";
    const std::pair<const char *, QString> entries[] = {{"Title", info.title},     {"Author", info.author},
                                                        {"Subject", info.subject}, {"Keywords", info.keywords},
                                                        {"Creator", info.creator}, {"Producer", info.producer}};
    // Empty entries are left out, except the producer, which falls back to Qt and its version.
    for (const auto &[key, value] : entries)
        if (!value.isEmpty())
            out += "\n/" + QByteArray(key) + ' ' + pdfText(value);
    if (info.producer.isEmpty())
        out += "\n/Producer " + pdfText(QStringLiteral("Qt ") + QString::fromLatin1(qVersion()));
    // The Z marks the time as UTC, so the clock read here has to be the UTC one.
    out += "\n/CreationDate (D:" + relogio::agoraUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() +
           "Z)\n>>\nendobj\n";
    const qint64 xrefAt = size + out.size();
    // The table holds just the new object; /Prev leads readers to the earlier table for the rest.
    // With /Size 42 before, the object is number 42 and the new /Size 43. An entry must be exactly
    // 20 bytes long: the zero padding and the space before the newline are part of that.
    out += "xref\n" + QByteArray::number(objects) + " 1\n" + QByteArray::number(infoAt).rightJustified(10, '0') +
           " 00000 n \ntrailer\n<<\n/Size " + QByteArray::number(objects + 1) + "\n/Root " +
           root.captured(1).toLatin1() + "\n/Info " + QByteArray::number(objects) + " 0 R\n/Prev " +
           prev.captured(1).toLatin1() + "\n>>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return out;
}

// Hands the PDF on to its device as the writer makes it, keeping its size and its last bytes for the info update,
// so a long report never sits whole in memory.
class PdfPassage : public QIODevice
{
public:
    // Opens itself, since the writer needs a device it can write to. The target is held by
    // reference and must be open already.
    explicit PdfPassage(QIODevice &target) : m_target(target) { open(QIODevice::WriteOnly); }
    qint64 written() const { return m_written; }
    bool failed() const { return m_failed; }
    QByteArray tail() const { return m_tail.right(PdfTail); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 len) override
    {
        // A failure is lasting: later writes are refused without touching the target, so the size
        // and tail describe just the bytes that were accepted.
        if (m_failed || m_target.write(data, len) != len)
        {
            m_failed = true;
            return -1;
        }
        m_written += len;
        m_tail.append(data, len);
        // The buffer grows past 64 KiB (16 times 4096) before it is cut back to its last 4096
        // bytes, which spares moving the tail at each small write.
        if (m_tail.size() > 16 * PdfTail) // trimmed now and then, not on every write
            m_tail.remove(0, m_tail.size() - PdfTail);
        return len;
    }

private:
    QIODevice &m_target;
    qint64 m_written = 0;
    bool m_failed = false;
    QByteArray m_tail;
};
} // namespace

namespace
{
// Pages from `first` to before `last` of the prepared report, as one PDF, after the first page of the report when
// `afterFirst`; stops early when `failed` says so.
void paintPdf(const PreparedReport &prepared, const PdfInfo &info, QIODevice &to, int first, int last,
              const std::function<bool()> &failed, bool afterFirst = false)
{
    QPdfWriter pdf(&to);
    pdf.setTitle(info.title);
    pdf.setCreator(info.creator);
    // Without margins the painter's origin is the paper's corner, from which the items are
    // measured.
    pdf.setPageMargins(QMarginsF());
    // Declared after the writer, so it is destroyed first and ends the document while the writer
    // still exists. The PDF is therefore complete only once this function has returned.
    QPainter painter;
    const auto paint = [&](int i)
    {
        // The size applies to the page started next, so it is set before begin, which opens the
        // first page, and before newPage, which opens the later ones.
        pdf.setPageSize(pageSizeOf(prepared.pages[size_t(i)]));
        if (painter.isActive())
            pdf.newPage();
        else
            painter.begin(&pdf);
        prepared.paintPage(painter, i);
    };
    if (afterFirst)
        paint(0);
    // The failure test runs before each page, so a full disk does not cost the painting of all the
    // remaining pages.
    for (int i = first; i < last && !failed(); ++i)
        paint(i);
}

// How many parts, each painted on a thread of its own, a PDF of this many pages is written in: one per processor
// the program may run on, each of some hundreds of pages at least (a part's writer embeds its own fonts).
int pdfParts(int pages)
{
    constexpr int PagesPerPart = 200;
    constexpr int MostParts = 8;
    cpu_set_t set;
    CPU_ZERO(&set);
    // Counts the processors this process may use, which can be fewer than the machine has; if the
    // system does not tell, one is assumed.
    const int processors = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
    // With 8 processors, 1000 pages give 5 parts and 399 pages give 1; 5000 pages on 16 processors
    // stop at 8. Short reports give 0 in the division, raised to 1.
    return std::clamp(std::min(processors, pages / PagesPerPart), 1, MostParts);
}
} // namespace

QByteArray withPdfInfo(const QByteArray &pdf, const PdfInfo &info)
{
    // When the tail is not recognised the update is empty and the PDF comes back unchanged.
    return pdf + pdfInfoUpdate(pdf.right(PdfTail), pdf.size(), info);
}

QString exportFormatTitle(ExportFormat format)
{
    switch (format)
    {
    case ExportFormat::Pdf:
        return QStringLiteral("PDF");
    case ExportFormat::Ods:
        return QStringLiteral("Planilha ODS");
    case ExportFormat::Xlsx:
        return QStringLiteral("Planilha XLSX");
    }
    return {};
}

QString exportFormatSuffix(ExportFormat format)
{
    switch (format)
    {
    case ExportFormat::Pdf:
        return QStringLiteral("pdf");
    case ExportFormat::Ods:
        return QStringLiteral("ods");
    case ExportFormat::Xlsx:
        return QStringLiteral("xlsx");
    }
    return {};
}

Report::Report() = default;
Report::~Report() = default;

// Returns false so that a failing method can store its message and leave in one statement.
bool Report::failWith(const QString &error)
{
    m_error = error;
    return false;
}

bool Report::loadFromFile(const QString &path)
{
    // The old template goes first: after a failed load the report has none, and prepare then
    // refuses to run.
    m_template.reset();
    m_fileName = path;
    QFile f(path);
    if (!f.exists())
        return failWith(QStringLiteral("Modelo de relatório não encontrado: %1").arg(path));
    if (f.size() > MaxTemplateBytes)
        return failWith(QStringLiteral("Modelo de relatório grande demais: %1").arg(path));
    if (!f.open(QIODevice::ReadOnly))
        return failWith(QStringLiteral("Não foi possível ler o modelo %1: %2").arg(path, f.errorString()));
    // Bounded although the size was tested above: a file that grows in between brings in at most
    // one byte over the limit.
    const QByteArray xml = f.read(MaxTemplateBytes + 1);
    // This call clears the file name and, on failure, sets m_error to the parser's message, which
    // is wrapped here with the name of the file.
    if (!loadFromText(xml))
        return failWith(
            QStringLiteral("Modelo de relatório inválido (%1): %2").arg(QFileInfo(path).fileName(), m_error));
    // Set again because loadFromText cleared it; print takes the document name from it when no
    // title is given.
    m_fileName = path;
    return true;
}

bool Report::loadFromText(const QByteArray &xml)
{
    m_template.reset();
    m_fileName.clear();
    m_error.clear();
    QString error;
    m_template = parseTemplate(xml, programdir::path(), &error);
    if (!m_template)
        return failWith(error);
    return true;
}

void Report::addDataset(Dataset *dataset)
{
    // Names are matched without regard to case, and a second dataset of the same name replaces the
    // first. The lifetime kept beside the pointer tells later whether the dataset still exists, as
    // the report does not own it.
    if (dataset)
        m_datasets.insert(dataset->name().toLower(), {dataset, dataset->lifetime()});
}

void Report::removeDataset(const QString &name)
{
    m_datasets.remove(name.toLower());
}

Dataset *Report::dataset(const QString &name) const
{
    const auto it = m_datasets.constFind(name.toLower());
    // Gives null for an unknown name and for a dataset that has since been destroyed, whose
    // pointer must no longer be followed.
    return it != m_datasets.constEnd() && !it->lifetime.expired() ? it->dataset : nullptr;
}

// Entries of destroyed datasets are skipped here but stay in the table until removed or replaced.
QHash<QString, Dataset *> Report::liveDatasets() const
{
    QHash<QString, Dataset *> live;
    for (auto it = m_datasets.constBegin(); it != m_datasets.constEnd(); ++it)
        if (!it->lifetime.expired())
            live.insert(it.key(), it->dataset);
    return live;
}

void Report::setVariable(const QString &name, const QVariant &value)
{
    // Lower case as for datasets: "Total" and "TOTAL" are one variable, and the last value set
    // wins.
    m_variables.insert(name.toLower(), value);
}

QVariant Report::variable(const QString &name) const
{
    // An unknown name gives an invalid QVariant.
    return m_variables.value(name.toLower());
}

ReportObject *Report::findObject(const QString &name) const
{
    if (!m_template)
        return nullptr;
    // Searches pages and bands in template order, so the first match wins when a name occurs
    // twice.
    for (const auto &page : m_template->pages)
        for (const auto &band : page->bands)
            if (ReportObject *o = band->findObject(name))
                return o;
    return nullptr;
}

Band *Report::findBand(const QString &name) const
{
    if (!m_template)
        return nullptr;
    for (const auto &page : m_template->pages)
        if (Band *b = page->findBand(name))
            return b;
    return nullptr;
}

ReportComponent *Report::findComponent(const QString &name) const
{
    // Objects come before bands: an object hides a band of the same name.
    if (ReportObject *o = findObject(name))
        return o;
    return findBand(name);
}

int Report::templatePageCount() const
{
    return m_template ? int(m_template->pages.size()) : 0;
}

TemplatePage *Report::templatePage(int index) const
{
    // An index out of range, or no template loaded, gives null; with no template the count is 0
    // and m_template is not touched.
    return index >= 0 && index < templatePageCount() ? m_template->pages[size_t(index)].get() : nullptr;
}

bool Report::prepare(bool clearPrevious)
{
    if (!m_template)
        return failWith(QStringLiteral("Nenhum modelo de relatório carregado."));
    m_error.clear();
    // A ReportError from the engine becomes the report's error message; other exceptions pass on
    // to the caller.
    try
    {
        Engine::prepare(*this, clearPrevious);
    }
    catch (const ReportError &e)
    {
        return failWith(e.message());
    }
    return true;
}

void Report::attachExportFilter(const ExportFilter *filter)
{
    // The pointer alone is kept, so the filter must exist for as long as the report may ask it for
    // its format. Null and repeated filters are ignored.
    if (filter && !m_filters.contains(filter))
        m_filters.append(filter);
}

QList<ExportFormat> Report::previewExports() const
{
    // PDF and ODS are offered without a filter; filters add their formats after these, each format
    // once.
    QList<ExportFormat> formats = {ExportFormat::Pdf, ExportFormat::Ods};
    for (const ExportFilter *f : m_filters)
        if (!formats.contains(f->format()))
            formats.append(f->format());
    return formats;
}

void Report::showPreview(QWidget *parent)
{
    // Pages already prepared are shown as they are. After changing data or variables, call prepare
    // to see the new values.
    if (pageCount() == 0 && !prepare())
    {
        ui::showMessage(m_error, QStringLiteral("Relatório"), ui::MsgKind::Error, parent);
        return;
    }
    PreviewWindow preview(*this, parent);
    ui::execModal(&preview);
}

bool Report::print(QWidget *parent)
{
    if (pageCount() == 0 && !prepare())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    // A file name in the options turns printing into writing a PDF: the printer name is then
    // ignored and no dialog appears.
    const bool toFile = !printOptions.outputFileName.isEmpty();
    if (toFile)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printOptions.outputFileName);
    }
    else if (!printOptions.printerName.isEmpty())
        printer.setPrinterName(printOptions.printerName);
    printer.setFullPage(true);
    printer.setCopyCount(qMax(1, printOptions.copies));
    printer.setPageSize(pageSizeOf(m_prepared.pages.front()));
    printer.setPageMargins(QMarginsF());
    printer.setDocName(pdfInfo.title.isEmpty() ? QFileInfo(m_fileName).completeBaseName() : pdfInfo.title);
    if (toFile)
    {
        printer.setCreator(pdfInfo.creator);
        printer.setDocName(pdfInfo.title.isEmpty() ? QFileInfo(m_fileName).completeBaseName() : pdfInfo.title);
    }
    // Presets the full range, so the code below finds the same values whether or not a dialog was
    // shown.
    printer.setFromTo(1, pageCount());
    if (printOptions.showDialog && !toFile)
    {
        QPrintDialog dialog(&printer, parent);
        dialog.setMinMax(1, pageCount());
        dialog.setWindowTitle(QStringLiteral("Imprimir"));
        if (ui::execModal(&dialog) != QDialog::Accepted)
            return false;
    }
    // The printer counts pages from 1 and uses 0 for no range: pages 3 to 5 become indexes 2 to 4,
    // and 0 means from the first or up to the last page.
    int from = printer.fromPage() > 0 ? printer.fromPage() - 1 : 0;
    int to = printer.toPage() > 0 ? printer.toPage() - 1 : pageCount() - 1;
    to = qMin(to, pageCount() - 1);
    // Where the printer cannot make the copies itself, the pages go that many times.
    const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    QPainter painter;
    bool first = true;
    // The whole range is repeated for each copy, so the copies come out in order: 1, 2, 3 and
    // again 1, 2, 3.
    for (int copy = 0; copy < copies; ++copy)
        for (int i = from; i <= to; ++i)
        {
            // Pages may differ in size, and the printer must know the size before begin or newPage
            // starts the page.
            printer.setPageSize(pageSizeOf(m_prepared.pages[size_t(i)]));
            printer.setPageMargins(QMarginsF());
            if (first)
            {
                if (!painter.begin(&printer))
                    return failWith(QStringLiteral("Não foi possível iniciar a impressão."));
                first = false;
            }
            else if (!printer.newPage())
                return failWith(QStringLiteral("Erro ao imprimir a página %1.").arg(i + 1));
            m_prepared.paintPage(painter, i);
        }
    // first is still true when the range held no page; the painter was then never begun.
    if (!first)
        painter.end();
    return true;
}

bool Report::checkTarget(const QString &path, Overwrite overwrite, QWidget *parent)
{
    if (!QFileInfo::exists(path))
        return true;
    // Tested before the overwrite choice, so a folder is refused even under Always.
    if (QFileInfo(path).isDir())
        return failWith(QStringLiteral("%1 é uma pasta.").arg(path));
    switch (overwrite)
    {
    case Overwrite::Always:
        return true;
    case Overwrite::Ask:
        if (ui::askYesNo(QStringLiteral("O arquivo %1 já existe. Deseja substituí-lo?").arg(path),
                         QStringLiteral("Exportação"), parent, false))
            return true;
        return failWith(QString()); // the user said no: nothing to show
    case Overwrite::Never:
        break;
    }
    return failWith(QStringLiteral("O arquivo %1 já existe.").arg(path));
}

bool Report::exportTo(ExportFormat format, const QString &path, Overwrite overwrite, QWidget *parent)
{
    m_error.clear();
    // Prepared before the target is checked, so the user is not asked to replace a file for a
    // report that cannot be made.
    if (pageCount() == 0 && !prepare())
        return false;
    if (!checkTarget(path, overwrite, parent))
        return false;
    if (format == ExportFormat::Pdf)
    {
        QSaveFile f(path);
        // The order matters: commit replaces the old file, and it is reached only after the whole
        // PDF was written.
        if (!f.open(QIODevice::WriteOnly) || !writePdf(f) || !f.commit())
            return failWith(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, f.errorString()));
        return true;
    }
    QString error;
    const Sheet sheet = buildSheet(m_prepared);
    // PDF has already returned above, so a format other than ODS is written as XLSX.
    const auto bytes = format == ExportFormat::Ods ? writeOds(sheet, &error) : writeXlsx(sheet, &error);
    if (!bytes || !writeWhole(path, *bytes, &error))
        return failWith(error);
    return true;
}

bool Report::writePdf(QIODevice &device) const
{
    PdfPassage passage(device);
    // Each part on a thread and a writer of its own, into a file of its own, then joined: the writer spends most of
    // a long report's export compressing and writing every page's glyphs, all on the painting thread.
    const int parts = pdfParts(pageCount());
    std::vector<std::unique_ptr<QTemporaryFile>> files;
    QList<QIODevice *> devices;
    for (int k = 0; k < parts && parts > 1; ++k)
    {
        files.push_back(std::make_unique<QTemporaryFile>());
        if (!files.back()->open())
            break; // no room for the parts: one writer, as a short report
        devices.append(files.back().get());
    }
    // A single part opens no files, and 0 is below 2: one writer is used. With 5 parts, all five
    // files must have opened; with three of them the report also goes to one writer.
    if (devices.size() < std::max(parts, 2))
        paintPdf(m_prepared, pdfInfo, passage, 0, pageCount(), [&] { return passage.failed(); });
    else
    {
        // One char per part, since the threads write their results at the same time: elements of a
        // vector<bool> share bytes and would clash.
        std::vector<char> written(size_t(parts), 0);
        const auto paintPart = [&](int k)
        {
            // The parts meet without gap or overlap: 1001 pages in 5 parts give 0-200, 200-400,
            // 400-600, 600-800 and 800-1001, the end not included. The 64-bit product cannot
            // overflow.
            const int first = int(qint64(pageCount()) * k / parts);
            const int last = int(qint64(pageCount()) * (k + 1) / parts);
            QFileDevice &f = *files[size_t(k)];
            // What the writer keeps of the report's first page changes how it draws the next ones (their lines are
            // strokes, the first page's thin outlines filled): a later part begins with the report's first page,
            // left out when the parts are joined, so that its pages are drawn as one writer draws them.
            paintPdf(
                m_prepared, pdfInfo, f, first, last, [&] { return f.error() != QFileDevice::NoError; }, k > 0);
            // Flushed so that the joining step finds all the bytes in the file and a late write
            // error still counts as a failure.
            written[size_t(k)] = f.error() == QFileDevice::NoError && f.flush();
        };
        std::vector<std::thread> threads;
        // Part 0 is painted on the calling thread, which would otherwise just wait.
        std::vector<int> here = {0};
        for (int k = 1; k < parts; ++k)
            try
            {
                threads.emplace_back(paintPart, k);
            }
            catch (const std::system_error &)
            {
                here.push_back(k); // no thread to be had: painted on this one
            }
        for (const int k : here)
            paintPart(k);
        // All threads must end before the results are read and before the files and flags they use
        // by reference go away.
        for (std::thread &t : threads)
            t.join();
        if (std::count(written.begin(), written.end(), 0) > 0 || !joinPdfParts(devices, passage, 1))
            return false;
    }
    if (passage.failed())
        return false;
    // Goes straight to the device, after all that passed through the passage. Its offsets count
    // from the first passed byte, so the PDF must begin at the start of the device. An empty
    // update leaves the PDF without the added entries.
    const QByteArray update = pdfInfoUpdate(passage.tail(), passage.written(), pdfInfo);
    return device.write(update) == update.size();
}

// The caller opens the device and decides what to do with it after a failure, when part of the PDF
// may already have been written.
bool Report::exportPdfTo(QIODevice &device)
{
    m_error.clear();
    if (pageCount() == 0 && !prepare())
        return false;
    if (!writePdf(device))
        return failWith(QStringLiteral("Não foi possível gravar o PDF: %1").arg(device.errorString()));
    return true;
}

QString Report::exportFolder()
{
    // The user's documents, not the folder the program happens to run in.
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the system names no documents folder or the named one
    // does not exist.
    return !docs.isEmpty() && QDir(docs).exists() ? docs : QDir::homePath();
}

bool Report::exportAsk(ExportFormat format, QWidget *parent)
{
    const QString suffix = exportFormatSuffix(format);
    const QString title = exportFormatTitle(format);
    QString path = ui::saveFileName(QStringLiteral("Exportar %1").arg(title), exportFolder(),
                                    QStringLiteral("%1 (*.%2)").arg(title, suffix), parent);
    // An empty path means the dialog was cancelled, so it ends without a message.
    if (path.isEmpty())
        return false;
    // "vendas" becomes "vendas.pdf" and "a.b" becomes "a.b.pdf", while "VENDAS.PDF" stays. Done
    // before exportTo, so the question about replacing a file concerns the final name.
    if (QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) != 0)
        path += u'.' + suffix;
    if (exportTo(format, path, Overwrite::Ask, parent))
        return true;
    // The message is empty when the user declined to replace the file, and then nothing is shown.
    if (!m_error.isEmpty())
        ui::showMessage(m_error, QStringLiteral("Exportação"), ui::MsgKind::Warning, parent);
    return false;
}
} // namespace report
