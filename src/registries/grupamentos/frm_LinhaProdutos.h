#pragma once

#include "core/janelas/Crud_Padrao.h"
#include "registries/grupamentos/Grupos.h"

class TColorButton;

// Product lines: named lists of products that buyers are linked to.
class TfrmLinhaProdutos : public TCrudPadrao
{
    Q_OBJECT
    const janelas::Meios m_faces;

public:
    explicit TfrmLinhaProdutos(QWidget *parent, const janelas::Meios &m);
    ~TfrmLinhaProdutos() override;

    grupamentos::Grupos grupos;
    TColorButton *ColorButton1;
    bool VemDeCompradores = false; // opened from the buyers' window

    void btnNovoClick() override { grupos.btnNovoClick(); }
    void btnEditarClick() override { grupos.btnEditarClick(); }
    void btnDeletarClick() override;
    void btnSalvarClick() override { grupos.btnSalvarClick(); }
    void btnDesfazClick() override { grupos.btnDesfazClick(); }
    void ColorButton1Click();
    void Habilita() override;
    void Desabilita() override;
    // The products handed over, in order, into the left grid from row 1 on, skipping codes it already holds.
    void recebeProdutos(const QList<grupamentos::Item> &produtos);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    grupamentos::Grupos::Forma forma();
};
