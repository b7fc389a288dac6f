#pragma once

#include "core/janelas/Crud_PadraoGrid.h"
#include "sales/pedidos/dados/PedidosSql.h"

#include <memory>

class QLineEdit;
class QToolButton;

// The 38 most recent route orders, the header of the one under the cursor, and every action on orders: new,
// alteration, deletion, block, dispatch manifest, return and settlement, and the orders report.
class TfrmPedidosVendaGrid : public TCrudPadraoGrid
{
    Q_OBJECT
public:
    explicit TfrmPedidosVendaGrid(QWidget *parent, const janelas::Meios &m);
    ~TfrmPedidosVendaGrid() override;

    QLineEdit *edtIdPedido, *edtIdRota, *edtDescRota, *edtCpfVend, *edtNomeVend, *edtCpfConf, *edtNomeConf;
    QLineEdit *edtDataDoc, *edtHoraDoc, *edtDataConf, *edtHoraConf, *edtDataImp, *edtHoraImp, *edtVeiculo;
    QLineEdit *edtCpfAjudante, *edtCpfConfRetorno, *edtValorVale, *edtTotalVenda, *edtPrestacaoContas;
    QToolButton *btnImprime, *btnAtualiza, *btnBloqueia, *SpeedButton1, *btnEntSai;

    void Transfere() override;
    bool Carrega();
    bool bloqueado() const;
    bool conferido() const;
    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnDesfazClick() override;
    void btnImprimeClick();
    void btnBloqueiaClick();
    void SpeedButton1Click();
    void btnEntSaiClick();

private:
    void setupUi();
    pedidos::PedidosSql &sql();
    // A write refused because the order changed meanwhile: the refusal's text, and the grid read again.
    void recusada(pedidos::Escrita e);
    std::unique_ptr<pedidos::PedidosSql> m_dados;
    const janelas::Meios m_faces;
};
