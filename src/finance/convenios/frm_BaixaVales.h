#pragma once

#include "core/janelas/FormPadrao.h"
#include "finance/convenios/Vales.h"
#include "platform/sys/Money.h"

class QLabel;
class QLineEdit;
class QToolButton;
class StringGrid;

// The buyer the voucher statement hands the settlement: name as shown, credit limit, balance and spending, and
// the pending vouchers.
struct CompradorDosVales
{
    QString cpf = {};
    QString nome = {};
    Money limite = {};
    Money saldo = {};
    Money consumo = {};
    QList<vales::Vale> pendentes = {};
};

// What the settlement leaves: the balance as shown, the balance and the spending worked out after it.
struct SaldoDosVales
{
    QString saldoTexto = {};
    Money saldo = {};
    Money consumo = {};
};

// A buyer's pending vouchers: the user marks the ones being paid and settles them in one call.
class TfrmBaixaVales : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmBaixaVales(QWidget *parent, const janelas::MeiosJanela &m);
    explicit TfrmBaixaVales(const CompradorDosVales &comprador, QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmBaixaVales() override;

    enum Coluna
    {
        ColData = 0,
        ColHora = 1,
        ColPdv = 2,
        ColValor = 3,
        ColNfce = 7,
        ColSeleciona = 8,
        ColId = 9
    };

    Money nValTot;

    QLabel *lblFuncionario;
    QLabel *lblDica;
    QLineEdit *edtSaldo;
    QLineEdit *edtTotal;
    QToolButton *Btc2;
    QToolButton *btcMarca;
    QToolButton *btcDesmarca;
    ::StringGrid *StringGrid;

    // One row per pending voucher; the grid grows to hold them all.
    void preenche(const QList<vales::Vale> &lista);
    void StringGridKeyDown(int key);
    void StringGridCellClick(int col, int row);
    void MarcaDesmarca(const QString &modo);
    QString GeraTripa() const;
    void Btc2Click();
    // Read by the statement after the window closes.
    SaldoDosVales saldo() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUi();
    void alterna(int row);
    void mostraTotais();
    CompradorDosVales m_comprador;
    bool m_mostrada = false;
};
