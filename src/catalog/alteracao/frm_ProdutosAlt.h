#pragma once

#include "catalog/alteracao/ProdutosAltBase.h"

// The alteration of a product of a chain of several stores: the frame with the grid of the stores where the
// product exists; a double click opens the product in that store.
class TfrmProdutosAlt : public TProdutosAltBase
{
    Q_OBJECT
public:
    explicit TfrmProdutosAlt(QWidget *parent, const janelas::Meios &m);
    ~TfrmProdutosAlt() override;

    QLabel *lblLojasGrade;
    StringGrid *Grid_Lojas;
    int Public_Chave = 0;

    void Habilita() override;
    void Grid_LojasDblClick();
    void MostraProdLojas(const QString &loja);

protected:
    QString nomeJanela() const override { return QStringLiteral("frmProdutosAlt"); }
    QString titulo() const override;
    QString erroListas() const override;
    QString erroProduto() const override;
    QString produtoAusente() const override;
    QString erroImagem() const override;
    void mostraLojas(const catalog::leitura::Produto &p) override;
    void preparaLojas() override;
};
