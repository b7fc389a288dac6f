#pragma once

#include "core/FormPadrao.h"

#include <QList>
#include <QStringList>
#include <functional>

class QKeyEvent;
class QLineEdit;
class StringGrid;

// The base of the look-ups that list rows in a grid: the grid itself (named and drawn as every list), the rows
// filled from row 1, the row the user takes, the ways the list closes the look-up, Enter in a search box running
// the search. The look-up makes the grid where its tab order wants it (criaLista), lays it out, says what a row
// taken does (StringGridClick) and answers its result.
class TConsultaLista : public TFormBase
{
    Q_OBJECT
public:
    ::StringGrid *StringGrid = nullptr;

    // The user took the grid's current row; never while the rows are being filled.
    virtual void StringGridClick() {}
    // The rows into the grid from row 1: the grid gets those rows and the title row, at least `minimo` in all.
    void preenche(const QList<QStringList> &linhas, int minimo = 1);

protected:
    // How the user takes a row: by moving to it (a click or an arrow key), or only by clicking it.
    enum class Toma
    {
        AoMover,
        AoClicar
    };
    // What closes the look-up besides its title bar: a double click or Escape on the list; a double click only;
    // Escape anywhere on the window only; nothing else.
    enum class Fecha
    {
        DuploCliqueOuEsc,
        DuploClique,
        Esc,
        Nada
    };
    TConsultaLista(QWidget *parent, Toma toma, Fecha fecha);

    // Makes the grid, wired as the look-up said; the first of the look-up's widgets to make it the first on the
    // tab order, after its search boxes to make it follow them.
    ::StringGrid *criaLista();

    // Enter in `caixa` runs `busca` (the key dropped); any other key typed there goes to `tecla` when given.
    void buscaComEnter(QLineEdit *caixa, const std::function<void()> &busca,
                       const KeyPressEvent &tecla = KeyPressEvent());

    void keyPressEvent(QKeyEvent *event) override;

private:
    Toma m_toma;
    Fecha m_fecha;
    bool m_preenchendo = false;
};
