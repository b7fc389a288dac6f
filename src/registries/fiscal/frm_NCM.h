#pragma once

#include "core/janelas/CadastroSimples.h"

class QLabel;
class QLineEdit;
class QListWidget;

// Registry of the NCM codes: lists them, adds, re-describes (logged) and deletes (logged). The code is the
// base's edtId, the description its edtDescricao.
class TfrmNCM : public TCadastroSimples
{
    Q_OBJECT
public:
    explicit TfrmNCM(QWidget *parent = nullptr);
    ~TfrmNCM() override;

    QListWidget *lstNcm = nullptr;
    QLineEdit *mskNCM = nullptr;
    QLineEdit *edtDescNcm = nullptr;
    QLabel *lbl3 = nullptr;

    void FormClose() override;
    void lstNcmClick() { listaClick(); }
    void listaClick() override;
    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void Habilita() override;
    void Desabilita() override;

    QString codigo() const; // the code field without dots and blanks

protected:
    void aoMostrar() override { Limpa(); }
    bool confereAcesso() override;

private:
    void setupUi();
    void descanso();
};
