#pragma once

#include "finance/pagamentos/SelecaoTitulos.h"

class QToolButton;

// "Autoriza Pagamentos / Loja": the open payables not yet authorised, due in a period, of one store or all; the
// marked ones are authorised in one call of ins_autorizapg_001.
class TfrmAutorizaPagto : public finance::pagamentos::TfrmSelecaoTitulos
{
    Q_OBJECT
public:
    explicit TfrmAutorizaPagto(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmAutorizaPagto() override;

    QToolButton *btcMarca;
    QToolButton *btcDesmarca;
    QToolButton *Btc2; // "Autoriza Pagamento"

    // The authorisation text of the marked rows.
    QString tripaItens() const;
    void Btc2Click();

protected:
    finance::pagamentos::Selecao selecao() const override;
    QStringList celulas(const finance::pagamentos::TituloLido &t) const override;
    void listou() override;
};
