#include "core/janelas/ColorButton.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

TColorButton::TColorButton(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent), m_back(palette().color(QPalette::Button)),
      m_fore(palette().color(QPalette::ButtonText)), m_hover(palette().color(QPalette::Button))
{
}

void TColorButton::setBackColor(const QColor &c)
{
    if (c == m_back)
        return;
    m_back = c;
    update();
}

void TColorButton::setForeColor(const QColor &c)
{
    if (c == m_fore)
        return;
    m_fore = c;
    update();
}

void TColorButton::setHoverColor(const QColor &c)
{
    if (c == m_hover)
        return;
    m_hover = c;
    update();
}

void TColorButton::setWordWrap(bool on)
{
    if (on == m_wordWrap)
        return;
    m_wordWrap = on;
    update();
}

void TColorButton::enterEvent(QEnterEvent *event)
{
    m_beforeHover = m_back;
    setBackColor(m_hover);
    QPushButton::enterEvent(event);
}

void TColorButton::leaveEvent(QEvent *event)
{
    if (m_beforeHover.isValid())
        setBackColor(m_beforeHover);
    QPushButton::leaveEvent(event);
}

void TColorButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange)
        update();
    QPushButton::changeEvent(event);
}

void TColorButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette &pal = palette();
    const bool pressed = isDown();
    const bool disabled = !isEnabled();
    const bool isDefaultButton = isDefault() || (autoDefault() && hasFocus());
    QRect r = rect();

    if (hasFocus() || isDefaultButton)
    {
        p.setPen(pal.color(QPalette::WindowText));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    if (pressed)
    {
        p.setPen(pal.color(QPalette::Dark));
        p.setBrush(pal.color(QPalette::Button));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
        r.translate(1, 1);
    }
    else
    {
        qDrawWinButton(&p, r, pal, false, nullptr);
        r.adjust(2, 2, -2, -2);
    }
    p.fillRect(r, m_back);

    const int flags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    if (disabled)
    {
        p.setPen(pal.color(QPalette::Light));
        p.drawText(r.translated(1, 1), flags, text());
        p.setPen(pal.color(QPalette::Dark));
        p.drawText(r, flags, text());
    }
    else
    {
        p.setPen(m_fore);
        p.drawText(r, flags, text());
    }

    if (hasFocus() && isDefaultButton)
    {
        QStyleOptionFocusRect opt;
        opt.initFrom(this);
        opt.rect = rect().adjusted(4, 4, -4, -4);
        opt.backgroundColor = m_back;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opt, &p, this);
    }
}
