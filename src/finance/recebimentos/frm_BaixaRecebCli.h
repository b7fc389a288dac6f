#pragma once

#include "finance/recebimentos/BaixaReceb.h"

// "Baixa Títulos p/Cliente": open receivables of one customer received into one account through ins_rececli_001;
// a shortfall may be carried into one new title of the customer, numbered from the clock.
class TfrmBaixaRecebCli : public finance::recebimentos::TfrmBaixaReceb
{
    Q_OBJECT
public:
    explicit TfrmBaixaRecebCli(QWidget *parent, const janelas::Meios &m);
    ~TfrmBaixaRecebCli() override;

    QLineEdit *edtCnpj;
    QLineEdit *edtRazao;
    QToolButton *btnFornec;

    void FormShow() override;
    void edtCnpjEnter();
    void btcConsultaClick();
    void btcBaixaClick();
    // The new title's number and series from the clock: yymmdd + hour + tens of minutes; units of minutes + seconds.
    static std::pair<QString, QString> numeroDoSaldo(const QDateTime &momento);
};
