#pragma once

#include "core/janelas/RelatorioImpressao.h"

#include <QWidget>

class QLineEdit;
class QToolButton;
class TRadioGroup;

// RTR005: the products of a category range, grouped by category.
class TfrmRelABCSecao : public janelas::JanelaRelatorio<QWidget>
{
    Q_OBJECT
public:
    TfrmRelABCSecao(QWidget *parent, const janelas::MeiosRelatorio &m);
    ~TfrmRelABCSecao() override;

    TRadioGroup *rgOrdem;
    QToolButton *BtnCons1;
    QToolButton *BtnCons2;
    QLineEdit *edt_Categoria1;
    QLineEdit *edt_DescCategoria1;
    QLineEdit *edt_Categoria2;
    QLineEdit *edt_DescCategoria2;
    int pCategoriaIndice = 0;

    void FormShow();
    void BtnCons1Click();
    void BtnCons2Click();
    void btnImprimeClick();

private:
    void consultaCategoria();
};
