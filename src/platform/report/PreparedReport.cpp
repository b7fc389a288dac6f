#include "platform/report/PreparedReport.h"

#include "platform/report/GlyphText.h"

#include <QPaintDevice>
#include <QPainter>
#include <cstdint>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <system_error>
#include <thread>
#include <utility>

namespace report
{
namespace itemmemory
{
namespace
{
constexpr std::size_t HugePage = std::size_t(2) << 20;
constexpr std::size_t BlockSize = std::size_t(16) << 20;

struct Block
{
    char *base;
    std::size_t size;
    std::size_t used;
    std::size_t live; // item lists handed out and not yet returned
};

// Before every list: the block it came from (16 bytes, so the list stays aligned).
struct alignas(16) Header
{
    Block *block;
};

std::mutex &lock()
{
    static std::mutex &m = *new std::mutex; // never destroyed: a block may still be readied as the program ends
    return m;
}
Block *current = nullptr;
Block *spare = nullptr; // a block already in memory, for when the current one fills
bool readying = false;  // a thread is bringing the next spare block into memory

Block *newBlock(std::size_t size)
{
    // Aligned to a huge page, so that all of it can be backed by them.
    const std::size_t length = size + HugePage;
    void *raw = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        throw std::bad_alloc();
    char *start = static_cast<char *>(raw);
    char *base = reinterpret_cast<char *>((reinterpret_cast<std::uintptr_t>(start) + HugePage - 1) &
                                          ~std::uintptr_t(HugePage - 1));
    if (base > start)
        munmap(start, std::size_t(base - start));
    if (start + length > base + size)
        munmap(base + size, std::size_t(start + length - (base + size)));
#ifdef MADV_HUGEPAGE
    madvise(base, size, MADV_HUGEPAGE);
#endif
    return new Block{base, size, 0, 0};
}

void freeBlock(Block *b)
{
    munmap(b->base, b->size);
    delete b;
}

// The kernel clears a page the first time it is written, a fault that made a quarter of a long listing's layout:
// the next block is brought into memory on a thread of its own while the current one fills.
void readySpare()
{
    Block *b = nullptr;
    try
    {
        b = newBlock(BlockSize);
        for (std::size_t at = 0; at < b->size; at += 4096)
            static_cast<volatile char *>(b->base)[at] = 0;
    }
    catch (const std::bad_alloc &)
    {
    }
    std::lock_guard<std::mutex> guard(lock());
    readying = false;
    if (b && !spare)
        spare = b;
    else if (b)
        freeBlock(b);
}

// Called with the lock held.
void askForSpare()
{
    if (spare || readying)
        return;
    try
    {
        std::thread(readySpare).detach();
        readying = true;
    }
    catch (const std::system_error &)
    {
    }
}

void *handOut(Block *b, std::size_t need)
{
    auto *h = reinterpret_cast<Header *>(b->base + b->used);
    h->block = b;
    b->used += need;
    ++b->live;
    return h + 1;
}
} // namespace

void *allocate(std::size_t bytes)
{
    const std::size_t need = (bytes + sizeof(Header) + sizeof(Header) - 1) & ~(sizeof(Header) - 1);
    std::lock_guard<std::mutex> guard(lock());
    if (need > BlockSize / 4) // a very long list gets a block of its own
        return handOut(newBlock((need + HugePage - 1) & ~(HugePage - 1)), need);
    if (!current || current->size - current->used < need)
    {
        Block *full = current;
        current = spare ? std::exchange(spare, nullptr) : newBlock(BlockSize);
        if (full && full->live == 0)
            freeBlock(full);
        askForSpare();
    }
    return handOut(current, need);
}

void release(void *p) noexcept
{
    if (!p)
        return;
    Block *b = (static_cast<Header *>(p) - 1)->block;
    std::lock_guard<std::mutex> guard(lock());
    if (--b->live > 0)
        return;
    if (b == current)
        b->used = 0; // handed out again from its start: its memory is already the process's
    else
        freeBlock(b);
}
} // namespace itemmemory

namespace
{
// The font of the last text item painted: items of one font follow each other (columns differ in alignment more
// than in font), and setting a font on the painter costs more than drawing a short text.
struct TextState
{
    const TextStyle *style = nullptr;
    GlyphText *glyphs = nullptr; // the style's font on this device
    GlyphBatch batch;            // flushed before anything but a field's glyphs is drawn
};

void paintText(QPainter &p, const PreparedItem &it, const QString &text, double fontFactor, TextState &state)
{
    const TextStyle &s = *it.style;
    if (s.fill.isValid())
    {
        state.batch.flush(p);
        p.fillRect(it.rect, s.fill);
    }
    if (!text.isEmpty())
    {
        if (state.style != &s && (!state.style || state.style->font != s.font))
        {
            QFont f = s.font;
            f.setPointSizeF(f.pointSizeF() * fontFactor);
            p.setFont(f);
            state.glyphs = &GlyphText::of(p.font());
        }
        state.style = &s;
        const QRectF box = it.rect.adjusted(s.gapX, s.gapY, -s.gapX, -s.gapY);
        if (!state.batch.add(p, *state.glyphs, box, text, s.align, s.color))
        {
            state.batch.flush(p);
            p.setPen(s.color);
            // drawText clips to the box itself when the text does not fit it
            p.drawText(box, text, s.textOption());
        }
    }
    const FrameStyle &fr = s.frame;
    if (fr.lines == 0)
        return;
    state.batch.flush(p);
    p.setPen(QPen(fr.color, fr.width, Qt::SolidLine, Qt::SquareCap));
    const QRectF &r = it.rect;
    if (fr.lines & 1)
        p.drawLine(r.topLeft(), r.bottomLeft());
    if (fr.lines & 2)
        p.drawLine(r.topRight(), r.bottomRight());
    if (fr.lines & 4)
        p.drawLine(r.topLeft(), r.topRight());
    if (fr.lines & 8)
        p.drawLine(r.bottomLeft(), r.bottomRight());
}

void paintPicture(QPainter &p, const PreparedItem &it)
{
    if (it.image.isNull())
        return;
    const QImage &image = it.image;
    QSizeF size = image.size();
    if (it.stretched)
        size = it.keepAspect ? size.scaled(it.rect.size(), Qt::KeepAspectRatio) : it.rect.size();
    QPointF at = it.rect.topLeft();
    if (it.center)
        at += QPointF((it.rect.width() - size.width()) / 2, (it.rect.height() - size.height()) / 2);
    p.save();
    p.setClipRect(it.rect);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(at, size), image);
    p.restore();
}
} // namespace

