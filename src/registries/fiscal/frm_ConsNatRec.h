#pragma once

#include "registries/fiscal/ConsultaTabela.h"

// Modal look-up of the PIS/COFINS revenue natures of one situation key, given at construction ("02-04", "06-00").
// It hands back the nature and description in its fields: the clicked row, else the first.
class TfrmConsNatRec : public TConsultaTabela
{
    Q_OBJECT
public:
    explicit TfrmConsNatRec(QWidget *parent, const janelas::MeiosJanela &m);
    TfrmConsNatRec(QWidget *parent, const janelas::MeiosJanela &m, const QString &chave);
    ~TfrmConsNatRec() override;

    QString Public_Cst;

    void Carrega() override;
};
