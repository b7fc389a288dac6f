#pragma once

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportDataset.h"
#include "platform/report/ReportTemplate.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class QIODevice;
class QWidget;

namespace report
{
enum class ExportFormat
{
    Pdf,
    Ods,
    Xlsx
};

// What an export does with a file that is already there.
enum class Overwrite
{
    Never, // fail
    Ask,   // ask through the dialog layer
    Always // the caller has consented
};

struct PrintOptions
{
    bool showDialog = true;
    int copies = 1;
    QString printerName; // empty: the system's default printer
    QString outputFileName; // set: the printer writes this PDF file instead (no dialog)
};

// The PDF's document information; an empty producer leaves the library's own.
struct PdfInfo
{
    QString title;
    QString creator;
    QString author;
    QString subject;
    QString keywords;
    QString producer;
};

// The PDF bytes with their document information replaced by an appended update; the bytes unchanged when they are
// not a PDF with a classic cross-reference table.
QByteArray withPdfInfo(const QByteArray &pdf, const PdfInfo &info);

// An export filter as a component: a report's preview offers the filters attached to it besides PDF and ODS.
class ExportFilter
{
public:
    explicit ExportFilter(ExportFormat format) : m_format(format) {}
    ExportFormat format() const { return m_format; }

private:
    ExportFormat m_format;
};

// A band report: a template loaded from a file, named datasets and variables, prepared into pages that go to
// the preview, a printer, a PDF or a spreadsheet.
class Report
{
public:
    Report();
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    // False with the reason in errorString() when the file is missing or not a valid template. Picture files are
    // looked up under the program's folder.
    bool loadFromFile(const QString &path);
    bool loadFromText(const QByteArray &xml);
    bool isLoaded() const { return m_template != nullptr; }
    const QString &fileName() const { return m_fileName; }
    // The document name the print queue and the export show.
    void setFileName(const QString &name) { m_fileName = name; }
    const QString &errorString() const { return m_error; }

    // Datasets are the caller's; the report forgets one when it is destroyed.
    void addDataset(Dataset *dataset);
    void removeDataset(const QString &name);
    Dataset *dataset(const QString &name) const;

    // Values of [name] in the templates; names compare without regard to case. They stay until replaced.
    void setVariable(const QString &name, const QVariant &value);
    QVariant variable(const QString &name) const;
    void clearVariables() { m_variables.clear(); }

    // Asked for a [name] that is neither a variable nor a built-in (the window's value callback); nullopt when it
    // does not know the name either. A window that sets a callback on a shared report clears it when it closes.
    std::function<std::optional<QVariant>(const QString &name)> onGetValue;
    // Called for each band and object about to be printed: a window may hide it, change its text or its picture.
    std::function<void(ReportComponent &component)> onBeforePrint;

    // Objects and bands of the loaded template by name; nullptr when it has none of that name.
    ReportObject *findObject(const QString &name) const;
    Band *findBand(const QString &name) const;
    ReportComponent *findComponent(const QString &name) const;
    int templatePageCount() const;
    TemplatePage *templatePage(int index) const;

    // Lays the pages out. With clearPrevious false the new pages follow those already prepared.
    // False with the reason in errorString() (an unknown field, dataset or variable, a bad value).
    bool prepare(bool clearPrevious = true);
    const PreparedReport &prepared() const { return m_prepared; }
    int pageCount() const { return m_prepared.pageCount(); }

    PrintOptions printOptions;
    PdfInfo pdfInfo;
    void attachExportFilter(const ExportFilter *filter);
    QList<ExportFormat> previewExports() const;

    // The preview window, modal through the dialog layer. Prepares first when nothing is prepared.
    void showPreview(QWidget *parent = nullptr);
    // Prints through the print dialog when printOptions.showDialog; false when cancelled or failed.
    bool print(QWidget *parent = nullptr);
    // Writes the prepared pages; the file is replaced only when complete. False with the reason in errorString().
    bool exportTo(ExportFormat format, const QString &path, Overwrite overwrite, QWidget *parent = nullptr);
    // The prepared pages as a PDF into a device (a caller's stream).
    bool exportPdfTo(QIODevice &device);
    // Asks for the file through the dialog layer and exports; a failure is shown. False when cancelled or failed.
    bool exportAsk(ExportFormat format, QWidget *parent = nullptr);
    // Where the export's file picker starts.
    static QString exportFolder();

private:
    friend class Engine;

    bool failWith(const QString &error);
    // The prepared pages as a PDF, written to the device page by page; false when a write fails.
    bool writePdf(QIODevice &device) const;
    bool checkTarget(const QString &path, Overwrite overwrite, QWidget *parent);

    std::unique_ptr<ReportTemplate> m_template;
    QString m_fileName;
    QString m_error;
    struct DatasetRef
    {
        Dataset *dataset;
        std::weak_ptr<const int> lifetime;
    };
    QHash<QString, DatasetRef> m_datasets; // by lower-case name
    QHash<QString, Dataset *> liveDatasets() const;
    QHash<QString, QVariant> m_variables; // by lower-case name
    QList<const ExportFilter *> m_filters;
    PreparedReport m_prepared;
};

QString exportFormatTitle(ExportFormat format);  // "PDF", "Planilha ODS", "Planilha XLSX"
QString exportFormatSuffix(ExportFormat format); // "pdf", "ods", "xlsx"
} // namespace report
