#pragma once

#include "reports/abc/AbcClientes.h"

class QPushButton;

// CLI007: every product bought by each customer, or by the customer given.
class TfrmAbcCliProd : public TAbcClientesBase
{
    Q_OBJECT
public:
    explicit TfrmAbcCliProd(QWidget *parent = nullptr);
    ~TfrmAbcCliProd() override;

    QLineEdit *edt_CnpjFab;
    QPushButton *btnConsulta;
    QLineEdit *edt_RazaoFab;

    void edt_CnpjFabKeyPress(QObject *Sender, QChar &Key);
    void edt_CnpjFabKeyUp(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void btnConsultaClick();

protected:
    bool preparaFiltro() override;
    void comando(db::DbQuery &q, const QString &ini, const QString &fim) const override;
    void semMovimento() override;

private:
    QString m_cliente; // 14 digits; empty: every customer
};
