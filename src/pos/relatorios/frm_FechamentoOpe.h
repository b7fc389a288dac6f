#pragma once

#include "core/FormPadrao.h"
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

// The frame of the two closing reports: business dates (of the movement, not of the closing), all stores or a
// chosen one (cmbLojas), and the print ("Imprime Relatório", btnImprime) of what the operator closings stored. No
// store right is checked: the reports cover the chain.
class TfrmFechamentoBase : public TFormBase, public janelas::BaseRelatorio
{
    Q_OBJECT
public:
    TfrmFechamentoBase(const QString &titulo, const QString &nome, QWidget *parent);

    QCheckBox *chk1;
    QString p_Loja;

    void FormShow();
    void EscolheLoja();
    // Enter in a date edit: "ddmmyy" or "ddmmyyyy" shown as a date, or "Data Inválida" and the edit emptied.
    void edt_InicialKeyPress(QLineEdit *campo);
    virtual void Btc1Click() = 0;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    using Relatorio = pos::relatorios::fechamento::Relatorio;
    // The window's own handlers bound (after its controls exist): Enter in the date edits, leaving the first.
    void ligaDatas();
    // The dates as "yymmdd" and the chosen store; false (told) when they are not right.
    bool periodo(bool final, QString *d1, QString *d2);
    // Whether the report has a row on the central module; failures told.
    bool temMovimento(Relatorio r, const QString &d1, const QString &d2);
    // The report: asked, opened on the report module, shown from its template; the window closes after it
    // (also when the template is missing).
    void imprime(Relatorio r, const QString &d1, const QString &d2, const QString &modelo, const QString &tituloModelo,
                 const QString &cliente);
    void avisa(const QString &texto) override;
    QGridLayout *m_campos;
    QString m_nome; // "FechamentoOpeSintetico" / "FechamentoModalidade": the error-log tags
};

// RFO001: the closings of one business date, analytic (every tender of every closing) or synthetic (one line per
// closing and terminal).
class TfrmFechamentoOpeSintetico : public TfrmFechamentoBase
{
    Q_OBJECT
public:
    explicit TfrmFechamentoOpeSintetico(QWidget *parent = nullptr);
    ~TfrmFechamentoOpeSintetico() override;

    QGroupBox *opRd_Data;
    QRadioButton *rdAnalitico;
    QRadioButton *rdSintetico;

    void Btc1Click() override;
};

// FEM001: the total per tender description over a period of business dates.
class TfrmFechamentoModalidade : public TfrmFechamentoBase
{
    Q_OBJECT
public:
    explicit TfrmFechamentoModalidade(QWidget *parent = nullptr);
    ~TfrmFechamentoModalidade() override;

    void Btc1Click() override;
};
