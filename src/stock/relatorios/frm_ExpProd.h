/*
 * Declares the export window, whose work is split in two: leProdutos fills grdProdutos, and
 * btnProssegueClick checks the inputs, calls it and turns the grid rows into file lines.
 */
#pragma once

#include "core/janelas/FormPadrao.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class StringGrid;

// Writes "Produtos.Txt" for the data collectors: one line per barcode of every stock-controlled product, or of one
// category.
class TfrmExpProd : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmExpProd(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmExpProd() override;

    QComboBox *cmbLojas;
    QRadioButton *rbCompleto;
    QRadioButton *rbCategoria;
    QPushButton *btnConsulta;
    QLineEdit *edtCodCategoria;
    QLineEdit *edtDescCategoria;
    QRadioButton *rbEan14;
    QRadioButton *rbEan13;
    QRadioButton *rbZeros;
    QRadioButton *rbBrancos;
    QLineEdit *edtTamanho;
    QLineEdit *edtPasta;
    QPushButton *btnProssegue;
    StringGrid *grdProdutos;
    QLineEdit *edtLidos;
    QLineEdit *edtGerados;
    QLabel *lblAguarde;
    // First two characters of the chosen store entry, taken at each run; "00" before the first.
    QString pLoja = QStringLiteral("00");
    // Length the descriptions are cut to, 15 to 50; btnProssegueClick sets it before leProdutos
    // uses it.
    int tamanho = 50;

    void FormShow() override;
    void tipoClick();
    void btnConsultaClick();
    void btnProssegueClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void leProdutos();
};
