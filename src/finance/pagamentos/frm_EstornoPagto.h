#pragma once

#include "core/janelas/FormPadrao.h"
#include "finance/pagamentos/TituloUnico.h"
#include "platform/sys/Relogio.h"

#include <QDateTime>
#include <functional>
#include <memory>

class QLineEdit;
class QToolButton;
class TfrmConsPagtoEfet;

// "Estorna Contas a Pagar": reverses the payment of one paid payable, found with TfrmConsPagtoEfet, through
// ins_estorno_001 under the chosen history code.
class TfrmEstornoPagto : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmEstornoPagto(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmEstornoPagto() override;

    finance::pagamentos::TituloUnico titulo;
    QLineEdit *edtIdParc;
    QToolButton *btcEstorna; // "Estorna Título"

    std::function<QDateTime()> agora = relogio::agora;

    void FormShow() override;
    void btcConsTitulosClick();
    bool Valida();
    void btcEstornaClick();

protected:
    // The same window over other titles (the received receivables): its name, caption and category label.
    TfrmEstornoPagto(QWidget *parent, const janelas::MeiosJanela &m, const QString &nome, const QString &legenda,
                     const QString &categoria, const QString &local);
    // The look-up of the settled titles, the note of a reversal and the server call.
    virtual std::unique_ptr<TfrmConsPagtoEfet> novaConsulta();
    virtual QString textoObs(const QString &id, const QString &pagto, const QString &doc) const;
    virtual db::FunctionAnswer chamaEstorno(const QStringList &args);
    void closeEvent(QCloseEvent *event) override;


private:
    void setupUi(const QString &nome, const QString &legenda, const QString &categoria);
    void liga();
    QString m_local;
};
