#pragma once

#include "core/Crud_Padrao.h"
#include "core/ResultadoLog.h"
#include "core/janelas/PassoBanco.h"

#include <QList>
#include <QSize>
#include <QStringList>
#include <functional>
#include <optional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class StringGrid;

// Base of the simple registries: the rows of one table (an id or code and a description, perhaps a column or two
// more) in a list under or beside a few fields, the five buttons, the count under the list. A window gives what
// differs as values (its name and caption, the list's columns or items, the count's text, how it reads its rows
// from its data unit, whose fixed table descriptions name the table); the base does the rest alike: the list
// filled at show and after each operation, the profile check, the row clicked into the fields, the connection
// around each step and the shared query let go on closing. Where a window always did otherwise (a plain grid, no
// count, the connection kept after the read, a refused window closed after its show), a Forma option says so; its
// default is the base's way.
class TCadastroSimples : public TCrudPadrao
{
    Q_OBJECT
public:
    struct Coluna
    {
        QString titulo;
        int largura;
    };
    struct Forma
    {
        QString nome;                                          // object name, and the profile check's
        QString titulo;                                        // the caption
        QSize tamanho;                                         // the first size
        QString total;                                         // the count label's text before the number; empty: none
        QList<Coluna> colunas;                                 // a grid of these columns; none: a list box
        std::function<QList<QStringList>()> le;                // the rows, from the window's data unit
        std::function<QString(const QStringList &)> item = {}; // a row as a list-box item
        janelas::Falha falhaLista = {};                        // what a failed fill says
        int linhasIniciais = 10;                               // a grid's rows before any data
        bool gradeDeCadastro = true;   // the registries' grid (grey-blue ground, scroll bar always); false: a plain one
        bool desenhaGrade = true;      // the grid's rows drawn as every list; false: as the grid draws them itself
        bool desconectaAposLer = true; // the list read drops the connection after; false: it stays
        bool fechaDepois = false;      // a refused window closes once its show is over, not within it
    };

    TCadastroSimples(Forma forma, QWidget *parent);

    ::StringGrid *StringGrid = nullptr; // the list of a grid window
    QListWidget *lista = nullptr;       // the list of a list-box window
    QLabel *lblTotal = nullptr;         // the count; none without Forma::total
    QLineEdit *edtId = nullptr;         // the id or code
    QLineEdit *edtDescricao = nullptr;  // the description

    virtual void FormShow();
    virtual void FormClose();
    void inicializaGrid();
    // The list read again and the count set; the connection dropped after (Forma::desconectaAposLer). False after a
    // failed read.
    bool recarregaLista();
    // A grid row into the fields (camposDaLinha); a window that takes a row otherwise overrides it.
    virtual void StringGridClick();
    virtual void listaClick() {}

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // The list and the count under it, made where the list comes in the tab order and added to the layout after
    // what the window put there (with `aoLado` the window places the list itself).
    void criaLista(bool aoLado = false);
    // The id (read only) and the description of the grid windows.
    void criaIdEDescricao(int tamanhoDescricao);
    // The fields above the list; `poe` puts a field under its caption.
    QGridLayout *campos();
    void poe(const QString &rotulo, QWidget *campo, int linha, int coluna);
    // The edits that take a grid row's cells, in column order.
    virtual QList<QLineEdit *> camposDaLinha() const { return {}; }
    // The window's own steps at show before the list is read, and after the profile check let it open.
    virtual void aoMostrar() {}
    virtual void aposAcesso() {}
    virtual bool confereAcesso();
    virtual void listaRecarregada() {}
    // The id as a whole number; nullopt when it is none.
    std::optional<qint64> id() const;
    bool passo(const QString &local, const std::function<void()> &f);
    // A statement and its change-log rows in one transaction: done, nothing changed or the log's failure.
    // False after a database error (shown and logged under `local`).
    bool gravaComLog(const QString &local, const std::function<bool()> &muda, const std::function<ResultadoLog()> &log,
                     ResultadoLog &resultado);
    // Back to rest with the list enabled and read again, the shared query closed, the connection dropped.
    void fimOperacao();
    QWidget *listaWidget() const;
    bool conecta();
    void desconecta() const;

    // Shown once (the list read and the profile checked on the first show only); false: at every show.
    bool m_mostraUmaVez = true;

private:
    Forma m_forma;
    QGridLayout *m_campos = nullptr;
    bool m_mostrada = false;
};
