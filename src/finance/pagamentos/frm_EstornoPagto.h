#pragma once

#include "core/FormPadrao.h"

#include <QDateTime>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

// "Estorna Contas a Pagar": reverses the payment of one paid payable, found with TfrmConsPagtoEfet, through
// ins_estorno_001 under the chosen history code.
class TfrmEstornoPagto : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmEstornoPagto(QWidget *parent = nullptr);
    ~TfrmEstornoPagto() override;

    QLineEdit *edtLoja;
    QLineEdit *edtCnpj;
    QLineEdit *edtRazao;
    QLineEdit *edtNota;
    QLineEdit *edtSerie;
    QLineEdit *edtParcela;
    QLineEdit *edtIdParc;
    QLineEdit *edtVencimento;
    QLineEdit *edtValor;
    QLineEdit *edtBanco;
    QLineEdit *edtAgencia;
    QLineEdit *edtConta;
    QLineEdit *edtNomeBanco;
    QLineEdit *edtNomeAgencia;
    QLineEdit *edtDoc;
    QComboBox *cmbLanctos;
    QLineEdit *edtDespesa;
    QLineEdit *edtValorPago;
    QLineEdit *edtDataPagto;
    QLineEdit *edtObs;
    QToolButton *btcConsTitulos; // "Consulta Títulos"
    QToolButton *btcEstorna;     // "Estorna Título"

    std::function<QDateTime()> agora = [] { return QDateTime::currentDateTime(); };

    void FormShow();
    void btcConsTitulosClick();
    bool Valida();
    void btcEstornaClick();
    void Limpa();
    void FormClose();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    bool m_mostrada = false;
};

extern TfrmEstornoPagto *frmEstornoPagto;
