#pragma once

#include "finance/convenios/ConveniosLista.h"
#include "registries/janelas/Consulta.h"

// Picks an agreement for a customer: the fields hold the last selected row when it closes, handed back as the
// agreement's id and description (the partner registry opens it by class name).
class TfrmConveniosCons : public TConveniosLista, public consulta::Devolve<consulta::Codigo>
{
    Q_OBJECT
public:
    explicit TfrmConveniosCons(QWidget *parent = nullptr);
    ~TfrmConveniosCons() override;

    void btnNovoClick() override {}
    void btnEditarClick() override {}
    void btnDeletarClick() override {}
    std::optional<consulta::Codigo> escolhida() const override;
};
