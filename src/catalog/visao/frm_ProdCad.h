#pragma once

#include "catalog/visao/dados/VisaoSql.h"
#include "core/FormPadrao.h"

#include <QDate>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TRadioGroup;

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
