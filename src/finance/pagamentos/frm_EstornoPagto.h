#pragma once

#include "core/FormPadrao.h"
#include "platform/db/DbTransaction.h"
#include "platform/sys/Relogio.h"

#include <QDateTime>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TfrmConsPagtoEfet;

// "Estorna Contas a Pagar": reverses the payment of one paid payable, found with TfrmConsPagtoEfet, through
// ins_estorno_001 under the chosen history code.
class TfrmEstornoPagto : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmEstornoPagto(QWidget *parent, const janelas::Meios &m);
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

    std::function<QDateTime()> agora = relogio::agora;

    void FormShow() override;
    void btcConsTitulosClick();
    bool Valida();
    void btcEstornaClick();
    void Limpa();
    void FormClose();

protected:
    // The same window over other titles (the received receivables): its name, caption and category label.
    TfrmEstornoPagto(QWidget *parent, const janelas::Meios &m, const QString &nome, const QString &titulo,
                     const QString &categoria, const QString &local);
    // The look-up of the settled titles, the note of a reversal and the server call.
    virtual std::unique_ptr<TfrmConsPagtoEfet> novaConsulta();
    virtual QString textoObs(const QString &id, const QString &pagto, const QString &doc) const;
    virtual db::FunctionAnswer chamaEstorno(const QStringList &args);
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi(const QString &nome, const QString &titulo, const QString &categoria);
    void liga();
    QString m_local;
};
