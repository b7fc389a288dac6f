#pragma once

#include <QColor>
#include <QPushButton>

// A push button with its own background, text and hover colours; the caption is drawn on one line.
class TColorButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QColor BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(QColor ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(QColor HoverColor READ HoverColor WRITE setHoverColor)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE setWordWrap)
public:
    explicit TColorButton(const QString &caption = {}, QWidget *parent = nullptr);

    QColor BackColor() const { return m_back; }
    void setBackColor(const QColor &c);
    QColor ForeColor() const { return m_fore; }
    void setForeColor(const QColor &c);
    QColor HoverColor() const { return m_hover; }
    void setHoverColor(const QColor &c);
    bool WordWrap() const { return m_wordWrap; }
    void setWordWrap(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QColor m_back;
    QColor m_fore;
    QColor m_hover;
    QColor m_beforeHover; // restored when the mouse leaves
    bool m_wordWrap = true;
};
