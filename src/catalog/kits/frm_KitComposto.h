#pragma once

#include "catalog/kits/KitCompostoBase.h"

// Items of a kit or composite not yet saved: works on the caller's grid only, writes nothing.
class TfrmKitComposto : public TKitCompostoBase
{
    Q_OBJECT
public:
    explicit TfrmKitComposto(QWidget *parent = nullptr, const ProdutoDoKit &produto = {});
    ~TfrmKitComposto() override;

    void btnDeletarClick() override;

protected:
    QString tituloSemPeso() const override { return QStringLiteral("Peso Líquido em KG no Cadatro do Item"); }
    QString textoSemId() const override { return QStringLiteral("Id do Produto (Código)"); }
    QString textoSemQuantidade() const override { return QStringLiteral("Quantidade de Composição"); }
};
