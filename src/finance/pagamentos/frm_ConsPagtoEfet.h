#pragma once

#include "finance/pagamentos/SelecaoTitulos.h"
#include "finance/pagamentos/frm_ConsPagto.h"
#include "registries/janelas/Consulta.h"

// The settled title the look-up hands back, its cells as listed: the title and its settlement.
struct TituloEfetivado : TituloConsultado
{
    QString idParc, bco, age, conta, pagto, doc, vlPago;
};

// "Consulta Pagamentos Efetivados por Loja ou Todas": the paid payables due in a period; a double click hands the
// row back. Closed without one, it hands back nothing.
class TfrmConsPagtoEfet : public finance::pagamentos::TfrmSelecaoTitulos, public consulta::Devolve<TituloEfetivado>
{
    Q_OBJECT
public:
    explicit TfrmConsPagtoEfet(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmConsPagtoEfet() override;

    void StringGridDblClick(int row);
    std::optional<TituloEfetivado> escolhida() const override { return m_escolhido; }

protected:
    // A look-up of the same columns and answers over other titles (the received receivables).
    TfrmConsPagtoEfet(QWidget *parent, const janelas::MeiosJanela &m, const Modelo &modelo)
        : TfrmSelecaoTitulos(parent, m, modelo)
    {
    }
    finance::pagamentos::Selecao selecao() const override;
    QStringList celulas(const finance::pagamentos::TituloLido &t) const override;
    void escolhe(int row) override { StringGridDblClick(row); }

private:
    std::optional<TituloEfetivado> m_escolhido;
};
