#pragma once

#include "catalog/kits/KitCompostoBase.h"

// Items of an existing kit or composite: each inclusion and removal is written at once.
class TfrmKitCompostoAlt : public TKitCompostoBase
{
    Q_OBJECT
public:
    explicit TfrmKitCompostoAlt(QWidget *parent = nullptr, const ProdutoDoKit &produto = {});
    ~TfrmKitCompostoAlt() override;

    QLabel *lbl_idProd;

    void btnDeletarClick() override;

protected:
    bool idAceito() override;
    bool gravaItem() override;
    QString tituloSemPeso() const override { return QStringLiteral("Peso Líquido em KG"); }
    QString textoSemId() const override { return QStringLiteral("Id do Produto (Código), informe"); }
    QString textoSemQuantidade() const override { return QStringLiteral("Quantidade de Composição Inválida"); }
};
