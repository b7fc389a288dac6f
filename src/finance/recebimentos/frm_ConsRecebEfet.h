#pragma once

#include "finance/pagamentos/frm_ConsPagtoEfet.h"

// "Consulta Recebimentos Efetivados por Loja ou Todas": the received receivables typed here, due in a period; a
// double click hands the row back (the fields of the payments look-up). Closed without one, it hands back nothing.
class TfrmConsRecebEfet : public TfrmConsPagtoEfet
{
    Q_OBJECT
public:
    explicit TfrmConsRecebEfet(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmConsRecebEfet() override;

protected:
    finance::pagamentos::Selecao selecao() const override;
    QStringList celulas(const finance::pagamentos::TituloLido &t) const override;
};
