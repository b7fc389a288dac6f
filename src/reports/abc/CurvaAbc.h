#pragma once

#include "reports/base/RelatorioBase.h"

// The ABC curves of the period's sales per product, by value or by quantity: share, running share and class
// (A up to 80 %, B up to 95 %, C beyond) over every product sold, the limit cutting only the listing.
class TCurvaAbc : public TRelatorioBase
{
    Q_OBJECT
public:
    void btnImprimeClick() override;

    enum class Por
    {
        Valor,
        Quantidade
    };
    // The statement's lines for a store (0: all stores).
    static QStringList comando(Por por, int loja);

protected:
    TCurvaAbc(QWidget *parent, const QString &titulo, Por por);

private:
    Por m_por;
};
