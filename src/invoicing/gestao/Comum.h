#pragma once

#include <QButtonGroup>
#include <QLayout>
#include <QWidget>
#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>

namespace nfe::gestao
{
// A radio group of the given items in the box, ids from 0, the first checked.
inline QButtonGroup *grupoRadio(QGroupBox *caixa, const QStringList &itens)
{
    auto *g = new QButtonGroup(caixa);
    auto *l = new QVBoxLayout(caixa);
    for (int i = 0; i < itens.size(); ++i)
    {
        auto *r = new QRadioButton(itens.at(i), caixa);
        g->addButton(r, i);
        l->addWidget(r);
    }
    g->button(0)->setChecked(true);
    return g;
}

// Hides the issuing base's own controls in a window built on it, all but the ones kept.
inline void escondeBase(QWidget *janela, std::initializer_list<const QWidget *> manter)
{
    for (QWidget *w : janela->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (std::find(manter.begin(), manter.end(), w) == manter.end())
            w->hide();
    for (QObject *o : janela->layout()->children())
        if (auto *l = qobject_cast<QLayout *>(o))
            for (int i = 0; i < l->count(); ++i)
                if (QWidget *w = l->itemAt(i)->widget())
                    w->hide();
}
} // namespace nfe::gestao
