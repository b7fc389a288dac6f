#pragma once

#include "core/janelas/FormPadrao.h"
#include "core/janelas/Relatorio.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TRadioGroup;

// Received notes of one store and receipt period in summary (MVE003), with the first installment's due date and
// payment condition, printed ("Imprime Relatório", btnImprime) from "Rel_EntResumido2.fr3". Closing only hides it.
class TfrmRelEntResumido : public janelas::JanelaRelatorio<TFormBase>
{
    Q_OBJECT
public:
    explicit TfrmRelEntResumido(QWidget *parent, const janelas::MeiosRelatorio &m);
    ~TfrmRelEntResumido() override;

    TRadioGroup *RdOrdem;
    QCheckBox *ckBonif;
    QString pLoja;

    void FormShow() override;
    void edt_InicialKeyPress(QObject *Sender, QChar &Key);
    void Btc1Click();

protected:
    void avisa(const QString &texto) override;

private:
    void setupUi();
};
