#pragma once

#include "core/FormPadrao.h"
#include <QVariant>

#include <QList>
#include <QPair>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The frame of the two closing reports: business dates (of the movement, not of the closing), all stores or a
// chosen one, and the print of what the operator closings stored. No store right is checked: the reports cover the
// chain.
class TfrmFechamentoBase : public TFormBase
{
    Q_OBJECT
public:
    TfrmFechamentoBase(const QString &titulo, const QString &nome, QWidget *parent);

    QLineEdit *edt_Inicial;
    QLineEdit *edt_Final;
    QLabel *lblFinal;
    QCheckBox *chk1;
    QComboBox *cb_Lojas;
    QPushButton *Btc1;
    QString p_Loja;

    void FormShow();
    void EscolheLoja();
    // Enter in a date edit: "ddmmyy" or "ddmmyyyy" shown as a date, or "Data Inválida" and the edit emptied.
    void edt_InicialKeyPress(QLineEdit *campo);
    virtual void Btc1Click() = 0;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    using Binds = QList<QPair<QString, QVariant>>;
    // The window's own handlers bound (after its controls exist): Enter in the date edits, leaving the first.
    void ligaDatas();
    // The dates and, with a chosen store, the store.
    Binds parametros(const QString &d1, const QString &d2) const;
    // The dates as "yymmdd" and the chosen store; false (told) when they are not right.
    bool periodo(bool final, QString *d1, QString *d2);
    // Whether the statement gives a row on the central module; failures told.
    bool BuscaSql(const QString &sql, const Binds &binds);
    // The report: asked, opened on the report module, shown from its template; the window closes after it
    // (also when the template is missing).
    void imprime(const QString &sql, const Binds &binds, const QString &modelo, const QString &tituloModelo,
                 const QString &cliente);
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

extern TfrmFechamentoOpeSintetico *frmFechamentoOpeSintetico;
extern TfrmFechamentoModalidade *frmFechamentoModalidade;
