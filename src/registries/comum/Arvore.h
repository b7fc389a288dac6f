#pragma once

#include "core/janelas/PassoBanco.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
class TCrudPadrao;

namespace registros
{
// The tree of a registry of codes (categories; departments and sections), held by its window: a search box at the
// left, the window's code and description over the tree at the right, and the steps around a search, a tree read,
// an alteration's start, a save and a delete. The window gives its texts and data steps as a value, and its
// registry handlers run the tree's.
class Arvore
{
public:
    struct Forma
    {
        QString nome;                  // object name, and the profile check's
        QString titulo;                // the caption
        QString rotuloBusca;           // the search box's caption line
        QString totalBusca;            // the search count's text before the number
        QString tituloValidacao;       // caption of the checks' messages
        QString tituloEscolha;         // caption of "Selecione um Item p/ Excluir na relação abaixo"
        QString tituloExclusao;        // caption of the delete's other messages
        QString localDelete;           // where a failed delete or alteration is logged
        QString naoExiste;             // the message when the node is gone
        janelas::Falha falhaLeitura;   // what a failed tree read says
        janelas::Falha falhaAlteracao; // what a failed alteration start says (it returns to rest after)

        // The window's data steps, each run as one database step.
        std::function<QStringList(const QString &texto)> busca; // the search's rows as the list shows them
        std::function<std::function<qsizetype()>()>
            leArvore; // the rows read; the step fills the tree, answers the count
        std::function<void(const QString &codigo)>
            iniciaAlteracao; // the alteration's start (the change log's first look)
        std::function<std::pair<bool, bool>(const QString &codigo)> confereExclusao; // exists, has children
        std::function<void(const QString &codigo)> exclui;
        std::function<bool()> incluir;
        std::function<bool()> alterar;
    };

    // Names the window and makes the search's widgets, first in the tab order.
    Arvore(TCrudPadrao &janela, Forma forma);

    QLineEdit *edtBusca = nullptr;
    QPushButton *btnBusca = nullptr;
    QListWidget *tvBusca = nullptr;
    QLabel *lbl1 = nullptr; // the search count
    QPushButton *btnColapse = nullptr;
    QTreeWidget *tvCategoria = nullptr;
    QLabel *lbl3 = nullptr; // the tree count
    QString pSelectText;
    bool expandiu = false;

    // The expand button, the tree and its count, made after the window's code and description, which it reads.
    void criaArvore(QLineEdit *codigo, QLineEdit *descricao);
    // The search box at the left; at the right the window's fields with the expand button after them, the tree
    // (with what `aoLado` gives beside it) and its count.
    void dispoe(const std::function<QLayout *()> &aoLado = {});
    // The buttons and lists wired to their steps; `proprios` wires the window's own before the form is made.
    void liga(const std::function<void()> &proprios = {});

    // The window's show and close.
    void FormShow();
    void FormClose();
    // The registry's handlers.
    void btnNovoClick();
    void btnEditarClick();
    void btnDeletarClick();
    void btnSalvarClick();
    void btnDesfazClick();
    void btnBuscaClick();
    void btnColapseClick();
    void tvCategoriaClick();
    void tvBuscaClick();
    // What the window's Habilita and Desabilita add to its table's: the tree and the search list locked while
    // editing; at rest the search emptied and both open.
    void trava();
    void solta();
    bool recarregaTreeView();

    QString codigo() const; // the code as typed, points kept

private:
    // After a save or a delete: rest, the tree enabled and read again, the shared query closed, disconnected.
    void fimOperacao();

    TCrudPadrao &m_janela;
    Forma m_forma;
    QLineEdit *m_codigo = nullptr;
    QLineEdit *m_descricao = nullptr;
};
} // namespace registros
