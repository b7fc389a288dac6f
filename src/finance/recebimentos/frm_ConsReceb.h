#pragma once

#include "finance/pagamentos/SelecaoTitulos.h"
#include "registries/janelas/Consulta.h"

class QLineEdit;
class QToolButton;

// The receivable the look-up hands back, its cells as listed.
struct RecebimentoConsultado
{
    QString lojaCelula, cnpj, cliente, nota, serie, parcela, vencimento, valor, despesa;
    int id = 0;
};

// "Consulta Recebimentos por Loja ou Todas": every receivable title due in a period, open or received, of any
// origin, of one customer or of all; a double click hands the row back. Closed without one, it hands back nothing.
class TfrmConsReceb : public finance::pagamentos::TfrmSelecaoTitulos, public consulta::Devolve<RecebimentoConsultado>
{
    Q_OBJECT
public:
    explicit TfrmConsReceb(QWidget *parent, const janelas::Meios &m);
    ~TfrmConsReceb() override;

    QLineEdit *edtCNPJ;
    QToolButton *btnConsCliente;
    QLineEdit *edtRazao;

    void StringGridDblClick(int row);
    std::optional<RecebimentoConsultado> escolhida() const override { return m_escolhido; }

protected:
    finance::pagamentos::Selecao selecao() const override;
    QStringList celulas(const finance::pagamentos::TituloLido &t) const override;
    void escolhe(int row) override { StringGridDblClick(row); }

private:
    std::optional<RecebimentoConsultado> m_escolhido;
    const janelas::Meios m_faces;
};
