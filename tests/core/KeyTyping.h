#pragma once

#include <QString>
#include <QTest>

// Types text into a control key by key, accented letters included (QTest::keyClicks takes ASCII only).
inline void typeKeys(QWidget *control, const QString &text)
{
    for (QChar c : text)
    {
        if (c.unicode() < 128)
            QTest::keyClick(control, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, control, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
