#pragma once

#include "registries/fiscal/PerfilCbsIbsBase.h"

// CBS/IBS profiles: list, insert, alter and delete. Writes no change log.
class TfrmPerfilCbsIbs : public TPerfilCbsIbsBase
{
    Q_OBJECT
public:
    explicit TfrmPerfilCbsIbs(QWidget *parent = nullptr);
    ~TfrmPerfilCbsIbs() override;

    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void Limpa() override;
    void Habilita() override;

    fiscal::IbsCbsValores valores() const; // the typed profile, CST and classification zero-filled
};
