#pragma once

#include "core/FormPadrao.h"

class QComboBox;
class QLineEdit;
class StringGrid;
class TColorButton;

// " Itens presentes no XML de Entrada sem Relação no Cadastro": the items of a supplier note that the match could
// not link to exactly one product. A double click on an item's supplier code or taxable barcode opens the catalog's
// link window filled from the item; the links count from the next import.
class TfrmNotaSemCad : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmNotaSemCad(QWidget *parent = nullptr);
    ~TfrmNotaSemCad() override;

    QComboBox *cmb_Loja;
    QLineEdit *edt_CnpjFab, *edt_RazaoFab, *edt_Nota, *edt_Serie, *edt_Modelo;
    QComboBox *cmb_Regime, *cmb_Pg;
    QLineEdit *edt_ChaveNF, *edt_Emissao, *edt_Recebimento;
    QLineEdit *edt_BaseIcms, *edt_ValIcms, *edt_BaseSt, *edt_ValorSt, *edt_TotalNota, *edt_Frete, *edt_Encargos,
        *edt_Seguro, *edt_Desconto, *edt_Deson, *edt_Fecp, *edt_FecpST, *edt_IPI, *edt_vProd;
    ::StringGrid *StringGrid;
    TColorButton *Btc2;

    int pACol = 0;
    int pARow = 0;

    void FormShow();
    void StringGridSelectCell(int ACol, int ARow);
    void StringGridDblClick();
    void Btc2Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setupUi();
};
