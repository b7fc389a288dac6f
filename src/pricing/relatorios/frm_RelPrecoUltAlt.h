#pragma once

#include "platform/report/Report.h"
#include "pricing/relatorios/RelPrecosBase.h"

// The store's last price changes of a period (RPR002), handed to the template record by record.
class TfrmRelPrecoUltAlt : public TRelPrecosBase
{
    Q_OBJECT
public:
    explicit TfrmRelPrecoUltAlt(QWidget *parent = nullptr);
    ~TfrmRelPrecoUltAlt() override;

    QList<QStringList> listaRegistros;
    report::UserDataset frxUserDataSet1{QStringLiteral("frxUserDataSet1")};
    report::Report frxReport1;

    void btnImprimeClick() override;
    std::optional<QVariant> frxReport1GetValue(const QString &nome) const;
};

// Last price changes of every store by category (RPR003).
class TfrmRelPrecoUltAltSecao : public TRelPrecosBase
{
    Q_OBJECT
public:
    explicit TfrmRelPrecoUltAltSecao(QWidget *parent = nullptr);
    ~TfrmRelPrecoUltAltSecao() override;

    void btnImprimeClick() override;
};

// The priced products of a store (RPR004), headed by the store's CNPJ.
class TfrmRelProdPreco : public TRelPrecosBase
{
    Q_OBJECT
public:
    explicit TfrmRelProdPreco(QWidget *parent = nullptr);
    ~TfrmRelProdPreco() override;

    report::Report frxReport1;

    void btnImprimeClick() override;
    // "99.999.999/9999-99", three blanks and the store entry up to its first "|".
    QString cliente();
};
