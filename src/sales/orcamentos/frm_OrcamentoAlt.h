#pragma once

#include "core/janelas/Crud_PadraoGrid.h"
#include "sales/orcamentos/EntradaOrcamento.h"

#include <memory>

// The items of a saved quotation: each item added or removed is written at once, with the quotation's new total;
// customer, store, date and validity stay as they are.
class TfrmOrcamentoAlt : public TCrudPadraoGrid
{
    Q_OBJECT
public:
    explicit TfrmOrcamentoAlt(QWidget *parent, const janelas::Meios &m);
    // `orcamento`: the quotation to load.
    explicit TfrmOrcamentoAlt(int orcamento, QWidget *parent, const janelas::Meios &m);
    ~TfrmOrcamentoAlt() override;

    // The quotation's total as the window leaves it, read by the quotation window after it closes.
    QString total() const;
    // The store, customer and item entry over the grid; only the items are open.
    std::unique_ptr<orcamentos::EntradaOrcamento> entrada;
    QLineEdit *edt_IdOrcamento;

    void FormShow() override;
    void btnNovoClick() override {}
    void btnEditarClick() override {}
    void btnDeletarClick() override {}
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void btn_IncItemClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // A grid row double-clicked: after the question, a saved item is deleted at once with the new total.
    void removeItem(int row);
    // Writes the grid's total to the quotation; false after the failure message.
    bool gravaTotal();
    int m_orcamento = 0;
    bool m_fechada = false;
};
