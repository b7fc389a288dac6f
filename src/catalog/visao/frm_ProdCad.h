#pragma once

#include "core/FormPadrao.h"

#include <QDate>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TRadioGroup;

namespace catalog::visao
{
// The choices of the product register report.
struct FiltroProdCad
{
    QString descInicial, descFinal; // description range, applied when both have more than 2 characters
    int estoque = 0;                // 0 all, 1 zero, 2 negative, 3 positive
    int margem = 0;                 // 1: unit cost not below the sale price
    int semVenda = 0;               // 1: no sale or purchase for 180 days, 2: for 13 months
};
// The cut-off date of the "no movement" choice: 180 days before `hoje` for choice 1, 395 otherwise.
QDate corteProdCad(int semVenda, const QDate &hoje);
// The statement: conditions in a fixed order, every value bound (:ini, :fim, :corte).
QString sqlProdCad(const FiltroProdCad &f);
} // namespace catalog::visao

// The product register report: the store rows of products, in description order, with optional limits.
class TfrmProdCad : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmProdCad(QWidget *parent = nullptr);
    ~TfrmProdCad() override;

    QLineEdit *edt_IdProd, *edt_DescProd, *edt_IdProd2, *edt_DescProd2;
    QToolButton *btnCons1, *btnCons2;
    TRadioGroup *Rd_Filtro, *Rd_Margem, *Rd_SemVenda;
    QLabel *lblAguarde;
    QPushButton *Btc1;

    void btnCons1Click();
    void btnCons2Click();
    void Btc1Click();
    void FormClose();

    // The first store of the chain, as the report's header names it.
    static QString primeiraLoja();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void ConsultaProduto(QLineEdit *id, QLineEdit *descricao);
};

extern TfrmProdCad *frmProdCad;
