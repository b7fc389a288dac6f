#pragma once

#include "finance/pagamentos/SelecaoTitulos.h"

class QToolButton;

// "Seleciona Cartões para Recebimento": the open card receivables (origin "C", nothing received) of a period whose
// operator has a tender type other than cash and other, marked for the card settlement.
class TfrmSelecionaCartoes : public finance::pagamentos::TfrmSelecaoTitulos
{
    Q_OBJECT
public:
    explicit TfrmSelecionaCartoes(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmSelecionaCartoes() override;

    QToolButton *Btc2; // "Seleciona Títulos Marcados"
    QToolButton *btcMarca;
    QToolButton *btcDesmarca;

    void Btc2Click();
    // The card receivables' columns, shared with the settlement's picker.
    static QList<std::pair<QString, int>> colunasCartoes();

protected:
    finance::pagamentos::Selecao selecao() const override;
    QStringList celulas(const finance::pagamentos::TituloLido &t) const override;
};
