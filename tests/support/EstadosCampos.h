#pragma once

#include "core/Controles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>

namespace testsupport
{
// Each field as a button leaves it: enabled ("E") or not, and what it holds (a combo box: its entry's index).
inline QString estadosCampos(const QList<QWidget *> &campos)
{
    QStringList l;
    for (QWidget *w : campos)
    {
        QString s = w->isEnabled() ? QStringLiteral("E") : QStringLiteral("-");
        if (auto *e = qobject_cast<QLineEdit *>(w))
            s += u'[' + e->text() + u']';
        else if (auto *c = qobject_cast<QCheckBox *>(w))
            s += c->isChecked() ? QStringLiteral("[x]") : QStringLiteral("[ ]");
        else if (auto *b = qobject_cast<QComboBox *>(w))
            s += u'[' + QString::number(b->currentIndex()) + u']';
        else if (auto *r = dynamic_cast<TRadioGroup *>(w))
            s += u'[' + QString::number(r->ItemIndex()) + u']';
        l << s;
    }
    return l.join(u' ');
}
} // namespace testsupport
