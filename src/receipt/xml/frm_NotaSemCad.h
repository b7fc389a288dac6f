#pragma once

#include "core/janelas/FormPadrao.h"
#include "receipt/xml/LeituraNota.h"

#include <QList>
#include <QStringList>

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
    // The note as the import read it: its store's list entry, the supplier's 14 digits, the total as shown, the
    // header, and the items it could not link (supplier code, taxable barcode, description, unit value, quantity
    // and total each).
    struct Nota
    {
        int lojaIndice = 0;
        QString cnpj, total;
        receipt::xml::CabecalhoXml cabecalho;
        QList<QStringList> itens;
    };

    explicit TfrmNotaSemCad(QWidget *parent, const janelas::Meios &m);
    TfrmNotaSemCad(const Nota &nota, QWidget *parent, const janelas::Meios &m);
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

    void FormShow() override;
    void StringGridSelectCell(int ACol, int ARow);
    void StringGridDblClick();
    void Btc2Click();

protected:

private:
    void setupUi();
    void recebeNota(const Nota &nota);

    const janelas::Meios m_faces;
};
