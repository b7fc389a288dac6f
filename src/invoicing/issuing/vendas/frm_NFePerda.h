#pragma once

#include "invoicing/issuing/vendas/EmissaoSaida.h"

// The exit NF-e, CFOP 5927, with which a store writes off goods lost, stolen or deteriorated; the store is its own
// recipient and the note has no payment, installments or carrier.
class TfrmNFePerda : public TEmissaoSaida
{
    Q_OBJECT
public:
    explicit TfrmNFePerda(QWidget *parent, const janelas::Meios &m);
    ~TfrmNFePerda() override;

protected:
    Perfil perfil() const override;
    void aoAbrir() override;
    bool prossegue() override;
    bool regimeAceito() override { return true; }
    void fimLeitura() override;
    bool conferePagamento() override;
};
