#pragma once

#include "invoicing/issuing/DialogoEmissao.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class StringGrid;

// The note being issued, as the issuing window hands it to the installments: store, customer, way of payment
// (its index) and total as shown.
struct NotaAParcelar
{
    QString loja = {};
    QString cnpj = {};
    QString razaoSocial = {};
    int pagamento = -1;
    QString total = {};
};

// Receivable installments of a note being issued: how many, each due date and value; the values must add up to
// the note total. Writes nothing: the caller reads the grid after it closes.
class TfrmParcelamentoR : public TDialogoEmissao
{
    Q_OBJECT
public:
    explicit TfrmParcelamentoR(QWidget *parent, const janelas::MeiosJanela &m);
    explicit TfrmParcelamentoR(const NotaAParcelar &nota, QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmParcelamentoR() override;

    QLineEdit *edt_Loja, *edt_CnpjFab, *edt_RazaoFab, *edt_Nota, *edt_Serie, *edt_TotalNota, *edt_Parcelas,
        *edt_Emissao, *edt_Recebimento, *edt_Parcela, *edt_Vencimento, *edt_Valor, *edt_Digitado, *edt_DescBoleto;
    QComboBox *cmb_Pg;
    ::StringGrid *StringGrid;
    QPushButton *Btn_Inclui, *ColorButton1, *Btn_Grava, *ColorButton2;
    int pParcela = 1;

    void FormShow() override;
    void edt_ParcelasKeyPress(QObject *Sender, QChar &Key);
    void edt_VencimentoKeyPress(QObject *Sender, QChar &Key);
    void Btn_IncluiClick();
    void ColorButton1Click();
    void Btn_GravaClick();
    void ColorButton2Click();
    void TestaFechamento();
    void FormClose() override;

private:
    void setupUi();
    void limpaParcelas();
    // The due-date text as Enter leaves it ("dd/mm/yyyy"), or empty when it is no date.
    static QString normalizaData(const QString &texto);
};
