#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>
#include <QVBoxLayout>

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

// A LIKE pattern (escape '\') matching the text literally as a prefix.
inline QString prefixoLike(const QString &texto)
{
    QString s = texto;
    s.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    return s + u'%';
}
} // namespace nfe::gestao
