#pragma once

#include "core/janelas/FormPadrao.h"
#include "pos/relatorios/dados/SobraFaltaSql.h"

#include <optional>

class QLineEdit;
class QPushButton;

// Where a terminal closing's cash over and short are posted: the bank account and the revenue and expense
// categories of row 8 of Par_SobraFalta, read and rewritten (never inserted). Codes are saved only with the names
// the registers give them.
class TfrmSobraFalta : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmSobraFalta(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmSobraFalta() override;

    QLineEdit *edtBanco;
    QLineEdit *edtNomeBanco;
    QLineEdit *edtAgencia;
    QLineEdit *edtNomeAgencia;
    QLineEdit *edtConta;
    QLineEdit *edtDespesa;   // revenue category of an over
    QLineEdit *edtDescDesp;
    QLineEdit *edtDespesa2;  // expense category of a short
    QLineEdit *edtDescDesp2;
    QPushButton *btnEditar;
    QPushButton *btnSalvar;
    QPushButton *btnConsulta;
    QPushButton *btnConsDesp;
    QPushButton *btnConsDesp2;

    void FormShow() override;
    void btnEditarClick();
    // Enter in one of the five editable fields: its check; false when refused (the field emptied).
    bool edtBancoKeyPress(QLineEdit *campo);
    void btnConsultaClick();
    void btnConsDespClick();
    void btnConsDesp2Click();
    void btnSalvarClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // One look-up of a check: the first column of the first row; nullopt when no row; a database failure is told
    // and answers nullopt.
    std::optional<QString> busca(pos::relatorios::sobrafalta::Cadastro c,
                                 const QList<std::pair<QString, QString>> &binds);
    // The fields of the parameters, in the order of sobrafalta::Colunas.
    QList<QLineEdit *> parametros() const;
    void habilita(bool sim);
    void setupUi();
};
