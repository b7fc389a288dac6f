#pragma once

#include <QString>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class StringGrid;

// The boxes of one supplier code, shared by the supplier-code editors: the supplier's CNPJ or CPF with its
// look-up button, the name the registry gives, the supplier's code of the product, and the wait picture.
class CamposFornec
{
public:
    virtual ~CamposFornec() = default;

    QLineEdit *edt_CnpjFab = nullptr;
    QLineEdit *edt_RazaoFab = nullptr;
    QLineEdit *edt_CodForn = nullptr;
    QPushButton *btc_ConsFab = nullptr;
    QLabel *Img_Produto01 = nullptr;
    QLabel *lbl_Aguarde = nullptr;

    // The wait picture and its label, shown while the database is consulted.
    void Aguarde(bool mostra);
    // Creates the boxes in tab order, each under its caption, the wait picture under them.
    QGridLayout *criaCampos(QWidget *dono);
    // The CNPJ box's digits as the grid and the table keep them.
    QString cnpjDigitos() const;
    // The field checks: the last failing one's text, empty when both pass.
    QString checaCampos();
    // The boxes into a row of the supplier-code grid, and such a row into the boxes.
    void escreveLinha(StringGrid &grade, int row) const;
    void leLinha(const StringGrid &grade, int row);
};
