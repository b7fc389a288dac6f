#pragma once

#include "core/janelas/FormPadrao.h"

#include <QList>
#include <QStringList>
#include <QVariant>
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
    // How the user takes a row: by moving to it (a click or an arrow key), by moving to it or clicking it (a click
    // on the current row takes it again), only by clicking it, only by double clicking it (the look-up may refuse
    // the row and stay open), or by marking rows with the look-up's own keys and clicks (the grid wires nothing).
    enum class Toma
    {
        AoMover,
        AoMoverOuClicar,
        AoClicar,
        AoDuploClique,
        Marcando
    };
    // What closes the look-up besides its title bar: a double click or Escape on the list; a double click only;
    // Escape anywhere on the window only; nothing (the look-up closes itself: its button, a row taken).
    enum class Fecha
    {
        DuploCliqueOuEsc,
        DuploClique,
        Esc,
        Nada
    };
    TConsultaLista(QWidget *parent, const janelas::MeiosJanela &m, Toma toma, Fecha fecha);

    // A look-up's own colours and fonts of a cell (col, grid row, Qt role), in place of the lists' drawing.
    using Estilo = std::function<QVariant(int col, int row, int role)>;

    // Makes the grid, wired as the look-up said; the first of the look-up's widgets to make it the first on the
    // tab order, after its search boxes to make it follow them.
    ::StringGrid *criaLista(const Estilo &estilo = {});

    // Enter in `caixa` runs `busca` (the key dropped); any other key typed there goes to `tecla` when given.
    void buscaComEnter(QLineEdit *caixa, const std::function<void()> &busca,
                       const KeyPressEvent &tecla = KeyPressEvent());

    void keyPressEvent(QKeyEvent *event) override;

private:
    Toma m_toma;
    Fecha m_fecha;
    bool m_preenchendo = false;
};
