#pragma once

#include "pricing/etiquetas/EtiquetasBase.h"

// The second label window: besides the gondola labels, the product labels (one product, a chosen number of
// labels) and the lying promotion label; its changed-price selection reads the price-change log.
class TfrmEtiquetasBarras : public TEtiquetasBase
{
    Q_OBJECT
public:
    explicit TfrmEtiquetasBarras(QWidget *parent, const janelas::Meios &m);
    ~TfrmEtiquetasBarras() override;

    void FormShow() override;
    void cmbEtiquetasChange() override;
    void rgSelecaoClick() override;
    void btnBuscaClick() override;
    void btnImprimeClick() override;

protected:
    QString modeloGondola() const override { return QStringLiteral("Et105X35-New.fr3"); }
    bool buscaNoLog() const override { return true; }
    bool somenteManual() const override;
    void depoisInclusaoManual() override;

private:
    bool formatoProduto() const;
};
