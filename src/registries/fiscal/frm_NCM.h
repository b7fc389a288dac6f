#pragma once

#include "core/janelas/Crud_Padrao.h"

class QLabel;
class QLineEdit;
class QListWidget;

// Registry of the NCM codes: lists them, adds, re-describes (logged) and deletes (logged).
class TfrmNCM : public TCrudPadrao
{
    Q_OBJECT
    const janelas::Com<janelas::Alteracoes> m_faces;

public:
    explicit TfrmNCM(QWidget *parent, const janelas::Com<janelas::Alteracoes> &m);
    ~TfrmNCM() override;

    QListWidget *lstNcm = nullptr;
    QLineEdit *mskNCM = nullptr;
    QLineEdit *edtDescNcm = nullptr;
    QLabel *lbl3 = nullptr;

    void lstNcmClick() { listaClick(); }
    void listaClick();
    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void Habilita() override;
    void Desabilita() override;

    QString codigo() const; // the code field without dots and blanks

private:
    void setupUi();
    void descanso();
    // the NCM as its alteration started, for the change log of its save
    AntesAlteracao m_antes;
};
