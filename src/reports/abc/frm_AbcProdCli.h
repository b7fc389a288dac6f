#pragma once

#include "reports/abc/AbcClientes.h"

class TfrmAbcProdCli : public TAbcClientesBase
{
    Q_OBJECT
public:
    explicit TfrmAbcProdCli(QWidget *parent = nullptr);
    ~TfrmAbcProdCli() override;

protected:
    void comando(db::DbQuery &q, const QString &ini, const QString &fim) const override;
};
