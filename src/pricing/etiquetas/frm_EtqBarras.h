#pragma once

#include "pricing/etiquetas/EtiquetasBase.h"

// The main label window: gondola labels from a typed product, an offer, the changed prices of a period or the
// items of a received note; it marks the printed changes as labelled.
class TfrmEtqBarras : public TEtiquetasBase
{
    Q_OBJECT
public:
    explicit TfrmEtqBarras(QWidget *parent, const janelas::Meios &m);
    ~TfrmEtqBarras() override;

    QLineEdit *edtUnidades; // "Tot.etiquetas:", three per line of the three-across formats
    TColorButton *btcNota;
    TColorButton *Btc1;
    int PublicLinha = 0;

    void FormShow() override;
    void Organiza();
    void cmbEtiquetasChange() override;
    void edtQuantidadeExit();
    void btcNotaClick();
    void Btc1Click();
    void stgProdutosSelectCell(int row);
    void stgProdutosDblClick();
    void btnImprimeClick() override;

protected:
    QString modeloGondola() const override { return QStringLiteral("Et105X35-New4.fr3"); }
};
