#pragma once

#include "core/janelas/PassoBanco.h"

#include <QList>
#include <QStringList>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QWidget;
class StringGrid;
class TCrudPadrao;

namespace janelas
{
// The rows of a registry's table listed under or beside its fields (a grid of columns or a list box, the count
// under it), held by the registry window that declares it (TCrudPadrao::defineLista). The window gives what
// differs as a value: the columns, how it reads its rows from its data unit, and its own steps at show, at a row
// clicked and at closing; the list does the rest alike: read at the first show (or at every one), the profile
// checked, a row clicked into the fields, read again after each operation, the shared query let go and the window
// deleted on closing. Where a window always did otherwise, an option says so; its default is the list's way.
class ListaCrud
{
public:
    struct Coluna
    {
        QString titulo;
        int largura;
    };
    struct Forma
    {
        QString total = {};                                    // the count label's text before the number; empty: none
        QList<Coluna> colunas = {};                            // a grid of these columns; none: a list box or `grade`
        std::function<QList<QStringList>()> le = {};           // the rows, from the window's data unit
        std::function<QString(const QStringList &)> item = {}; // a row as a list-box item
        Falha falha = {};                                      // what a failed read says
        int linhas = 10;                                       // a grid's rows before any data
        bool sobra = false;            // the grid keeps `linhas` blank rows past the data, not `linhas` rows at least
        ::StringGrid *grade = nullptr; // the window's own grid, titled and placed by it, instead of one made here
        bool aoLado = false;           // the window places the list itself
        bool gradeDeCadastro = true;   // the registries' grid (grey-blue ground, scroll bar always); false: a plain one
        bool desenhaGrade = true;      // the grid's rows drawn as every list; false: as the grid draws them itself
        bool aCadaExibicao = false;    // read at every show; false: at the first only
        bool desconectaAposLer = true; // the read drops the connection after; false: it stays
        bool confereAntes = false;     // the profile checked before the read, not after
        bool fechaDepois = false;      // a refused window closes once its show is over, not within it
        // The window's own steps, each optional.
        std::function<bool()> conecta = {};                     // the connection for the read; none: janelas::conecta
        std::function<bool()> acesso = {};                      // the window's own check; none: its profile entry
        std::function<void()> aoMostrar = {};                   // at show, before the read
        std::function<void()> aposAcesso = {};                  // at show, once the check let it open
        std::function<void()> recarregada = {};                 // after each read that succeeded
        std::function<QList<QLineEdit *>()> camposDaLinha = {}; // the edits a grid row's cells go into, in order;
                                                                // none: the window's Transfere, the row in Public_Chave
        std::function<void()> aoClicar = {}; // a row clicked, instead of the above (a list box: its only step)
        std::function<void()> aoFechar = {}; // at closing, instead of the shared query let go and the deletion
    };
    // The check of a window the menu's check alone opens.
    static bool peloMenu() { return true; }

    // The list and the count made where the list comes in the tab order, and added to the window's layout after
    // what the window put there (unless `aoLado` or `grade`).
    ListaCrud(TCrudPadrao &janela, Forma forma);

    ::StringGrid *grade() const { return m_grade; }
    QListWidget *caixa() const { return m_caixa; }
    QLabel *total() const { return m_total; } // none without Forma::total
    QWidget *widget() const;

    // Rest, the window's steps, the list read, the check (a refusal closing the window): the window's show.
    void mostra();
    // The window's close: Forma::aoFechar, or the shared query let go and the window deleted.
    void fecha();
    // The list read again and the count set; the connection dropped after (Forma::desconectaAposLer). False after
    // a failed read.
    bool recarrega();
    void clica();
    // Back to rest with the list enabled and read again, the shared query closed, the connection dropped.
    void fimOperacao();

    // The window shown: mostra() at its first show (or at every one, Forma::aCadaExibicao).
    void exibida();

private:
    void inicializaGrade();
    bool confere();
    void recusa();

    TCrudPadrao &m_janela;
    Forma m_forma;
    ::StringGrid *m_grade = nullptr;
    QListWidget *m_caixa = nullptr;
    QLabel *m_total = nullptr;
    bool m_mostrada = false;
};
} // namespace janelas
