#pragma once

#include "catalog/visao/VisaoProduto.h"

// The product view of a chain of several stores: the stores in two grids, a double click opening the per-store
// window of the store.
class TfrmProdutos : public TVisaoProduto
{
    Q_OBJECT
public:
    explicit TfrmProdutos(QWidget *parent = nullptr);
    ~TfrmProdutos() override;

    StringGrid *Grid_Lojas;
    StringGrid *Grid_Lojas2;

    void inicializaGrid_Lojas();
    void inicializaGrid_Lojas2();
    // Double click on a store grid, on its current row.
    void Grid_LojasDblClick(StringGrid *grid);
    void MostraProdLojas(const QString &loja);

protected:
    QString nomeJanela() const override { return QStringLiteral("frmProdutos"); }
    void mostraLojas(const catalog::leitura::Produto &p) override;
    void shapeGrids() override;

private:
    void desenhaLojas(QPainter &painter, int col, int row, const QRect &rect);
};
