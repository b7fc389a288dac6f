#pragma once

#include "pricing/precos/AltPrecosNotas.h"

class TRadioGroup;

// Reprices what every store received in a period, with the cost with taxes computed from each note, for every
// store of the chain or only for the store that bought.
class TfrmAltPrecosTodas : public TAltPrecosNotas
{
    Q_OBJECT
public:
    explicit TfrmAltPrecosTodas(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmAltPrecosTodas() override;

    TRadioGroup *Rb_TipoPreco;
    Money pPis;
    Money pCofins;

    void Btc1Click() override;
    void Btc2Click() override;
    // The cost with taxes of a row and its percentages.
    void CustoComImpostos(int row);

protected:
    void recalcula(int row) override;
    bool reformata() const override { return false; }
    bool aceitaSemLinha(QChar) const override { return true; }

private:
    void setupUi();
};
