#pragma once

#include "registries/fiscal/PerfilCbsIbsBase.h"

// Modal CBS/IBS profile look-up. The caller reads the fields after it closes: the last clicked row, else the
// first; all empty when there is no profile.
class TfrmConsCbsIbs : public TPerfilCbsIbsBase
{
    Q_OBJECT
public:
    explicit TfrmConsCbsIbs(QWidget *parent = nullptr);
    ~TfrmConsCbsIbs() override;
};

extern TfrmConsCbsIbs *frmConsCbsIbs;
