#pragma once

#include "core/janelas/PassoBanco.h"
#include "receipt/relatorios/Espelho.h"

class QCheckBox;
class QComboBox;
class QLabel;

// Mirrors of the received notes of a period (RNF001), by typing, receipt or emission date, optionally of one
// store, one supplier and bonus notes only.
class TfrmEspelhoNotas : public TEspelhoBase
{
    Q_OBJECT
public:
    explicit TfrmEspelhoNotas(QWidget *parent, const janelas::MeiosRelatorio &m);
    ~TfrmEspelhoNotas() override;

    TRadioGroup *opRd_Data;
    QLineEdit *edt_Inicial;
    QLineEdit *edt_Final;
    QCheckBox *chk1;
    QComboBox *cb_Lojas;
    QLabel *lbl1;
    QLabel *Label2;
    QCheckBox *ckBonif;

    void FormShow() override;
    void chk1Click();
    void EscolheLoja(bool escolhe);
    void edt_InicialKeyPress(QObject *Sender, QChar &Key);
    void Btc1Click();
    void FormClose();

protected:
    QString tituloFornecedor() const override { return QStringLiteral("A"); }
    QString tituloSemConexao() const override { return janelas::TituloConexao; }
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
};
