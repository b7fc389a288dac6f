#pragma once

#include "pricing/precos/AltPrecosNotas.h"

class QComboBox;

// Reprices what one store received in a period, from its entry notes.
class TfrmAltPrecosLj : public TAltPrecosNotas
{
    Q_OBJECT
public:
    explicit TfrmAltPrecosLj(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmAltPrecosLj() override;

    QComboBox *cb_Lojas;
    QString p_Loja;
    QString p_NomeLoja;
    QString pPublic_cUF;

    void Btc1Click() override;
    void Btc2Click() override;

protected:
    void recalcula(int row) override;

private:
    void setupUi();
};
