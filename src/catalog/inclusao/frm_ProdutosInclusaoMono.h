#pragma once

#include "catalog/inclusao/Deposito.h"
#include "catalog/inclusao/frm_ProdutosInclusao.h"

// Registers one new product in a chain of one store: the inclusion window with the store's gondola and storage
// data on a fifth page, which go into the store's row of the new product, and the number of volumes on the first.
class TfrmProdutosInclusaoMono : public TfrmProdutosInclusao, public inclusao::ControlesDeposito
{
    Q_OBJECT
public:
    explicit TfrmProdutosInclusaoMono(QWidget *parent, const janelas::Meios &m);
    ~TfrmProdutosInclusaoMono() override;

    bool validacoes() override;
    inclusao::ProdutoNovo montaProduto() override;

protected:
    void antesDaGravacao() override;
};
