#pragma once

#include "core/FormPadrao.h"

#include <QVariant>

class QLabel;
class QToolButton;
class QVBoxLayout;

// Base of the registry windows: five buttons (New, Alter, Delete, Save, Undo) enabled by the edit state held in
// pBotao: "INC" including, "ALT" altering, "EXC" deleting, "GRV" just saved, "NUL" at rest.
//
// The hooks Limpa, Habilita, Desabilita and Transfere are deliberately not virtual: the base handlers call the
// base's empty ones, and a window that uses a base handler calls its own hooks itself.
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
    QString pBotao;
    QString pLogin;
    QVariant Public_ContaConexao;
    int Public_Chave = 0;

    // The window's layout: the row of buttons first; derived windows add their fields below it.
    QVBoxLayout *layoutPrincipal() const { return m_layout; }

    void CoordenaBotoes(const QString &state);
    void btnNovoClick();
    void btnEditarClick();
    void btnDeletarClick();
    void btnSalvarClick();
    void btnDesfazClick();
    bool validacoes();

    void Limpa() {}
    void Habilita() {}
    void Desabilita() {}
    void Transfere() {}

    void ChangeEnter(QObject *Sender) override;
    void ChangeExit(QObject *Sender) override;
    void Datas(QObject *Sender) override;

private:
    void setupUi();
    // State "NUL", fields disabled, pLogin emptied.
    void emRepouso();
    QVBoxLayout *m_layout;
};
