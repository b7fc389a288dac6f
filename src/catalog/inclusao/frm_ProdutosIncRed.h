#pragma once

#include "catalog/inclusao/GravaProduto.h"
#include "catalog/inclusao/dados/InclusaoSql.h"
#include "catalog/inclusao/InclusaoProduto.h"

#include <QStringList>

class QLineEdit;
class QPushButton;

// Registers a new product with the fewest fields (identification and description, category, manufacturer, one
// barcode, purchase unit, shelf life, markup and the retail fiscal data), sale price 0 in every store, through the
// same save as the full inclusion. One page, shown modally.
class TfrmProdutosIncRed : public TInclusaoProduto
{
    Q_OBJECT
public:
    explicit TfrmProdutosIncRed(QWidget *parent, const janelas::Meios &m);
    ~TfrmProdutosIncRed() override;

    QLineEdit *edt_Ean, *edt_DescRec;
    QPushButton *btnConsCat, *btnConsFab, *ColorButton1;

    void FormShow() override;
    void Transf_DadosProdutos();
    void btn_GeraDescricaoClick();
    void aplicaSimilar(const inclusao::Similar &s, bool oferta) override;
    void CbIntFra();
    void aplicaPerfilFiscal();
    void edt_EanKeyPress();
    void cmb_CstPisCofKeyPress();
    bool validacoes();
    inclusao::ProdutoNovo montaProduto();
    void ColorButton1Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUi();
    // The first failing check: its message, the focus on `foco` (when given).
    bool falha(const char *msg, const char *titulo, QWidget *foco);
    // A description no longer matches the fields it was built from.
    void descricaoVelha() { public_GerouDescricao = false; }
};
