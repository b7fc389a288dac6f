/*
 * Declares the window that edits the fiscal integrations. The public fields mirror one record of
 * Reg_Fiscal at a time, and the record list, the combo box and the data object live as long as the
 * window.
 */
#pragma once

#include "core/janelas/FormPadrao.h"
#include "fiscal/dados/RevisaoFiscalSql.h"

#include <QList>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The settings of the outside fiscal-revision integrations and the choice of the one in use.
class TParam_Fiscal : public TFormBase
{
    Q_OBJECT
public:
    explicit TParam_Fiscal(QWidget *parent, const janelas::MeiosJanela &m);
    ~TParam_Fiscal() override;

    QLineEdit *edtIntegracaoAtual = nullptr;
    QComboBox *cb_integracao = nullptr;
    QLineEdit *edtId = nullptr;
    QLineEdit *edtIntegracao = nullptr;
    QLineEdit *edtURL = nullptr;
    QLineEdit *edtIdCliente = nullptr;
    QLineEdit *edtToken = nullptr;
    QLineEdit *edtRetornoZip = nullptr;
    QLineEdit *edtAtualizaVersao = nullptr;
    QPushButton *btnEditar = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnDesfaz = nullptr;

    // In the order of the combo box entries: index 2 there is Reg_Fiscal[2] here. Sorting or
    // filtering one without the other would show the wrong record.
    QList<revisao::TReg_Fiscal> Reg_Fiscal;
    // Zero until a load finds at least one record.
    qint64 public_id_Integracao = 0;

    void FormShow() override;
    void Exibe(int nIndice);
    void habilita();
    void desabilita();
    void btnEditarClick();
    void btnSalvarClick();
    void btnDesfazClick();
    void cb_integracaoChange();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    revisao::RevisaoFiscalSql &sql();

    // Null until sql() is first called.
    std::unique_ptr<revisao::RevisaoFiscalSql> m_dados;
};
