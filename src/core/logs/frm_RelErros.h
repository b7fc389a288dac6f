#pragma once

#include "core/FormPadrao.h"

class QPushButton;

// Report RLE001: the errors of a period, printed from the template Rel_Erros.fr3 over the report data module.
class TfrmRelErros : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmRelErros(QWidget *parent = nullptr);
    ~TfrmRelErros() override;

    QLineEdit *edt_Inicial;
    QLineEdit *edt_Final;
    QPushButton *Btc1;

    void Btc1Click();
    // Enter in either date field: six digits ddmmyy become the date dd/mm/yyyy.
    void edt_InicialKeyPress(QObject *Sender, QChar &Key);
    void FormClose();

    // The chain's first store, as the report names it: the name of the first store entry of sessao().lojasRede.
    static QString PrimeiraLoja();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
};
