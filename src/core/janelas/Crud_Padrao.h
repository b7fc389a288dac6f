#pragma once

#include "core/janelas/FormPadrao.h"
#include "core/janelas/Estado.h"
#include "core/janelas/ListaCrud.h"

#include <QList>
#include <QVariant>

#include <functional>
#include <memory>

class QGridLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;

// Base of the registry windows: five buttons (New, Alter, Delete, Save, Undo) enabled by the edit state held in
// pBotao (janelas::Estado: including, altering, deleting, just saved, at rest).
//
// The base wires the five buttons once to the five virtual handlers; a registry window overrides the handlers
// it needs (calling the base's first where its cycle begins with the base steps) and its field hooks Limpa,
// Habilita, Desabilita and Transfere. It never rewires the buttons. State changes go through MudaEstado and
// Repouso, so the buttons and pBotao always agree. The base handlers themselves run none of the field hooks: a
// window that calls them runs its own hooks after.
//
// A window lists its edit fields once in a table (defineCampos): widget, caption and place, saved column or limit,
// key filter, the message when a required one is empty, and how it behaves by state. The base's Limpa, Habilita and Desabilita then work on the table; a window
// without one keeps empty base hooks.
//
// A window that lists its table's rows declares the list once too (defineLista, janelas::ListaCrud), where it comes
// in the tab order: the window's show and close then run the list's steps.
class TCrudPadrao : public TFormBase
{
    Q_OBJECT
public:
    TCrudPadrao(QWidget *parent, const janelas::MeiosJanela &meios);
    ~TCrudPadrao() override;

    // One edit field of the window's table.
    struct CampoCrud
    {
        QWidget *widget;
        QString rotulo = {};  // the caption over it in the form; empty: none
        QString coluna = {};  // "table.column" it is saved in: its limit holds however the text comes
        int limite = 0;       // characters at most (with `coluna`, the column's size; alone, a plain limit)
        bool chave = false;   // the key: typed on inclusion only
        bool automatico = false; // never typed (a number the database gives): disabled in every state
        std::function<bool()> alteravel = {}; // enabled on alteration (default: every field but the key)
        bool limpa = true;    // emptied by Limpa
        QString vazio = {};   // what an emptied text field shows
        int indiceVazio = -1; // the entry an emptied combo box shows
        bool repousa = true;  // disabled at rest
        bool limpaEmRepouso = false; // and emptied at rest
        std::function<void(QObject *, QChar &)> tecla = {}; // the field's key filter
        int estica = 0;       // its column's stretch in the form
        bool numeros = false; // digits only
        QString obrigatorio = {}; // what a save says when it is empty (a combo box: no entry); empty: optional
        int linha = 0;        // its line in the form (each line: captions over fields)
        int largura = 1;      // the columns it spans there
        // How Limpa empties a widget the base does not know (a radio group back to its first option); it
        // replaces the base's emptying for that row.
        std::function<void()> esvazia = {};
    };
    // The table, once the widgets exist: the limits and key filters are set here.
    void defineCampos(QList<CampoCrud> campos);
    const QList<CampoCrud> &tabelaCampos() const { return m_tabela; }
    // The fields that have a caption, side by side on their line, each caption over its field (line n: row 2n the
    // captions, row 2n + 1 the fields); the window may add widgets to the grid's right.
    QGridLayout *gradeCampos();
    // The same one a row, each caption at the left of its field (column 0 the captions, column 1 the fields).
    QGridLayout *linhasCampos();
    // The list of the rows, once the fields it comes after exist.
    void defineLista(janelas::ListaCrud::Forma forma);
    janelas::ListaCrud &lista() const { return *m_lista; }
    // The required fields in table order: the first empty one's message under `titulo`, and false.
    bool confereObrigatorios(const QString &titulo);

    QToolButton *btnNovo;
    QLabel *lbl10;
    QLabel *lbl12;
    QToolButton *btnEditar;
    QLabel *lbl13;
    QToolButton *btnDeletar;
    QLabel *lbl11;
    QToolButton *btnSalvar;
    QLabel *lbl14;
    QToolButton *btnDesfaz;
    janelas::Estado pBotao = janelas::Estado::Nenhum;
    QString pLogin;
    QVariant Public_ContaConexao;
    int Public_Chave = 0;

    // The window's layout: the row of buttons first; derived windows add their fields below it.
    QVBoxLayout *layoutPrincipal() const { return m_layout; }

    // Buttons for a state (a state not in the table leaves them as they are).
    void CoordenaBotoes(janelas::Estado state);
    // Buttons and pBotao to the state.
    void MudaEstado(janelas::Estado state);
    // The same by the state's code ("INC", "nul"); a code no window uses leaves the buttons and pBotao as they are.
    void CoordenaBotoes(const QString &codigo);
    void MudaEstado(const QString &codigo);
    // The window at rest: state Repouso, the window's Desabilita, pLogin emptied.
    void Repouso();

    // The buttons' handlers. The base's steps: New Inclui; Alter Altera; Delete asks "Deseja Excluir o Registro :",
    // deletes nothing and rests; Save validacoes, then rests; Undo rests.
    virtual void btnNovoClick();
    virtual void btnEditarClick();
    virtual void btnDeletarClick();
    virtual void btnSalvarClick();
    // The save as the Save button (or a key that saves) runs it: a text longer than its column refused first
    // (confereTamanhos), then btnSalvarClick.
    void salva();
    virtual void btnDesfazClick();
    virtual bool validacoes();

    // Field hooks: in the base, the table's fields (none without a table).
    virtual void Limpa();        // empty every field
    virtual void Habilita();     // enable the fields for pBotao
    virtual void Desabilita();   // disable the fields (at rest)
    virtual void Transfere() {}  // the chosen row into the fields

    void ChangeEnter(QObject *Sender) override;
    void ChangeExit(QObject *Sender) override;
    void Datas(QObject *Sender) override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void repousoDaBase();
    QVBoxLayout *m_layout;
    QList<CampoCrud> m_tabela;
    std::unique_ptr<janelas::ListaCrud> m_lista;
};
