#pragma once

#include "platform/sys/Money.h"

#include <QString>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QObject;
class QWidget;
class StringGrid;
class TRadioGroup;

namespace codigos
{
struct LinhaEan;
}

// The boxes of one barcode, shared by the barcode editors: the package (quantity, multiplier or divisor), its
// price rule, the wholesale rule and the web-shop flag, with the package and wholesale price arithmetic on the
// product's standard unit price, which the opener hands over.
class CamposEan
{
public:
    virtual ~CamposEan() = default;

    TRadioGroup *Rd_TipoPreco = nullptr;
    TRadioGroup *Rd_MultDiv = nullptr;
    QLineEdit *edt_Percentual = nullptr;
    QLineEdit *edt_Venda = nullptr;
    QLineEdit *edt_Quantidade = nullptr;
    QLineEdit *edt_Ean = nullptr;
    QLineEdit *edt_QtdAtacado = nullptr;
    QLineEdit *edt_DescAtacado = nullptr;
    QLineEdit *edt_VendaAtac = nullptr;
    QCheckBox *Ck_eCommerce = nullptr;
    QLabel *lbl_VendaPadrao = nullptr;
    TRadioGroup *Rd_Atacado = nullptr;
    QLineEdit *edt_AtacTotal = nullptr;
    QLabel *Img_Produto01 = nullptr;
    QLabel *lbl_Aguarde = nullptr;
    // The product's standard unit price, as the opener hands it over.
    Money vendaPadrao;

    void Calcula_PercVendaEmbalagem();
    void Calcula_PercAtacado();
    // The wait picture and its label, shown while the database is consulted.
    void Aguarde(bool mostra);

    // Creates the boxes in tab order into `grade`; m_linhaCodigo takes a button beside the code box.
    void criaCampos(QWidget *dono, QGridLayout *grade);
    // The key filter of the two percentage boxes; the other keys run the box's computation and are swallowed.
    void filtraPercentual(QObject *Sender, QChar &Key);
    // Leaving the price type or the wholesale choice for a box outside it: the boxes that the choice needs.
    void saiDaEscolha(QObject *Sender);
    QString textoVendaPadrao() const;

    // The code zero-filled to 14 in its box; whether it ends in its check digit.
    bool codigoConfere();
    // The field checks in order: the last failing one's text, empty when all pass. A package quantity of 0
    // becomes "1".
    QString checaCampos();
    // The same checks but the package quantity's: the wholesale rule, the price rule and the code.
    QString checaRegras();
    // The boxes into a row of the barcode grid, as the product windows keep it, and such a row into the boxes.
    void escreveLinha(StringGrid &grade, int row) const;
    void leLinha(const StringGrid &grade, int row);

protected:
    class QHBoxLayout *m_linhaCodigo = nullptr;
    // Leaving the price type or the wholesale choice: the boxes that the choice needs.
    void saiTipoPreco();
    void saiAtacado();
    // The barcode row of the boxes, for the table.
    codigos::LinhaEan linhaDosCampos(qint64 idProd) const;
};
