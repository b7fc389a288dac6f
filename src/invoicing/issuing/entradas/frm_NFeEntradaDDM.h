#pragma once

#include "invoicing/issuing/entradas/frm_NFeEntrada.h"

// The entry NF-e of goods a customer returns (DDM): addressed to the customer, referencing the sale's NF-e by its
// access key, CFOP 1202 proposed for every item, without installments or carrier.
class TfrmNFeEntradaDDM : public TfrmNFeEntrada
{
    Q_OBJECT
public:
    explicit TfrmNFeEntradaDDM(QWidget *parent, const janelas::Meios &m);
    ~TfrmNFeEntradaDDM() override;

protected:
    Perfil perfil() const override;
    void aoAbrir() override;
    bool prossegue() override;
    bool conferePagamento() override;
};
