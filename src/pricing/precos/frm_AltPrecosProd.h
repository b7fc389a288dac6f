/*
 * Supplies the row filling, the percentages and the last-row action that the shared product window
 * leaves to its subclasses.
 */
#pragma once

#include "pricing/precos/AltPrecosProdBase.h"

// One product's price typed per store.
class TfrmAltPrecosProd : public TAltPrecosProdBase
{
    Q_OBJECT
public:
    explicit TfrmAltPrecosProd(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmAltPrecosProd() override;

protected:
    void recalcula(int row) override;
    void enterNaUltima() override;
    void preencheLinha(int row, const QStringList &v) override;
};
