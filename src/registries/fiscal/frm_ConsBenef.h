#pragma once

#include "registries/fiscal/ConsultaTabela.h"

// Modal look-up of the ICMS benefit codes that apply to one two-digit ICMS CST, given at construction (20, 30, 40,
// 51, 70 or 90). It hands back the code and description in its fields: the clicked row, else the first.
class TfrmConsBenef : public TConsultaTabela
{
    Q_OBJECT
public:
    explicit TfrmConsBenef(QWidget *parent, const janelas::MeiosJanela &m);
    TfrmConsBenef(QWidget *parent, const janelas::MeiosJanela &m, const QString &cst);

    QString Public_Cst;

    void Carrega() override;
};
