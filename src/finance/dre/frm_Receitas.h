#pragma once

#include "finance/dre/frm_Despesas.h"

// The revenue chart: the expense chart's window over `Receitas`.
class TfrmReceitas : public TfrmDespesas
{
    Q_OBJECT
public:
    explicit TfrmReceitas(QWidget *parent = nullptr);
    ~TfrmReceitas() override;
};
