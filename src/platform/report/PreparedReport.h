#pragma once

#include "platform/report/ReportTemplate.h"

#include <QImage>
#include <QRgb>
#include <QLineF>
#include <QVariant>
#include <memory>
#include <vector>

class QPainter;

namespace report
{
// A picture of a prepared page. Held by pointer: most items have none, and a long listing keeps millions of items.
class PreparedImage
{
public:
    PreparedImage() = default;
    PreparedImage(const QImage &image)
        : m_image(image.isNull() ? nullptr : std::make_shared<const QImage>(image))
    {
    }

    bool isNull() const { return !m_image; }
    const QImage &image() const
    {
        static const QImage none;
        return m_image ? *m_image : none;
    }
    operator const QImage &() const { return image(); }
    friend bool operator==(const PreparedImage &a, const QImage &b) { return a.image() == b; }

private:
    std::shared_ptr<const QImage> m_image;
};

// What a prepared page shows: positioned texts, lines, pictures and barcodes, in template pixels (96 per inch)
// from the paper's top-left corner. Kept small: a listing of thousands of pages holds one per printed field.
struct PreparedItem
{
    enum class Kind : quint8
    {
        Text,
        Line,
        Picture,
        Barcode
    };
    Kind kind = Kind::Text;
    BandKind band = BandKind::MasterData;
    BarcodeType barType = BarcodeType::Code128; // Barcode
    // Picture
    bool keepAspect = true;
    bool center = true;
    bool stretched = true;
    // Text: decimal places of the value's format, -1 when it has none (for spreadsheet cells)
    qint16 decimals = -1;
    // Line: from rect's top-left to its bottom-right corner; lines and barcodes in color
    float lineWidth = 1;
    QRgb color = qRgb(0, 0, 0);
    QRectF rect;

    // Text: the shown text, and the value of a text that is a single expression (for spreadsheet cells).
    QString text;
    QVariant value;
    std::shared_ptr<const TextStyle> style;

    // Barcode (an empty shape shows the text instead)
    std::shared_ptr<const BarcodeShape> barcode;
    PreparedImage image;
};

// Memory of the items of prepared pages. A long listing writes hundreds of megabytes of items into fresh memory,
// and on this system's machines every new small memory page costs a fault: the items are taken from large blocks
// that the kernel may back with huge pages, handed out in turn and returned when the last item list in them goes;
// the next block is brought into memory on a thread of its own while the current one fills.
namespace itemmemory
{
void *allocate(std::size_t bytes);
void release(void *p) noexcept;
} // namespace itemmemory

template <class T>
struct ItemAllocator
{
    using value_type = T;
    ItemAllocator() = default;
    template <class U>
    ItemAllocator(const ItemAllocator<U> &)
    {
    }
    T *allocate(std::size_t n) { return static_cast<T *>(itemmemory::allocate(n * sizeof(T))); }
    void deallocate(T *p, std::size_t) noexcept { itemmemory::release(p); }
    template <class U>
    bool operator==(const ItemAllocator<U> &) const
    {
        return true;
    }
};

using ItemList = std::vector<PreparedItem, ItemAllocator<PreparedItem>>;

struct PreparedPage
{
    QSizeF sizeMm;
    ItemList items;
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
