#pragma once

#include "core/janelas/RelatorioImpressao.h"

#include <QWidget>

class QComboBox;

// The catalog listings: their statements run on the central module and their rows reach the template as a row list.
// A listing grouped by a code prints the code on its group's first row only, with the template's "Line1" there.

// RTR015: the products of one section with sale price, costs and stock.
class TfrmRelProdutosSecao : public janelas::JanelaRelatorio<QWidget>
{
    Q_OBJECT
public:
    explicit TfrmRelProdutosSecao(QWidget *parent = nullptr);
    ~TfrmRelProdutosSecao() override;

    QComboBox *cmbSecao;

    void FormShow();
    void btnImprimeClick();
};

// RTR016: every category code with its description.
class TfrmRelCategorias : public janelas::JanelaRelatorio<QWidget>
{
    Q_OBJECT
public:
    explicit TfrmRelCategorias(QWidget *parent = nullptr);
    ~TfrmRelCategorias() override;

    void FormShow();
    void btnImprimeClick();
};

// RTR017: the products of the product families.
class TfrmRelProdutosVinculados : public janelas::JanelaRelatorio<QWidget>
{
    Q_OBJECT
public:
    explicit TfrmRelProdutosVinculados(QWidget *parent = nullptr);
    ~TfrmRelProdutosVinculados() override;

    void FormShow();
    void btnImprimeClick();
};

// RTR019: the components of the composite products, grouped by base product.
class TfrmRelProdutosCompostos : public janelas::JanelaRelatorio<QWidget>
{
    Q_OBJECT
public:
    explicit TfrmRelProdutosCompostos(QWidget *parent = nullptr);
    ~TfrmRelProdutosCompostos() override;

    void FormShow();
    void btnImprimeClick();
};

// RTG001: the products of the special groupings, grouped by grouping.
class TfrmRelGrupEspeciais : public janelas::JanelaRelatorio<QWidget>
{
    Q_OBJECT
public:
    explicit TfrmRelGrupEspeciais(QWidget *parent = nullptr);
    ~TfrmRelGrupEspeciais() override;

    void FormShow();
    void btnImprimeClick();
};
