#pragma once

#include "platform/report/Barcode.h"
#include "platform/report/ReportExpression.h"
#include "platform/report/ReportFormat.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QTextOption>
#include <memory>
#include <vector>

// The loaded form of a template. Geometry is in the template's units: pixels at 96 per inch for bands and
// objects, millimetres for the paper and its margins.
namespace report
{
inline constexpr double PixelsPerMm = 96.0 / 25.4;

// The frame lines of a text object: bits of Lines are 1 left, 2 right, 4 top, 8 bottom.
struct FrameStyle
{
    int lines = 0;
    double width = 1;
    QColor color = Qt::black;
};

// What painting needs of a text object; shared with the prepared pages so they outlive the template.
struct TextStyle
{
    QFont font;
    QColor color = Qt::black;
    QColor fill; // invalid: transparent
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = true;
    FrameStyle frame;
    double gapX = 2;
    double gapY = 1;

    // How a text is laid out in its box: a wrapped text breaks at blanks, and inside a word too long for the box.
    QTextOption textOption() const
    {
        QTextOption o(align);
        o.setWrapMode(wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::ManualWrap);
        return o;
    }
};

// Bands and objects: what a window finds by name to hide, show or change before printing.
class ReportComponent
{
public:
    virtual ~ReportComponent() = default;
    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

private:
    QString m_name;
    bool m_visible = true;
};

// A text with [expression] parts.
class TextTemplate
{
public:
    struct Part
    {
        QString literal;
        Expr expr; // null for a literal part
    };

    // Texts without expressions (allowExpressions false) are taken literally.
    static TextTemplate parse(const QString &text, bool allowExpressions, std::vector<AggregateUse> *aggs);

    const std::vector<Part> &parts() const { return m_parts; }
    // The text is one expression and nothing else: its value can go to a spreadsheet cell as it is.
    bool isSingleExpression() const { return m_parts.size() == 1 && !m_parts[0].expr.isNull(); }

private:
    std::vector<Part> m_parts;
};

class ReportObject : public ReportComponent
{
public:
    enum class Type
    {
        Memo,
        Line,
        Picture,
        Barcode
    };
    explicit ReportObject(Type type) : m_type(type) {}
    Type type() const { return m_type; }

    QRectF rect; // relative to the band

private:
    Type m_type;
};

class MemoObject : public ReportObject
{
public:
    MemoObject() : ReportObject(Type::Memo) {}

    // Replaces the text (a window may do so before printing); throws ReportError for a bad expression.
    void setText(const QString &text);
    const QString &text() const { return m_text; }

    TextTemplate content;
    DisplayFormat format;
    std::shared_ptr<const TextStyle> style;
    bool allowExpressions = true;
    bool stretch = false; // grows with its text when its band stretches
    std::vector<AggregateUse> aggregates;

private:
    friend class TemplateParser;
    QString m_text;
};

class LineObject : public ReportObject
{
public:
    LineObject() : ReportObject(Type::Line) {}
    double width = 1;
    QColor color = Qt::black;
    bool diagonal = false;
};

class PictureObject : public ReportObject
{
public:
    PictureObject() : ReportObject(Type::Picture) {}

    // Set by a window (for instance a QR code painted before printing); replaces the file and the field.
    void setImage(const QImage &image) { this->image = image; }

    QImage image;
    TextTemplate source; // [dataset."field"] with the picture's bytes; empty when fixed
    bool stretched = true;
    bool keepAspect = true;
    bool center = true;
};

class BarcodeObject : public ReportObject
{
public:
    BarcodeObject() : ReportObject(Type::Barcode) {}
    BarcodeType barType = BarcodeType::Code128;
    TextTemplate content;
    bool showText = true;
    QColor color = Qt::black;
    std::vector<AggregateUse> aggregates;
};

enum class BandKind : quint8
{
    ReportTitle,
    PageHeader,
    MasterData,
    GroupHeader,
    GroupFooter,
    PageFooter,
    ReportSummary,
    Child
};

class Band : public ReportComponent
{
public:
    BandKind kind = BandKind::MasterData;
    double top = 0;
    double height = 0;
    bool stretched = false;
    bool startNewPage = false;
    std::vector<std::unique_ptr<ReportObject>> objects;
    QString childName;
    Band *child = nullptr;

    // MasterData
    QString datasetName;
    int columns = 1;
    double columnWidth = 0;
    double columnGap = 0;

    // GroupHeader
    Expr condition;
    bool reprintOnNewPage = false;

    ReportObject *findObject(const QString &name) const;
};

class TemplatePage : public ReportComponent
{
public:
    QSizeF paperMm{210, 297};
    QMarginsF marginsMm{10, 10, 10, 10};
    std::vector<std::unique_ptr<Band>> bands; // in print order (their Top in the designer)

    Band *findBand(const QString &name) const;
    std::vector<Band *> bandsOf(BandKind kind) const;
};

struct ReportTemplate
{
    std::vector<std::unique_ptr<TemplatePage>> pages;
    // Default values of variables, as expressions: a window's setVariable takes precedence.
    std::vector<std::pair<QString, Expr>> variables;
};

// Parses a template; nullptr and the reason in *error for anything outside the documented subset.
// Picture files named by a template are read from pictureFolder only.
std::unique_ptr<ReportTemplate> parseTemplate(const QByteArray &xml, const QString &pictureFolder, QString *error);

inline constexpr qint64 MaxTemplateBytes = 8 * 1024 * 1024;
} // namespace report
