#pragma once

#include "core/janelas/RelatorioImpressao.h"

#include <QWidget>

// The products sold in a period, one line per product with its quantity and value.

// RT021: the best sellers, the largest quantity first.
class TfrmRelProdutosMaisVendidos : public janelas::JanelaRelatorio<QWidget>
{
    Q_OBJECT
public:
    TfrmRelProdutosMaisVendidos(QWidget *parent, const janelas::MeiosRelatorio &m);
    ~TfrmRelProdutosMaisVendidos() override;

    int totalGeral = 0;
    void FormShow() { iniciaUmPasso(); }
    void btnImprimeClick();
    // The quantity as the template gets it: "###,##0.000" filled with zeros on the left to 20 characters.
    static QString textoQuantidade(Money qtd);
};

// TRT031: the products sold in a period, in product-code order.
class TfrmRelVendaProdPeriodo : public janelas::JanelaRelatorio<QWidget>
{
    Q_OBJECT
public:
    TfrmRelVendaProdPeriodo(QWidget *parent, const janelas::MeiosRelatorio &m);
    ~TfrmRelVendaProdPeriodo() override;

    void FormShow() { iniciaUmPasso(); }
    void btnImprimeClick();
};
