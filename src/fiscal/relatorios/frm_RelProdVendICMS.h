#pragma once

#include "core/janelas/RelatorioImpressao.h"

#include <QWidget>

// RTR025: the products sold in a store and period, one line per product with its quantity, value and ICMS rate.
class TfrmRelProdVendICMS : public janelas::JanelaRelatorio<QWidget>
{
    Q_OBJECT
public:
    TfrmRelProdVendICMS(QWidget *parent, const janelas::MeiosRelatorio &m);
    ~TfrmRelProdVendICMS() override;

    void FormShow();
    void btnImprimeClick();
};
