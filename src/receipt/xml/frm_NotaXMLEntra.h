#pragma once

#include "core/FormPadrao.h"
#include "platform/sys/Money.h"

#include <QList>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class StringGrid;

// " Itens Importados Via XML da NFe, Tela de Conferência": the header, the hidden note fields, the installments and
// the 87-column item grid of a supplier note read from its XML and matched to the catalog. The import creates it,
// fills it and shows it modally.
class TfrmNotaXMLEntra : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmNotaXMLEntra(QWidget *parent = nullptr);
    ~TfrmNotaXMLEntra() override;

    QComboBox *cmb_Loja;
    QLineEdit *edt_CnpjFab, *edt_RazaoFab, *edt_Nota, *edt_Serie, *edt_Modelo;
    QComboBox *cmb_Regime;
    QComboBox *cmb_Pg;
    QLineEdit *edt_ChaveNF, *edt_Emissao, *edt_Recebimento, *edtPrazos;
    QLineEdit *edt_BaseIcms, *edt_ValIcms, *edt_BaseSt, *edt_ValorSt, *edt_TotalNota, *edt_Frete, *edt_Encargos,
        *edt_Seguro, *edt_Desconto, *edt_Fecp, *edt_FecpST, *edt_IPI, *edt_vProd, *edt_Deson;
    ::StringGrid *StringGrid;
    QLabel *lbl_Aguarde;

    // Given by the import.
    QString Public_PrazosPagto, wwUF, wwRegime, pPublic_cUF, pPublic_Desp, pLoja, ppLoja;
    bool Public_Pedidos = false;
    QString Public_NumPedido, Public_ArquivoXML2;
    QString pSerie, pModelo, pEmissao, pReceb, pChave, pTipo_Lanc, pTipo_Nf, pProcEmi;
    QString pCRT, pTpNf, pTpemis, pInfNfe, pIndFinal, pIndPres, pIdDest, pTpImp, pindIEDest, pIndPag, pCuf, pIe_Emit;
    QString pNatOp, pInf_Adic, pDhCont, pRefNfe, pRef_Nfp, pRefCte, pIsEst, pNfReg, pModFrete;
    QList<QStringList> pMatriz_Parc;  // sequence, due date yymmdd, value
    Money pVlTotal, pVlProd, pFrete, pSeguro, pDesconto, pEncargos, pBaseIcms, pVlIcms, pDeson, pFecp, pBaseSt, pVst,
        pFecpSt, pFecStRet, pII, pIpi, pIPIDev, pPis, pCofins;

    // 87 columns, 1 fixed row, 3 fixed columns, the headings and widths of the grid; `itens` item rows.
    void montaGrade(int itens);

private:
    void setupUi();
};
