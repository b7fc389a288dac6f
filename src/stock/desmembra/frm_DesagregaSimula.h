/*
 * Declares the simulation window, whose grid, input fields and totals are shared by loading,
 * calculation and printing.
 */
#pragma once

#include "core/janelas/FormPadrao.h"
#include "platform/report/Report.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class StringGrid;
class TColorButton;

// What a purchase of a base yields over its reclassification items; printed from a local staging file.
class TfrmDesagregaSimula : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmDesagregaSimula(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmDesagregaSimula() override;

    QComboBox *cbItem;
    QLineEdit *edtQtde;
    QLineEdit *edtValor;
    QPushButton *btnNovoProd;
    TColorButton *ColorButton1;
    ::StringGrid *StringGrid;
    QLineEdit *edtParticipacao1;
    QLineEdit *edtFator1;
    // Holds the rows behind cbItem, id at [0] and description at [1]. Both must keep the same
    // order, since the combo index selects the row.
    QList<QStringList> pVetItens;
    report::Report frxReport1;
    report::TableDataset frxDBDataset1;

    void FormShow() override;
    void btnNovoProdClick();
    void SomaItens();
    void ColorButton1Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // False means nothing was loaded and the grid is unchanged.
    bool leItens(qint64 base);
    void limpaGrade();
};
