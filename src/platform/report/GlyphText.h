#pragma once

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <array>

class QPainter;

namespace report
{
// A one-line text of plain letters that fits its box, drawn as glyphs put together from each character's glyph and
// its advance before the next one. Laying out and shaping every field again is most of the time of a long report's
// export; the metrics come from the same layout once per character and per pair, so the glyphs land where the laid-out
// text puts them. Anything else (wrapping, overflow, line breaks, edge blanks, characters of another font) answers
// false and is left to the full layout.
class GlyphText
{
public:
    // The table of a font as resolved for a device (QPainter::font() after setFont), kept per thread.
    static GlyphText &of(const QFont &deviceFont);

    // The glyphs of a text and their x positions from the first glyph's origin, the text's advance and its width (the
    // advance and the ink of a last glyph reaching past it); false when the text needs the full layout.
    bool glyphs(const QString &text, QList<quint32> &indexes, QList<QPointF> &positions, double &advance,
                double &width);

    // The glyphs of the text in the box, placed as drawText(box, text, option) with a one-line layout places them,
    // appended to the lists in the painter's coordinates; false (nothing appended) when the text does not qualify
    // or does not fit.
    bool place(const QRectF &box, const QString &text, Qt::Alignment align, QList<quint32> &indexes,
               QList<QPointF> &positions);

    const QRawFont &rawFont() const { return m_raw; }

private:
    explicit GlyphText(const QFont &font);

    static constexpr int Chars = 0x250; // Latin letters, Latin-1 and Latin Extended A and B
    struct Glyph
    {
        quint32 index = 0;
        double advance = 0; // alone, as the last glyph of a text
        double width = 0;   // its advance and the ink reaching past it
        qint8 state = 0;    // 0 not looked up, 1 usable, -1 left to the full layout
    };

    const Glyph *glyph(char16_t c);
    bool pairAdvance(char16_t a, char16_t b, double &advance);

    QFont m_font;
    QRawFont m_raw;
    bool m_usable = false;
    double m_ascent = 0;
    double m_height = 0;
    std::array<Glyph, Chars> m_glyphs{};
    QHash<quint32, double> m_pairs; // a << 16 | b: a's advance before b, NaN when the pair is not two plain glyphs
    QList<quint32> m_indexes;
    QList<QPointF> m_positions;
};

// The glyphs of consecutive fields of one font and colour, drawn as one run. A PDF writer opens and closes a text
// object, sets the colour and the font for every run it is given, which costs more than a short field's glyphs.
// Whoever draws anything else on the painter flushes the batch first, so that what overlaps keeps its order.
class GlyphBatch
{
public:
    // Adds a field's glyphs (GlyphText::place); false (nothing added) when it needs the full layout.
    bool add(QPainter &p, GlyphText &table, const QRectF &box, const QString &text, Qt::Alignment align,
             const QColor &color);
    // Draws what was added, in its colour (the painter's pen is left at it).
    void flush(QPainter &p);

private:
    const GlyphText *m_table = nullptr;
    QColor m_color;
    QList<quint32> m_indexes;
    QList<QPointF> m_positions;
    QGlyphRun m_run;
};
} // namespace report
