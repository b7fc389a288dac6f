#pragma once

#include "core/Crud_Padrao.h"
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

// Base of the two tree registries (categories; departments and sections): a search box at the left, the code and
// description over the tree at the right, and the same steps around a search, a tree read, an alteration's start,
// a save and a delete. A window gives its texts as a value and its data steps as the hooks below.
class TCadastroArvore : public TCrudPadrao
{
    Q_OBJECT
public:
    struct Forma
    {
        QString nome;            // object name, and the profile check's
        QString titulo;          // the caption
        QString rotuloBusca;     // the search box's caption line
        QString totalBusca;      // the search count's text before the number
        QString tituloValidacao; // caption of the checks' messages
        QString tituloEscolha;   // caption of "Selecione um Item p/ Excluir na relação abaixo"
        QString tituloExclusao;  // caption of the delete's other messages
        QString localDelete;     // where a failed delete or alteration is logged
        QString naoExiste;       // the message when the node is gone
        janelas::Falha falhaLeitura;    // what a failed tree read says
        janelas::Falha falhaAlteracao;  // what a failed alteration start says (it returns to rest after)
    };

    TCadastroArvore(Forma forma, QWidget *parent);

    QLineEdit *edtBusca = nullptr;
    QPushButton *btnBusca = nullptr;
    QListWidget *tvBusca = nullptr;
    QLabel *lbl1 = nullptr; // the search count
    QLineEdit *edtCategoria = nullptr;
    QLineEdit *edtDescCategoria = nullptr;
    QPushButton *btnColapse = nullptr;
    QTreeWidget *tvCategoria = nullptr;
    QLabel *lbl3 = nullptr; // the tree count
    QString pSelectText;
    bool expandiu = false;

    void FormShow();
    virtual void FormClose();
    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void btnBuscaClick();
    void btnColapseClick();
    virtual void tvCategoriaClick();
    void tvBuscaClick();
    void Habilita() override;
    void Desabilita() override;
    bool recarregaTreeView();

    QString codigo() const; // the code as typed, points kept

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    // The search's widgets, made first in the tab order.
    void criaBusca();
    // The expand button, the tree and its count, made after the window's fields.
    void criaArvore();
    // The search box at the left; at the right the fields with the expand button after them, the tree (with what
    // `aoLado` gives beside it) and its count.
    void dispoe(const std::function<QLayout *()> &aoLado = {});
    // The buttons and lists wired to their steps; `proprios` wires the window's own before the form is made.
    void ligaArvore(const std::function<void()> &proprios = {});
    // After a save or a delete: rest, the tree enabled and read again, the shared query closed, disconnected.
    void fimOperacao();

    // The window's data steps, each run as one database step.
    virtual QStringList busca(const QString &texto) = 0;      // the search's rows as the list shows them
    virtual std::function<qsizetype()> leArvore() = 0;        // the rows read; the step fills the tree, answers the count
    virtual void iniciaAlteracao(const QString &codigo) = 0;  // the alteration's start (the change log's first look)
    virtual std::pair<bool, bool> confereExclusao(const QString &codigo) = 0; // exists, has children
    virtual void exclui(const QString &codigo) = 0;
    virtual bool incluir() = 0;
    virtual bool alterar() = 0;

private:
    Forma m_forma;
};