QString PreparedReport::shownText(const PreparedItem &item) const
{
    if (!item.text.contains(TotalPagesMark))
        return item.text;
    return QString(item.text).replace(TotalPagesMark, QString::number(pageCount()));
}

void PreparedReport::paintPage(QPainter &p, int index, double zoom) const
{
    if (index < 0 || index >= pageCount())
        return;
    const PreparedPage &page = pages[size_t(index)];
    const double deviceDpi = p.device() ? p.device()->logicalDpiY() : 96.0;
    // Layout units are 1/96 inch; fonts are sized in points against the device's resolution.
    const double fontFactor = 96.0 / deviceDpi;
    p.save();
    p.scale(zoom * p.device()->logicalDpiX() / 96.0, zoom * deviceDpi / 96.0);
    TextState state;
    for (const PreparedItem &it : page.items)
    {
        if (it.kind != PreparedItem::Kind::Text)
            state.batch.flush(p);
        switch (it.kind)
        {
        case PreparedItem::Kind::Text:
            paintText(p, it, shownText(it), fontFactor, state);
            break;
        case PreparedItem::Kind::Line:
            p.setPen(QPen(QColor::fromRgba(it.color), it.lineWidth, Qt::SolidLine, Qt::SquareCap));
            p.drawLine(QLineF(it.rect.topLeft(), it.rect.bottomRight()));
            break;
        case PreparedItem::Kind::Picture:
            paintPicture(p, it);
            break;
        case PreparedItem::Kind::Barcode:
            if (it.barcode && !it.barcode->isEmpty())
                paintBarcode(p, *it.barcode, it.barType, it.rect, QColor::fromRgba(it.color));
            else if (!it.text.isEmpty())
            {
                QFont f(QStringLiteral("Liberation Sans"));
                f.setPointSizeF(8 * fontFactor);
                p.setFont(f);
                state.style = nullptr;
                p.setPen(QColor::fromRgba(it.color));
                p.drawText(it.rect, Qt::AlignCenter | Qt::TextWordWrap, it.text);
            }
            break;
        }
    }
    state.batch.flush(p);
    p.restore();
}

QImage PreparedReport::pageImage(int index, double zoom) const
{
    if (index < 0 || index >= pageCount())
        return {};
    const QSizeF mm = pages[size_t(index)].sizeMm;
    QImage img(qMax(1, qRound(mm.width() * PixelsPerMm * zoom)), qMax(1, qRound(mm.height() * PixelsPerMm * zoom)),
               QImage::Format_RGB32);
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintPage(p, index, zoom);
    return img;
}
} // namespace report
