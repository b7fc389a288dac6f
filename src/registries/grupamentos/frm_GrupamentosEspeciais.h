#pragma once

#include "registries/grupamentos/GrupamentoBase.h"

// Special groupings: named lists of products, each item keeping the description it had when it was added.
class TfrmGrupamentosEspeciais : public TGrupamentoBase
{
    Q_OBJECT
public:
    explicit TfrmGrupamentosEspeciais(QWidget *parent = nullptr);
    ~TfrmGrupamentosEspeciais() override;

    void btnDeletarClick() override;

protected:
    QString listaPacotada() const override;
    void consultaProdutos() override;
    void noDeGrupo() override;
};
