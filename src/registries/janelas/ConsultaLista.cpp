#include "registries/janelas/ConsultaLista.h"

#include "core/FuncoesGerais.h"
#include "platform/ui/StringGrid.h"
#include "registries/janelas/Consulta.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

TConsultaLista::TConsultaLista(QWidget *parent, const janelas::MeiosJanela &m, Toma toma, Fecha fecha)
    : TFormBase(parent, m), m_toma(toma), m_fecha(fecha)
{
}

::StringGrid *TConsultaLista::criaLista(const Estilo &estilo)
{
    StringGrid = new ::StringGrid(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    if (estilo)
        StringGrid->gridModel()->cellStyle = estilo;
    else
        TFuncGerais::DesenhaGrid(*StringGrid);
    if (m_toma == Toma::AoMover || m_toma == Toma::AoMoverOuClicar)
        connect(StringGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this]
                {
                    if (!m_preenchendo)
                        StringGridClick();
                });
    if (m_toma == Toma::AoMoverOuClicar || m_toma == Toma::AoClicar)
        connect(StringGrid, &QAbstractItemView::clicked, this, [this] { StringGridClick(); });
    else if (m_toma == Toma::AoDuploClique)
        connect(StringGrid, &QAbstractItemView::doubleClicked, this, [this] { StringGridClick(); });
    if (m_fecha == Fecha::DuploCliqueOuEsc)
        consulta::fechaPelaLista(this, StringGrid);
    else if (m_fecha == Fecha::DuploClique)
        connect(StringGrid, &QAbstractItemView::doubleClicked, this, &QWidget::close);
    // Enter on the list is a double click on its current row, never the window's default button.
    if (m_toma != Toma::Marcando)
        consulta::enterComoDuploClique(StringGrid);
    return StringGrid;
}

void TConsultaLista::preenche(const QList<QStringList> &linhas, int minimo)
{
    m_preenchendo = true;
    StringGrid->setRowCount(qMax(minimo, int(linhas.size()) + 1));
    // The rows exist in the view already: one repaint instead of a signal per cell (thousands of NCM codes).
    {
        const QSignalBlocker quieto(StringGrid->gridModel());
        for (int i = 0; i < linhas.size(); ++i)
            StringGrid->setRows(i + 1, linhas[i]);
    }
    StringGrid->viewport()->update();
    m_preenchendo = false;
}

void TConsultaLista::buscaComEnter(QLineEdit *caixa, const std::function<void()> &busca, const KeyPressEvent &tecla)
{
    OnKeyPress(caixa,
               [busca, tecla](QObject *s, QChar &key)
               {
                   if (key == QChar(13))
                   {
                       key = QChar();
                       busca();
                       return;
                   }
                   if (tecla)
                       tecla(s, key);
               });
}

void TConsultaLista::keyPressEvent(QKeyEvent *event)
{
    if (m_fecha == Fecha::Esc && event->key() == Qt::Key_Escape)
    {
        close();
        return;
    }
    TFormBase::keyPressEvent(event);
}
