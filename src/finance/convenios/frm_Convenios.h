#pragma once

#include "finance/convenios/ConveniosLista.h"

// The fifty agreements most recently written: opens inclusion and alteration, deletes an agreement with its items.
class TfrmConvenios : public TConveniosLista
{
    Q_OBJECT
public:
    explicit TfrmConvenios(QWidget *parent = nullptr);
    ~TfrmConvenios() override;

    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
};
