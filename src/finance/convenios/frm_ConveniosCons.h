#pragma once

#include "finance/convenios/ConveniosLista.h"

// Picks an agreement for a customer: the fields hold the last selected row when it closes.
class TfrmConveniosCons : public TConveniosLista
{
    Q_OBJECT
public:
    explicit TfrmConveniosCons(QWidget *parent = nullptr);
    ~TfrmConveniosCons() override;

    void btnNovoClick() override {}
    void btnEditarClick() override {}
    void btnDeletarClick() override {}
};
