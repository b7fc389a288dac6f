#pragma once

#include "core/janelas/FormPadrao.h"

class QPushButton;
class StringGrid;

// The chain-wide load of older versions: it lists the stores, but its send is not released to users.
class TfrmCargaPdv : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmCargaPdv(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmCargaPdv() override;

    StringGrid *StringGrid1;
    QPushButton *Btc1;
    QPushButton *Btc3;

    void FormShow() override;
    void FormClose();
    void Btc1Click();
    void alternaMarca(int row);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *obj, QEvent *event) override;
};
