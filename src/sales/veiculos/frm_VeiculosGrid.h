#pragma once

#include "core/janelas/Crud_PadraoGrid.h"
#include "sales/veiculos/dados/VeiculosSql.h"

#include <memory>

class QLineEdit;
class QToolButton;

// The delivery vehicles of the route orders: plate format and uniqueness, maintenance dates, and no deletion of a
// vehicle that an order names.
class TfrmVeiculosGrid : public TCrudPadraoGrid
{
    Q_OBJECT
public:
    explicit TfrmVeiculosGrid(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmVeiculosGrid() override;

    QLineEdit *edtIdVeiculo;
    QLineEdit *edtMarca;
    QLineEdit *edtModelo;
    QLineEdit *edtAno;
    QLineEdit *edtCor;
    QLineEdit *edtPlaca;
    QLineEdit *edtCarga;
    QLineEdit *edtKm;
    QLineEdit *edtUltManut;
    QLineEdit *edtProxima;
    QLineEdit *edtProximaTroca;
    QToolButton *btnManutencao;
    QString pPlaca;

    void Transfere() override;
    void Limpa() override;
    void Habilita() override;
    void Desabilita() override;
    bool Validacoes();
    bool ValidaPlacaFormato();
    // Enter in a date field.
    void DataKeyPress(QLineEdit *campo);
    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void btnManutencaoClick();

private:
    void setupUi();
    veiculos::VeiculosSql &sql();
    QList<QLineEdit *> campos() const;
    std::unique_ptr<veiculos::VeiculosSql> m_dados;
};
