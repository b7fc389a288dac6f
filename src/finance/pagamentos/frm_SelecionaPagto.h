#pragma once

#include "finance/pagamentos/SelecaoTitulos.h"

class QToolButton;

// "Seleciona Títulos para Pagamento": the open payables of a period (authorised ones only while the chain's
// authorisation switch is on), latest due date first, marked for the batch payment.
class TfrmSelecionaPagto : public finance::pagamentos::TfrmSelecaoTitulos
{
    Q_OBJECT
public:
    explicit TfrmSelecionaPagto(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmSelecionaPagto() override;

    QToolButton *btcSeleciona; // "Seleciona Títulos Marcados"
    QToolButton *btcMarca;
    QToolButton *btcDesmarca;

    void btcSelecionaClick();

protected:
    finance::pagamentos::Selecao selecao() const override;
    QStringList celulas(const finance::pagamentos::TituloLido &t) const override;
    bool podeMarcar(int row) override;
};
