#include "platform/report/GlyphText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

namespace report
{
namespace
{
// One line of a text laid out as drawText lays out a line: its glyph runs and the line's metrics.
struct Laid
{
    QList<QGlyphRun> runs;
    double ascent = 0;
    double height = 0;
    double advance = 0;
    double width = 0; // the advance and the ink of a last glyph reaching past it
};

Laid layOut(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    // the height drawText aligns by: ascent and descent, not rounded up as QTextLine::height() is
    return {layout.glyphRuns(), line.ascent(), line.ascent() + line.descent(), line.horizontalAdvance(),
            line.naturalTextWidth()};
}

bool plain(const QFont &f)
{
    const bool normalSpacing =
        f.letterSpacing() == 0 || (f.letterSpacingType() == QFont::PercentageSpacing && f.letterSpacing() == 100);
    return !f.underline() && !f.overline() && !f.strikeOut() && normalSpacing && f.wordSpacing() == 0 &&
           f.capitalization() == QFont::MixedCase;
}
} // namespace

GlyphText &GlyphText::of(const QFont &deviceFont)
{
    thread_local std::unordered_map<QString, std::unique_ptr<GlyphText>> tables;
    // The key leaves out the resolution a font was resolved for; the layout's metrics depend on it.
    const QString key = deviceFont.key() + u'|' + QString::number(QFontMetricsF(deviceFont).height(), 'g', 17);
    auto &slot = tables[key];
    if (!slot)
        slot.reset(new GlyphText(deviceFont));
    return *slot;
}

GlyphText::GlyphText(const QFont &font) : m_font(font)
{
    if (!plain(font))
        return;
    const Laid probe = layOut(QStringLiteral("H"), font);
    if (probe.runs.size() != 1 || probe.runs[0].glyphIndexes().size() != 1)
        return;
    m_raw = probe.runs[0].rawFont();
    m_ascent = probe.ascent;
    m_height = probe.height;
    m_usable = m_raw.isValid();
}

const GlyphText::Glyph *GlyphText::glyph(char16_t c)
{
    if (c >= Chars)
        return nullptr;
    Glyph &g = m_glyphs[c];
    if (g.state == 0)
    {
        g.state = -1;
        // control characters, the no-break space and the soft hyphen have their own rules in a layout
        const bool special = c < 0x20 || (c >= 0x7f && c <= 0xa0) || c == 0xad;
        if (!special)
        {
            const Laid one = layOut(QString(QChar(c)), m_font);
            if (one.runs.size() == 1 && one.runs[0].glyphIndexes().size() == 1 && one.runs[0].rawFont() == m_raw &&
                one.runs[0].glyphIndexes()[0] != 0)
            {
                g.index = one.runs[0].glyphIndexes()[0];
                g.advance = one.advance;
                g.width = one.width;
                g.state = 1;
            }
        }
    }
    return g.state == 1 ? &g : nullptr;
}

bool GlyphText::pairAdvance(char16_t a, char16_t b, double &advance)
{
    const quint32 key = quint32(a) << 16 | b;
    auto it = m_pairs.constFind(key);
    if (it == m_pairs.constEnd())
    {
        double value = std::nan("");
        const QChar pair[2] = {QChar(a), QChar(b)};
        const Laid two = layOut(QString(pair, 2), m_font);
        if (two.runs.size() == 1 && two.runs[0].rawFont() == m_raw)
        {
            const QList<quint32> idx = two.runs[0].glyphIndexes();
            const QList<QPointF> pos = two.runs[0].positions();
            // a ligature or a substituted glyph is not two plain glyphs
            if (idx.size() == 2 && idx[0] == m_glyphs[a].index && idx[1] == m_glyphs[b].index &&
                pos[0].y() == pos[1].y())
                value = pos[1].x() - pos[0].x();
        }
        it = m_pairs.insert(key, value);
    }
    advance = *it;
    return !std::isnan(advance);
}

bool GlyphText::glyphs(const QString &text, QList<quint32> &indexes, QList<QPointF> &positions, double &advance,
                       double &width)
{
    const qsizetype n = text.size();
    if (!m_usable || n == 0 || text.front() == u' ' || text.back() == u' ')
        return false;
    indexes.resize(n);
    positions.resize(n);
    const char16_t *s = reinterpret_cast<const char16_t *>(text.constData());
    double x = 0;
    for (qsizetype i = 0; i < n; ++i)
    {
        const Glyph *g = glyph(s[i]);
        if (!g)
            return false;
        indexes[i] = g->index;
        positions[i] = QPointF(x, 0);
        if (i + 1 < n)
        {
            double kerned;
            if (!glyph(s[i + 1]) || !pairAdvance(s[i], s[i + 1], kerned))
                return false;
            x += kerned;
        }
        else
        {
            advance = x + g->advance;
            width = x + g->width;
        }
    }
    return true;
}

bool GlyphText::place(const QRectF &box, const QString &text, Qt::Alignment align, QList<quint32> &indexes,
                      QList<QPointF> &positions)
{
    if (align & Qt::AlignJustify)
        return false;
    double advance = 0, width = 0;
    if (!glyphs(text, m_indexes, m_positions, advance, width))
        return false;
    double y = 0;
    if (align & Qt::AlignBottom)
        y = box.height() - m_height;
    else if (align & Qt::AlignVCenter)
        y = (box.height() - m_height) / 2;
    // A text whose box (by its width) is not inside the field's is clipped by the full layout; the sums are the
    // layout's own, so that a text ending on the edge goes the same way.
    double boundsX = 0;
    if (align & Qt::AlignRight)
        boundsX = box.width() - width;
    else if (align & Qt::AlignHCenter)
        boundsX = (box.width() - width) / 2;
    if (!box.contains(QRectF(box.x() + boundsX, box.y() + y, width, m_height)))
        return false;
    // the glyphs are placed by the advance, as a line is
    double x = 0;
    if (align & Qt::AlignRight)
        x = box.width() - advance;
    else if (align & Qt::AlignHCenter)
        x = (box.width() - advance) / 2;
    // the origin first, then each glyph's place from it: the sums a painter makes for a run drawn at the origin
    const QPointF origin(box.x() + x, box.y() + y + m_ascent);
    // a batch takes many fields: its lists grow by doubling, as appending one by one would (an exact reserve
    // per field moved the whole batch every time)
    const qsizetype total = positions.size() + m_positions.size();
    if (positions.capacity() < total)
    {
        positions.reserve(std::max(total, 2 * positions.capacity()));
        indexes.reserve(positions.capacity());
    }
    indexes.append(m_indexes);
    for (const QPointF &at : std::as_const(m_positions))
        positions.append(origin + at);
    return true;
}

bool GlyphBatch::add(QPainter &p, GlyphText &table, const QRectF &box, const QString &text, Qt::Alignment align,
                     const QColor &color)
{
    if (m_table && (m_table != &table || m_color != color))
        flush(p);
    if (!table.place(box, text, align, m_indexes, m_positions))
        return false;
    m_table = &table;
    m_color = color;
    return true;
}

void GlyphBatch::flush(QPainter &p)
{
    if (m_indexes.isEmpty())
        return;
    p.setPen(m_color);
    m_run.setRawFont(m_table->rawFont());
    m_run.setGlyphIndexes(m_indexes);
    m_run.setPositions(m_positions);
    p.drawGlyphRun(QPointF(), m_run);
    // the run lets go of the lists, so that they are filled again in place
    m_run.clear();
    m_indexes.clear();
    m_positions.clear();
    m_table = nullptr;
}
} // namespace report
