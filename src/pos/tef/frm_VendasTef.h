#pragma once

#include "core/janelas/Crud_PadraoGrid.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// What the card terminals took on one closing date of a store, per card, from the operator closings.
class TfrmVendasTef : public TCrudPadraoGrid
{
    Q_OBJECT
public:
    explicit TfrmVendasTef(QWidget *parent, const janelas::MeiosRelatorio &m);
    ~TfrmVendasTef() override;

    QComboBox *cmbLojas;
    QDateEdit *dtpData;
    QPushButton *btnBusca;
    QPushButton *btnImprime;
    QLineEdit *edtTotal;
    QLabel *lbl17;
    QString pLoja;

    void FormShow() override;
    void cmbLojasChange();
    void btnBuscaClick();
    void btnDesfazClick() override;
    void StringGridDblClick(int col, int row);
    void btnImprimeClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void limpaGrade();
    QString lojaTexto() const;

    TDataModule1R &m_relatorio; // the day's summary prints; the card's window is handed it
    const janelas::MeiosRelatorio m_faces;
};

// The card transactions of one card, store and date, from the reception's card table.
class TfrmVendasTefData : public TCrudPadraoGrid
{
    Q_OBJECT
public:
    explicit TfrmVendasTefData(QWidget *parent, const janelas::MeiosRelatorio &m);
    ~TfrmVendasTefData() override;

    QLineEdit *edtData;
    QLineEdit *edtLoja;
    QLineEdit *edtCartao;
    QLineEdit *edtTotal;
    QLabel *lbl17;
    QPushButton *btnImprime;

    QString cartao;
    QString dataSelForm; // yymmdd
    QString loja;        // the store entry up to its first "|"

    // One text per transaction for the print: pdv | autorizacao | data_efe | data_vencto | nota | valor | nsu.
    QStringList listaRegistros;

    void FormShow() override;
    void preenche();
    void btnImprimeClick();

private:
    TDataModule1R &m_relatorio;
};
