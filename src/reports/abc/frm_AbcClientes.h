#pragma once

#include "reports/abc/AbcClientes.h"

class TfrmAbcClientes : public TAbcClientesBase
{
    Q_OBJECT
public:
    explicit TfrmAbcClientes(QWidget *parent = nullptr);
    ~TfrmAbcClientes() override;

protected:
    void comando(db::DbQuery &q, const QString &ini, const QString &fim) const override;
};
