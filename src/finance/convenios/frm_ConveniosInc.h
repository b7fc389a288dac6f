#pragma once

#include "finance/convenios/ConveniosEdicao.h"

// A new agreement: description and dates typed, stored with its first item; then items added to it.
class TfrmConveniosInc : public TConveniosEdicao
{
    Q_OBJECT
public:
    explicit TfrmConveniosInc(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmConveniosInc() override;
};
