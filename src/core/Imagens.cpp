#include "core/Imagens.h"

#include "core/VarGlobais.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace imagens
{
namespace
{
QLinearGradient gradient(const QSize &size)
{
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(32, 128, 138));
    g.setColorAt(1, QColor(18, 42, 84));
    return g;
}
} // namespace

QPixmap fundo(const QSize &size)
{
    QPixmap pm(size);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(18, 42, 84));
    g.setColorAt(0.55, QColor(32, 128, 138));
    g.setColorAt(1, QColor(196, 232, 236));
    p.fillRect(pm.rect(), g);
    return pm;
}

QPixmap cartao(const QSize &size)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(pm.rect()).adjusted(1, 1, -1, -1), 18, 18);
    p.fillPath(card, gradient(size));
    p.setPen(QPen(QColor(255, 255, 255, 90), 2));
    p.drawPath(card);
    return pm;
}

QPixmap marca(const QSize &size, const QString &subtitle)
{
    QPixmap pm = cartao(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);

    const int h = size.height();
    QFont name(QStringLiteral("DejaVu Sans"));
    name.setPixelSize(h * 26 / 100);
    name.setBold(true);
    name.setLetterSpacing(QFont::PercentageSpacing, 108);
    p.setFont(name);
    p.setPen(Qt::white);
    p.drawText(QRect(0, h * 12 / 100, size.width(), h * 40 / 100), Qt::AlignCenter, QStringLiteral("VELQUOR"));

    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(qMax(10, h * 9 / 100));
    p.setFont(sub);
    p.setPen(QColor(214, 240, 240));
    p.drawText(QRect(0, h * 54 / 100, size.width(), h * 14 / 100), Qt::AlignCenter, subtitle);

    QFont ver(sub);
    ver.setPixelSize(qMax(9, h * 7 / 100));
    p.setFont(ver);
    p.setPen(QColor(170, 210, 214));
    p.drawText(QRect(0, h * 68 / 100, size.width(), h * 10 / 100), Qt::AlignCenter,
               QStringLiteral("Versão ") + QString::fromLatin1(VersaoPrograma));
    return pm;
}
} // namespace imagens
