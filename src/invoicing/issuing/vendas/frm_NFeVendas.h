#pragma once

#include "invoicing/issuing/vendas/EmissaoSaida.h"

// The sale NF-e of a store outside the Simples Nacional to a customer of the registry.
class TfrmNFeVendas : public TEmissaoSaida
{
    Q_OBJECT
public:
    explicit TfrmNFeVendas(QWidget *parent, const janelas::Meios &m);
    ~TfrmNFeVendas() override;

protected:
    Perfil perfil() const override;
    void aoAbrir() override;
};
