#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <optional>

class QPainter;

namespace report
{
enum class BarcodeType : quint8
{
    Code128,
    Ean13,
    Ean8,
    Code39,
    Interleaved2of5,
    UpcA,
    QrCode
};

// The template's BarType names: bcCode128 (and bcCode128A/B/C), bcCodeEAN13, bcCodeEAN8, bcCode39,
// bcCode2_5_interleaved, bcCodeUPC_A, bcCodeQR.
std::optional<BarcodeType> barcodeTypeFromName(const QString &name);

// A symbol in vector form, in the encoder's own units: scaled to any box without losing sharpness.
struct BarcodeShape
{
    struct Text
    {
        QPointF anchor; // centre of the baseline
        double size = 0;
        QString text;
    };
    QSizeF size;
    QList<QRectF> bars;
    QList<Text> texts;
    bool isEmpty() const { return bars.isEmpty(); }
};

// Empty shape and the reason in *error when the data does not fit the symbology (letters in an EAN,
// a wrong check digit).
BarcodeShape encodeBarcode(BarcodeType type, const QString &data, bool showText, QString *error = nullptr);

// Linear codes fill the box; a QR code keeps its square and is centred.
void paintBarcode(QPainter &painter, const BarcodeShape &shape, BarcodeType type, const QRectF &box,
                  const QColor &color);

// The symbol painted on a white image of the given size (for pictures that a window fills, such as the QR code
// of a fiscal document). A null image when the data cannot be encoded.
QImage barcodeImage(BarcodeType type, const QString &data, const QSize &size, QString *error = nullptr);
} // namespace report
