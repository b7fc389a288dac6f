/*
 * Hooks the show and close events of the grid window, to run the start-up step once and to have
 * the window deleted on closing.
 */
#include "stock/avarias/AvariasBase.h"

#include "core/janelas/Formulario.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLineEdit>

void TAvariasBase::showEvent(QShowEvent *event)
{
    TCrudPadraoGrid::showEvent(event);
    if (!m_mostrada)
    {
        // Set before the call, so a show event raised inside FormShow does not run it again.
        m_mostrada = true;
        FormShow();
    }
}

void TAvariasBase::closeEvent(QCloseEvent *event)
{
    FormClose();
    TCrudPadraoGrid::closeEvent(event);
}

void TAvariasBase::FormClose()
{
    setAttribute(Qt::WA_DeleteOnClose);
}

QLineEdit *TAvariasBase::campo(int largura)
{
    auto *e = new QLineEdit(this);
    if (largura)
        e->setMaximumWidth(largura);
    return e;
}

void TAvariasBase::poe(QGridLayout *g, const QString &rotulo, QWidget *w, int linha, int coluna, int largura)
{
    g->addWidget(janelas::rotulo(rotulo, this), linha * 2, coluna, 1, largura);
    g->addWidget(w, linha * 2 + 1, coluna, 1, largura);
}
