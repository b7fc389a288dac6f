#pragma once

#include "catalog/inclusao/GravaProduto.h"
#include "catalog/inclusao/dados/InclusaoSql.h"
#include "core/FormPadrao.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace inclusao
{
class CamposFiscais;
}

// Registers a new product with the fewest fields (identification and description, category, manufacturer, one
// barcode, purchase unit, shelf life, markup and the retail fiscal data), sale price 0 in every store, through the
// same save as the full inclusion. One page, shown modally.
class TfrmProdutosIncRed : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmProdutosIncRed(QWidget *parent = nullptr);
    ~TfrmProdutosIncRed() override;

    QComboBox *Cb_IdentProd, *Cb_Marca, *Cb_IdentUnidade, *cb_Unidade, *Cb_IntFra, *cmb_Origem, *cmb_PerfilFiscal,
        *cmb_CstPisCof;
    QLineEdit *edt_QtdUnidade, *edt_DescComplementar, *edt_DescProd, *edt_Gondola, *edt_Categoria,
        *edt_DescCategoria, *edt_CnpjFab, *edt_RazaoFab, *edt_Ean, *edt_Fator, *edt_Validade, *edt_NCM,
        *edt_Desc_NCM, *edt_Cest, *edt_Markup, *edt_IdPerfil, *edt_CstVarejo, *edt_ICMS, *edt_RedBc, *edt_Fecp,
        *edt_Cfop, *edt_DescCFOP, *edt_Beneficio, *edt_DescBenef, *edt_NatRec, *edt_DescRec;
    QCheckBox *Ck_Credito;
    QLabel *lbl_NaQtde;
    QPushButton *btn_GeraDescricao, *btnSimilaridades, *btnConsCat, *btnConsFab, *btnConsultaNCM, *btnBenef,
        *btnConsultaRec, *ColorButton1, *btc_Imagem;
    // Hidden: their values are sent by the save and a similar product or the profile may change them.
    QComboBox *Cb_TipoProduto, *Cmb_CstIpi, *Cb_ModBc, *Rd_OrigemProduto, *cmb_ClassMerc;

    // state
    bool public_GerouDescricao = false;
    QString pcId_IdentProd, pcId_IdentMarca, pcId_IdentUnidade, familiaProd;
    qint64 codigoProduto = 0;
    int Public_Ind = -1;
    inclusao::CamposFiscais *fiscais = nullptr;

    void FormShow();
    void Transf_DadosProdutos();
    void btn_GeraDescricaoClick();
    bool BuscaFamilia(const QString &valor, const QString &lTipo);
    void btnSimilaridadesClick();
    void carregaSimilaridades(const QString &familia, qint64 codigo);
    // The answer of sel_Produtos_006 into the window; the family's offer asks first.
    void aplicaSimilar(const inclusao::Similar &s, bool oferta);
    static int FindInList(const QStringList &list, const QString &texto);
    void Cb_IdentProdChange(QComboBox *lista);
    void IdentKeyEnter(QComboBox *lista);
    void CbIntFra();
    void TransfCamposFiscais();
    void edt_EanKeyPress();
    void cmb_CstPisCofKeyPress();
    bool validacoes();
    inclusao::ProdutoNovo montaProduto();
    void ColorButton1Click();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUi();
    // The first failing check: its message, the focus on `foco` (when given).
    bool falha(const char *msg, const char *titulo, QWidget *foco);
    // A description no longer matches the fields it was built from.
    void descricaoVelha() { public_GerouDescricao = false; }
};
