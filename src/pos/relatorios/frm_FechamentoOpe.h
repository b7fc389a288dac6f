#pragma once

#include "core/janelas/FormPadrao.h"
#include "core/janelas/Relatorio.h"
#include "pos/relatorios/dados/FechamentoSql.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pos::relatorios::fechamento
{
// The closing report a window prints; each is a window of its own name.
enum class Janela
{
    Operadores, // RFO001, "TfrmFechamentoOpeSintetico": the closings of one business date, analytic or synthetic
    Modalidade, // FEM001, "TfrmFechamentoModalidade": the total per tender description over a period
};
} // namespace pos::relatorios::fechamento

// The closing reports: business dates (of the movement, not of the closing), all stores or a chosen one
// (cmbLojas), and the print ("Imprime Relatório", btnImprime) of what the operator closings stored. No store right
// is checked: the reports cover the chain. RFO001 asks one date and the analytic or synthetic report (opRd_Data);
// FEM001 asks a period.
class TfrmFechamento : public janelas::JanelaRelatorio<TFormBase>
{
    Q_OBJECT
public:
    using Janela = pos::relatorios::fechamento::Janela;
    TfrmFechamento(QWidget *parent, const janelas::MeiosRelatorio &m, Janela janela);
    ~TfrmFechamento() override;

    QCheckBox *chk1;
    QString p_Loja;
    // RFO001's choice; null in FEM001
    QGroupBox *opRd_Data = nullptr;
    QRadioButton *rdAnalitico = nullptr;
    QRadioButton *rdSintetico = nullptr;

    void FormShow() override;
    void EscolheLoja();
    // Enter in a date edit: "ddmmyy" or "ddmmyyyy" shown as a date, or "Data Inválida" and the edit emptied.
    void edt_InicialKeyPress(QLineEdit *campo);
    void Btc1Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void avisa(const QString &texto) override;

private:
    using Relatorio = pos::relatorios::fechamento::Relatorio;
    // The dates as "yymmdd" and the chosen store; false (told) when they are not right.
    bool periodo(bool final, QString *d1, QString *d2);
    // Whether the report has a row on the central module; failures told.
    bool temMovimento(Relatorio r, const QString &d1, const QString &d2);
    // The report: asked, opened on the report module, shown from its template; the window closes after it
    // (also when the template is missing).
    void imprime(Relatorio r, const QString &d1, const QString &d2, const QString &modelo, const QString &tituloModelo,
                 const QString &cliente);

    Janela m_janela;
    QString m_nome; // "FechamentoOpeSintetico" / "FechamentoModalidade": the error-log tags
};
