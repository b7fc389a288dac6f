#pragma once

#include "core/janelas/Crud_Padrao.h"
#include "registries/grupamentos/Grupos.h"

// Special groupings: named lists of products, each item keeping the description it had when it was added.
class TfrmGrupamentosEspeciais : public TCrudPadrao
{
    Q_OBJECT
    const janelas::Meios m_faces;

public:
    explicit TfrmGrupamentosEspeciais(QWidget *parent, const janelas::Meios &m);
    ~TfrmGrupamentosEspeciais() override;

    grupamentos::Grupos grupos;

    void btnNovoClick() override { grupos.btnNovoClick(); }
    void btnEditarClick() override { grupos.btnEditarClick(); }
    void btnDeletarClick() override;
    void btnSalvarClick() override { grupos.btnSalvarClick(); }
    void btnDesfazClick() override { grupos.btnDesfazClick(); }
    void Habilita() override;
    void Desabilita() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    grupamentos::Grupos::Forma forma();
};
