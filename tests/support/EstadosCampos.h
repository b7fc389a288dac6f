#pragma once

#include "core/janelas/Controles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>

namespace testsupport
{
inline QString ativo(const QWidget *w)
{
    return w->isEnabled() ? QStringLiteral("E") : QStringLiteral("-");
}

// Only whether each field is enabled, one letter a field ("--E"): the reading where what the fields hold is
// checked apart or varies from one opening to the next.
inline QString ativos(const QList<QWidget *> &campos)
{
    QString s;
    for (const QWidget *w : campos)
        s += ativo(w);
    return s;
}

// Each field as a button leaves it: enabled ("E") or not, and what it holds (a combo box: its entry's index).
inline QString estadosCampos(const QList<QWidget *> &campos)
{
    QStringList l;
    for (QWidget *w : campos)
    {
        QString s = ativo(w);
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
