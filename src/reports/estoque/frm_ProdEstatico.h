#pragma once

#include "core/janelas/FormPadrao.h"
#include "core/janelas/Relatorio.h"

class QLabel;
class QLineEdit;
class QToolButton;
class TColorButton;
class TRadioGroup;

// EST011: the stock positions frozen at the closing dates of a period, every store, with the selection's total
// value at unit and at average cost on every row. The window closes after a print. No store list: the report covers
// the chain.
class TfrmProdEstatico : public janelas::JanelaRelatorio<TFormBase>
{
    Q_OBJECT
public:
    explicit TfrmProdEstatico(QWidget *parent, const janelas::MeiosRelatorio &m);
    ~TfrmProdEstatico() override;

    QToolButton *btnCons1;
    QLineEdit *edt_IdProd;
    QLineEdit *edt_DescProd;
    QToolButton *btnCons2;
    QLineEdit *edt_IdProd2;
    QLineEdit *edt_DescProd2;
    TColorButton *btcLimpa;
    TRadioGroup *Rd_Filtro;
    QLabel *lblAguarde;

    void btnCons1Click();
    void btnCons2Click();
    void ConsultaProduto(int Parametro);
    void btcLimpaClick();
    void Btc1Click();
    void FormClose();

protected:
    void closeEvent(QCloseEvent *event) override;
    void avisa(const QString &texto) override { Mensagem(texto); }

private:
    const janelas::MeiosRelatorio m_faces;
};
