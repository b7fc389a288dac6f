/*
 * Encodes data with Zint into a shape of bars and texts in the symbol's own units, and paints such
 * a shape with QPainter, scaled into a box. The shape is a copy that outlives the Zint symbol, so
 * it can be painted more than once and at different sizes. paintBarcode needs the type that was
 * encoded, since it decides between even scaling and stretching. barcodeImage runs both steps for
 * an image without text.
 */
#include "platform/report/Barcode.h"

#include <QFont>
#include <QPainter>
#include <memory>
#include <zint.h>

namespace report
{
namespace
{
// Lets unique_ptr free the symbol, with the vector lists it owns, on each way out of
// encodeBarcode.
struct SymbolDeleter
{
    void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};

int symbology(BarcodeType type)
{
    switch (type)
    {
    case BarcodeType::Code128:
        return BARCODE_CODE128;
    case BarcodeType::Ean13:
    case BarcodeType::Ean8:
        // Zint tells the EAN variants apart by the number of digits in the data, so both types
        // share one symbology.
        return BARCODE_EANX;
    case BarcodeType::Code39:
        return BARCODE_CODE39;
    case BarcodeType::Interleaved2of5:
        return BARCODE_C25INTER;
    case BarcodeType::UpcA:
        return BARCODE_UPCA;
    case BarcodeType::QrCode:
        return BARCODE_QRCODE;
    }
    return BARCODE_CODE128;
}
} // namespace

std::optional<BarcodeType> barcodeTypeFromName(const QString &name)
{
    // The A, B and C names fall together because Zint chooses the Code 128 subsets itself from the
    // data.
    static const QList<std::pair<QString, BarcodeType>> names = {
        {QStringLiteral("bcCode128"), BarcodeType::Code128},
        {QStringLiteral("bcCode128A"), BarcodeType::Code128},
        {QStringLiteral("bcCode128B"), BarcodeType::Code128},
        {QStringLiteral("bcCode128C"), BarcodeType::Code128},
        {QStringLiteral("bcCodeEAN13"), BarcodeType::Ean13},
        {QStringLiteral("bcCodeEAN8"), BarcodeType::Ean8},
        {QStringLiteral("bcCode39"), BarcodeType::Code39},
        {QStringLiteral("bcCode2_5_interleaved"), BarcodeType::Interleaved2of5},
        {QStringLiteral("bcCodeUPC_A"), BarcodeType::UpcA},
        {QStringLiteral("bcCodeQR"), BarcodeType::QrCode}};
    for (const auto &[n, t] : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return t;
    return std::nullopt;
}

BarcodeShape encodeBarcode(BarcodeType type, const QString &data, bool showText, QString *error)
{
    BarcodeShape shape;
    const QByteArray bytes = data.toUtf8();
    if (bytes.isEmpty())
    {
        if (error)
            *error = QStringLiteral("Código de barras sem dados.");
        return shape;
    }
    std::unique_ptr<zint_symbol, SymbolDeleter> sym(ZBarcode_Create());
    sym->symbology = symbology(type);
    sym->input_mode = DATA_MODE; // the bytes as given: UTF-8 for the QR code
    sym->show_hrt = showText && type != BarcodeType::QrCode ? 1 : 0;
    const int rc = ZBarcode_Encode_and_Buffer_Vector(sym.get(), reinterpret_cast<const unsigned char *>(bytes.data()),
                                                     int(bytes.size()), 0);
    // Return codes below ZINT_ERROR are warnings, and the symbol is still used. On failure the
    // shape goes back empty; error is written only then, so on success it keeps what the caller
    // had in it.
    if (rc >= ZINT_ERROR || !sym->vector)
    {
        if (error)
            *error = QStringLiteral("Código de barras inválido \"%1\": %2").arg(data, QString::fromUtf8(sym->errtxt));
        return shape;
    }
    const zint_vector *v = sym->vector;
    shape.size = QSizeF(v->width, v->height);
    for (const zint_vector_rect *r = v->rectangles; r; r = r->next)
        shape.bars.append(QRectF(r->x, r->y, r->width, r->height));
    for (const zint_vector_string *s = v->strings; s; s = s->next)
        shape.texts.append(
            {QPointF(s->x, s->y), s->fsize, QString::fromUtf8(reinterpret_cast<const char *>(s->text), s->length)});
    return shape;
}

void paintBarcode(QPainter &painter, const BarcodeShape &shape, BarcodeType type, const QRectF &box,
                  const QColor &color)
{
    // A size without width or height would make the divisions below divide by zero.
    if (shape.isEmpty() || shape.size.isEmpty())
        return;
    const double sx = box.width() / shape.size.width();
    const double sy = box.height() / shape.size.height();
    QPointF origin = box.topLeft();
    // Vertical mapping: the bars stretch to the box's height; the human-readable line below them keeps the
    // proportions of the symbol's width (at most 40% of the box), so its digits stay readable and undistorted.
    double barScale = sy;
    // With textTop at the full height, mapY scales the whole symbol by barScale alone; that is
    // what a symbol without texts needs.
    double textTop = shape.size.height();
    double textScale = sy;
    if (type == BarcodeType::QrCode)
    {
        // One scale for both directions keeps the modules square, and the rest of the box is
        // shared out as margins: a 50 x 50 symbol in a 200 x 100 box is scaled by 2 and moved 50
        // to the right.
        const double s = qMin(sx, sy);
        origin += QPointF((box.width() - shape.size.width() * s) / 2, (box.height() - shape.size.height() * s) / 2);
        barScale = textScale = s;
    }
    else if (!shape.texts.isEmpty())
    {
        for (const BarcodeShape::Text &t : shape.texts)
            textTop = qMin(textTop, t.anchor.y() - t.size);
        const double below = shape.size.height() - textTop;
        // When the text reaches the top or takes no height, both scales stay at sy, which avoids a
        // division by zero.
        if (textTop > 0 && below > 0)
        {
            // For a 100 x 60 symbol whose text starts at 50, in a 200 x 60 box, textScale is
            // min(2, 2.4) = 2 and barScale is (60 - 10 * 2) / 50 = 0.8. The two parts take 40 and
            // 20 and fill the box.
            textScale = qMin(sx, 0.4 * box.height() / below);
            barScale = (box.height() - below * textScale) / textTop;
        }
    }
    const auto mapY = [&](double y)
    { return origin.y() + (y <= textTop ? y * barScale : textTop * barScale + (y - textTop) * textScale); };
    const double scaleX = type == BarcodeType::QrCode ? barScale : sx;

    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    for (const QRectF &r : shape.bars)
    {
        // Both edges go through mapY because a bar may reach down past textTop, where the scale
        // changes; multiplying its height by one scale would misplace its end.
        const double top = mapY(r.top());
        painter.drawRect(QRectF(origin.x() + r.x() * scaleX, top, r.width() * scaleX, mapY(r.bottom()) - top));
    }
    if (!shape.texts.isEmpty())
    {
        painter.setPen(color);
        for (const BarcodeShape::Text &t : shape.texts)
        {
            QFont f(QStringLiteral("Liberation Sans"));
            // The pixel size is held at 1 or more because QFont does not accept zero.
            f.setPixelSize(qMax(1, qRound(t.size * textScale * 0.9)));
            painter.setFont(f);
            const QPointF at(origin.x() + t.anchor.x() * scaleX, mapY(t.anchor.y()));
            // The anchor is the middle of the text's bottom edge. The box is far wider than the
            // text so that centring works without knowing the text's width.
            const QRectF textBox(at.x() - 500, at.y() - t.size * textScale, 1000, t.size * textScale);
            painter.drawText(textBox, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextDontClip, t.text);
        }
    }
    painter.restore();
}

QImage barcodeImage(BarcodeType type, const QString &data, const QSize &size, QString *error)
{
    const BarcodeShape shape = encodeBarcode(type, data, false, error);
    // A failed encoding has already filled error; an empty size returns a null image without a
    // message.
    if (shape.isEmpty() || size.isEmpty())
        return {};
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    paintBarcode(p, shape, type, QRectF(QPointF(0, 0), QSizeF(size)), Qt::black);
    return img;
}
} // namespace report
