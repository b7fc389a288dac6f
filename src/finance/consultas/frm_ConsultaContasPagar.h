#pragma once

#include "core/janelas/FormPadrao.h"
#include "finance/consultas/Consultas.h"
#include "platform/sys/Money.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class StringGrid;
class TRadioGroup;

// "Consulta Contas a Pagar": the payable installments of a store (or of all) due in a period, by state, supplier,
// expense category and payment condition, with the totals of value and amount paid; sorted by a header's column
// and printed through one of four templates. It writes nothing.
class TfrmConsultaContasPagar : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmConsultaContasPagar(QWidget *parent, const janelas::MeiosRelatorio &m);
    ~TfrmConsultaContasPagar() override;

    QComboBox *cmbLojas;
    QLineEdit *edtDataIni;
    QLineEdit *edtDataFim;
    TRadioGroup *Rd_Tipo;
    QLineEdit *edt_CnpjFab;
    QLineEdit *edt_RazaoFab;
    QToolButton *btnConsulta;
    QLineEdit *edtDespesa;
    QLineEdit *edtNomeDespesa;
    QToolButton *sbConsDesp;
    QComboBox *cbCondicao;
    TRadioGroup *RdTipRel;
    QToolButton *Btc1;
    QToolButton *btnImprime;
    QToolButton *btnExporta;
    QLabel *lblOrdena;
    ::StringGrid *StringGrid;
    QLineEdit *edtValor;
    QLineEdit *edtPago;

    QString pLoja;
    finance::consultas::Comando pSql;
    int publicCol = 0;
    bool p_eData = false;

    void FormShow() override;
    void cmbLojasChange();
    void edtDataIniKeyPress(QObject *Sender, QChar &Key);
    void edt_CnpjFabKeyPress(QObject *Sender, QChar &Key);
    void btnConsultaClick();
    void sbConsDespClick();
    // The search; false when a check refused it or the statement failed.
    bool Btc1Click();
    void StringGridMouseDown(int coluna);
    void StringGridDblClick();
    void btnImprimeClick();
    void FormClose();

    // The template of the print for the state and order chosen.
    QString modelo() const;
    // Surcharges and discounts of the listed rows that have an amount paid.
    std::pair<Money, Money> acrescimosDescontos() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();

    TDataModule1R &m_relatorio; // the listing prints
    const janelas::MeiosRelatorio m_faces;
};
