#pragma once

#include "core/janelas/FormPadrao.h"
#include "core/janelas/Relatorio.h"

#include <QList>
#include <QPair>
#include <QVariant>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TSeletorData;
class TfrmConsDesp;

// The bank-statement movements of a period whose category lies in a range of the expense chart, or of the revenue
// chart (two windows, "TfrmRelDesp" and "TfrmRelRece", given their `Plano`), counted and printed ("Imprimir",
// btnImprime). Changes nothing; checks no store right: the report covers the chain.
class TfrmRelDesp : public janelas::JanelaRelatorio<TFormBase>
{
    Q_OBJECT
public:
    // What tells the two windows apart.
    struct Plano
    {
        QString registro; // the name the window is registered and found open under
        QString nome, titulo;
        QString rotuloConsulta; // "Consulta Despesas"
        QString naoCadastrada;  // "Despesa não Cadastrada"
        QString modelo;         // template in Relatorios
        QString localRelatorio; // error-log tag of the report statement
        bool mostraErroBanco;   // a look-up failure also shows the database text
        bool receitas;          // picker of the revenue chart
    };

    static const Plano Despesas;
    static const Plano Receitas;

    TfrmRelDesp(QWidget *parent, const janelas::MeiosRelatorio &m, const Plano &plano);
    ~TfrmRelDesp() override;

    QLineEdit *edtDespesa;
    QLineEdit *edtDesp2;
    QLineEdit *edtDescDesp;
    QLineEdit *edtDesc2;
    QPushButton *btcConsDesp;
    QPushButton *ColorButton1;

    int pRecnos = 0;
    int pEdit = 0;
    QString Data_Inicial, Data_Final;

    void FormShow() override;
    bool ValData();
    void dtpFinalChange();
    // Enter in a range field: the category looked up in the chart.
    void edtDespesaKeyPress(QLineEdit *campo);
    // F2 in a range field.
    void edtDespesaKeyUp(QLineEdit *campo);
    void btcConsDespClick();
    void btcBaixaClick();
    void FormClose();

    // A read of the chart or the statement on the central module: false after "Erro de Conexão c/
    // Servidor/Internet" (and, for revenues, the database's text); the failure logged and the connection dropped.
    bool leCategoria(const std::function<void()> &leitura);

protected:
    void closeEvent(QCloseEvent *event) override;
    void avisa(const QString &texto) override;

private:
    void setupUi();
    Plano m_plano;
};
