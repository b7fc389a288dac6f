#pragma once

#include "core/janelas/FormPadrao.h"
#include "core/janelas/Estado.h"
#include "platform/sys/Money.h"
#include "platform/sys/Relogio.h"
#include "receipt/parcelamento/NotaParcelada.h"

#include <QDateTime>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class StringGrid;
class TColorButton;

// "Consulta Altera Parcelas a Pagar": the installments of one payable document, whose due dates, values and
// conditions the user changes, adds to or removes while they have no payment; one call of alt_parcelas_001
// replaces the document's installments by the list shown. The caller hands it the note and shows it.
class TfrmParcelasAlt : public TFormBase, public receipt::IParcelasNota
{
    Q_OBJECT
public:
    explicit TfrmParcelasAlt(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmParcelasAlt() override;

    QString pLoja;
    QLineEdit *edtLoja;
    QLineEdit *edt_CnpjFab;
    QLineEdit *edt_RazaoFab;
    QLineEdit *edt_Nota;
    QLineEdit *edt_Serie;
    QLineEdit *edt_TotalNota;

    QLabel *lblAjuda;
    ::StringGrid *StringGrid;
    QLineEdit *edt_Parcela;
    QLineEdit *edt_Vencimento;
    QLineEdit *edt_Valor;
    QComboBox *cbCondicao;
    QLineEdit *edtId;
    QLineEdit *edt_Parcelas;
    QLineEdit *edt_Digitado;
    TColorButton *btnNovo;
    TColorButton *Btn_Inclui;
    TColorButton *Btn_Grava;
    TColorButton *ColorButton2;

    janelas::Estado pOperacao = janelas::Estado::Nenhum;
    int pIndice = -1;
    Money pValorParc;
    QString pTripPar;
    QString pLidas; // the installments as Carrega read them, for the save to find them unchanged

    std::function<QDateTime()> agora = relogio::agora;

    void defineNota(const receipt::NotaParcelada &nota) override;
    void FormShow() override;
    void FormClose();
    void StringGridClick();
    void StringGridKeyPress();
    void StringGridDblClick();
    void btnNovoClick();
    void Btn_IncluiClick();
    void Btn_GravaClick();
    void ColorButton2Click();
    void edt_VencimentoKeyPress(QObject *Sender, QChar &Key);
    bool TestaFechamento();
    void Carrega();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUi();
    void MoveCol();
    void habilitaEntrada(bool on);
    Money somaDigitada() const;
    bool linhaOcupada(int row) const;
};
