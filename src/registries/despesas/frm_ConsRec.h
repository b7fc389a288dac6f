#pragma once

#include "registries/despesas/frm_ConsDesp.h"

// Revenue-chart picker: the expense picker over the revenue chart, read back the same way.
class TfrmConsRec : public TfrmConsDesp
{
    Q_OBJECT
public:
    explicit TfrmConsRec(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmConsRec() override;
};
