#include "platform/report/PreparedReport.h"

#include <QPaintDevice>
#include <QPainter>

namespace report
{
namespace
{
void paintText(QPainter &p, const PreparedItem &it, const QString &text, double fontFactor)
{
    const TextStyle &s = *it.style;
    if (s.fill.isValid())
        p.fillRect(it.rect, s.fill);
    if (!text.isEmpty())
    {
        QFont f = s.font;
        f.setPointSizeF(f.pointSizeF() * fontFactor);
        p.setFont(f);
        p.setPen(s.color);
        const QRectF box = it.rect.adjusted(s.gapX, s.gapY, -s.gapX, -s.gapY);
        p.save();
        p.setClipRect(box, Qt::IntersectClip);
        p.drawText(box, text, s.textOption());
        p.restore();
    }
    const FrameStyle &fr = s.frame;
    if (fr.lines == 0)
        return;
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
    for (const PreparedItem &it : page.items)
    {
        switch (it.kind)
        {
        case PreparedItem::Kind::Text:
            paintText(p, it, shownText(it), fontFactor);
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
                p.setPen(QColor::fromRgba(it.color));
                p.drawText(it.rect, Qt::AlignCenter | Qt::TextWordWrap, it.text);
            }
            break;
        }
    }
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
