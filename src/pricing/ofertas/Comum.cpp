/*
 * Creates the line edits of the offer windows; the parent widget owns them.
 */
#include "pricing/ofertas/Comum.h"

#include <QLineEdit>

namespace ofertas
{
QLineEdit *campo(QWidget *pai, const char *nome, int largura)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setFixedWidth(largura);
    return e;
}
} // namespace ofertas
