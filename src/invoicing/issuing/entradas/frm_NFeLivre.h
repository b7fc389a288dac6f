#pragma once

#include "invoicing/issuing/vendas/EmissaoSaida.h"

// The exit NF-e of an operation no other issuing window covers: the CFOP is free, with a warning against the sale,
// transfer, return and reclassification ones; the note may carry receivables or none.
class TfrmNFeLivre : public TEmissaoSaida
{
    Q_OBJECT
public:
    explicit TfrmNFeLivre(QWidget *parent, const janelas::Meios &m);
    ~TfrmNFeLivre() override;

protected:
    Perfil perfil() const override;
    void aoAbrir() override;
    void fimLeitura() override {}
    bool conferePagamento() override;
};
