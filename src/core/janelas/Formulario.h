#pragma once

#include <QString>
#include <functional>
#include <initializer_list>

class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;
class StringGrid;
class TCrudPadrao;
class TFormBase;

namespace db
{
class DbQuery;
}

// The window kit: the pieces the windows' layouts repeat.
namespace janelas
{
// Caption of a field in a form layout.
QLabel *rotulo(const QString &texto, QWidget *parent);

// Widens a field so that `amostra` shows whole (by default what the field shows now: its text, or its input
// mask's full width).
void larguraParaTexto(QLineEdit *campo, const QString &amostra = {});

// A named speed button with its caption as text (the screen registry lists a window's buttons by name).
QToolButton *botao(const QString &nome, const QString &texto, const QString &dica, QWidget *parent);

// One column of a grid's title row. Width 0 hides the column; a width too narrow for its title is widened.
struct ColunaGrade
{
    const char *titulo; // UTF-8
    int largura;
};
void montaTitulos(StringGrid *grid, std::initializer_list<ColunaGrade> colunas);
// The same from column `primeira` on; the columns before it stay as they are.
void montaTitulos(StringGrid *grid, int primeira, std::initializer_list<ColunaGrade> colunas);

// The list of a registry window with its total label under it, below the window's fields.
StringGrid *gradeComTotal(TCrudPadrao *janela, const QString &nome, QLabel *&total);

// Writes the query's rows into the grid from row 1 on, the first `colunas` columns as text, adding one grid row
// for each (empty rows the grid had stay after the data); answers the number of rows.
int acrescentaLinhas(StringGrid *grid, db::DbQuery &q, int colunas);

struct Meios;

// Opens the window registered as `classe`, handing it `meios` (the opener's everything: the window opened may take
// any part). One already open comes forward instead, after the caller's pending notice; the notice is used up
// either way. `prepara` hands a new window its arguments before it shows.
void abrePorClasse(TFormBase &quem, const Meios &meios, const QString &classe, QString &mensagemPendente,
                   bool exclusiva = false, const std::function<void(QWidget *)> &prepara = {});
} // namespace janelas
