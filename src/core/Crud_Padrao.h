#pragma once

#include "core/FormPadrao.h"
#include "core/janelas/Estado.h"

#include <QVariant>

class QLabel;
class QToolButton;
class QVBoxLayout;

// Base of the registry windows: five buttons (New, Alter, Delete, Save, Undo) enabled by the edit state held in
// pBotao (janelas::Estado: including, altering, deleting, just saved, at rest).
//
// The base wires the five buttons once to the five virtual handlers; a registry window overrides the handlers
// it needs (calling the base's first where its cycle begins with the base steps) and its field hooks Limpa,
// Habilita, Desabilita and Transfere. It never rewires the buttons. State changes go through MudaEstado and
// Repouso, so the buttons and pBotao always agree. The base handlers themselves run only the base's empty hooks:
// a window that calls them runs its own hooks after.
class TCrudPadrao : public TFormBase
{
    Q_OBJECT
public:
    explicit TCrudPadrao(QWidget *parent = nullptr);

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

    // The buttons' handlers. The base's steps: New Inclui, Limpa, Habilita; Alter Altera, Habilita; Delete asks
    // "Deseja Excluir o Registro :", deletes nothing and rests; Save validacoes, then rests; Undo rests, Transfere.
    virtual void btnNovoClick();
    virtual void btnEditarClick();
    virtual void btnDeletarClick();
    virtual void btnSalvarClick();
    virtual void btnDesfazClick();
    virtual bool validacoes();

    // Field hooks: empty in the base.
    virtual void Limpa() {}      // empty every field
    virtual void Habilita() {}   // enable the fields for pBotao
    virtual void Desabilita() {} // disable the fields (at rest)
    virtual void Transfere() {}  // the chosen row into the fields

    void ChangeEnter(QObject *Sender) override;
    void ChangeExit(QObject *Sender) override;
    void Datas(QObject *Sender) override;

private:
    void setupUi();
    void repousoDaBase();
    QVBoxLayout *m_layout;
};
