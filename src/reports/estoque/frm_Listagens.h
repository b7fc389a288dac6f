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
    TfrmRelProdutosSecao(QWidget *parent, const janelas::MeiosRelatorio &m);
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
    TfrmRelCategorias(QWidget *parent, const janelas::MeiosRelatorio &m);
    ~TfrmRelCategorias() override;

    void FormShow();
    void btnImprimeClick();
};

// RTR017: the products of the product families.
class TfrmRelProdutosVinculados : public janelas::JanelaRelatorio<QWidget>
{
    Q_OBJECT
public:
    TfrmRelProdutosVinculados(QWidget *parent, const janelas::MeiosRelatorio &m);
    ~TfrmRelProdutosVinculados() override;

    void FormShow();
    void btnImprimeClick();
};

// RTR019: the components of the composite products, grouped by base product.
class TfrmRelProdutosCompostos : public janelas::JanelaRelatorio<QWidget>
{
    Q_OBJECT
public:
    TfrmRelProdutosCompostos(QWidget *parent, const janelas::MeiosRelatorio &m);
    ~TfrmRelProdutosCompostos() override;

    void FormShow();
    void btnImprimeClick();
};

// RTG001: the products of the special groupings, grouped by grouping.
class TfrmRelGrupEspeciais : public janelas::JanelaRelatorio<QWidget>
{
    Q_OBJECT
public:
    TfrmRelGrupEspeciais(QWidget *parent, const janelas::MeiosRelatorio &m);
    ~TfrmRelGrupEspeciais() override;

    void FormShow();
    void btnImprimeClick();
};
