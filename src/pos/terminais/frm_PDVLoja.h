#pragma once

#include "core/janelas/Crud_PadraoGrid.h"

class QComboBox;
class QLabel;
class QLineEdit;

// Registry of a store's point-of-sale terminals (table pdv_loja): terminals are added and deleted, never edited.
class TfrmPDVLoja : public TCrudPadraoGrid
{
    Q_OBJECT
public:
    explicit TfrmPDVLoja(QWidget *parent, const janelas::Com<janelas::Alteracoes> &m);
    ~TfrmPDVLoja() override;

    QComboBox *cmbLojas;
    QLineEdit *edtId;
    QLineEdit *edtPDV;
    QLineEdit *edtUltCom;
    QLineEdit *edtDataSolicita;
    QLineEdit *edtHoraSolicita;
    QLineEdit *edtDataCarga;
    QLineEdit *edtHoraCarga;
    QLabel *lbl17;

    QString pLoja;
    bool passou = false; // a number above 99 was confirmed since the window was shown

    void FormShow() override;
    void FormClose();
    void cmbLojasChange();
    void StringGridClick();
    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void Limpa() override;
    void Habilita() override;
    void Desabilita() override;
    bool validaPDV();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void montaGrade();
    void emRepouso();
    bool m_preenchendo = false;
    const janelas::Com<janelas::Alteracoes> m_faces;
};
