#pragma once

#include "platform/report/ReportTemplate.h"

#include <QImage>
#include <QLineF>
#include <QVariant>
#include <memory>
#include <vector>

class QPainter;

namespace report
{
// What a prepared page shows: positioned texts, lines, pictures and barcodes, in template pixels (96 per inch)
// from the paper's top-left corner.
struct PreparedItem
{
    enum class Kind
    {
        Text,
        Line,
        Picture,
        Barcode
    };
    Kind kind = Kind::Text;
    BandKind band = BandKind::MasterData;
    QRectF rect;

    // Text: the shown text, and the value of a text that is a single expression (for spreadsheet cells).
    QString text;
    QVariant value;
    int decimals = -1;
    std::shared_ptr<const TextStyle> style;

    // Line: from rect's top-left to its bottom-right corner.
    double lineWidth = 1;
    QColor color = Qt::black;

    // Picture
    QImage image;
    bool keepAspect = true;
    bool center = true;
    bool stretched = true;

    // Barcode (an empty shape shows the text instead)
    std::shared_ptr<const BarcodeShape> barcode;
    BarcodeType barType = BarcodeType::Code128;
};

struct PreparedPage
{
    QSizeF sizeMm;
    std::vector<PreparedItem> items;
};

// Stands for the page count in texts until the last page is known.
inline constexpr QChar TotalPagesMark = QChar(0xFDD0);

class PreparedReport
{
public:
    std::vector<PreparedPage> pages;

    int pageCount() const { return int(pages.size()); }
    void clear() { pages.clear(); }

    // The text as shown, with the page count filled in.
    QString shownText(const PreparedItem &item) const;

    // Paints one page on a painter whose device is the page (printer, PDF, image). zoom 1 is the page's real size
    // on that device.
    void paintPage(QPainter &painter, int index, double zoom = 1.0) const;
    // The page as an image of the given zoom on a 96-per-inch screen.
    QImage pageImage(int index, double zoom) const;
};
} // namespace report
