#pragma once

#include <QGridLayout>
#include <QLayoutItem>
#include <QLineEdit>
#include <QWidget>

namespace relatorios
{
// The enquiries over every terminal of the date have no terminal field: the frame's field and its label hidden.
inline void escondePdv(QGridLayout *campos, QLineEdit *pdv)
{
    pdv->hide();
    if (QLayoutItem *rotulo = campos->itemAtPosition(1, 2))
        rotulo->widget()->hide();
}
} // namespace relatorios
