#pragma once

#include "core/Crud_Padrao.h"

class QLabel;
class QLineEdit;
class QListWidget;

// Registry of the NCM codes: lists them, adds, re-describes (logged) and deletes (logged).
class TfrmNCM : public TCrudPadrao
{
    Q_OBJECT
public:
    explicit TfrmNCM(QWidget *parent = nullptr);
    ~TfrmNCM() override;

    QListWidget *lstNcm;
    QLineEdit *mskNCM;
    QLineEdit *edtDescNcm;
    QLabel *lbl3;

    void FormShow();
    void FormClose();
    void CarregaLista();
    void lstNcmClick();
    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void Limpa() override;
    void Habilita() override;
    void Desabilita() override;

    QString codigo() const; // the code field without dots and blanks

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void descanso();
    bool m_mostrada = false;
};

extern TfrmNCM *frmNCM;
