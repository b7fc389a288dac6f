#pragma once

#include "core/janelas/FormPadrao.h"
#include "core/janelas/Relatorio.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"

#include <QList>
#include <QPair>
#include <QVariant>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// One store's stock movement over a period at cost (MVE001): the end-of-day snapshots of the two dates, the
// goods received and the sales at sale price, unit and average cost, shown, staged in "estoque.db" beside the
// program and printed; then the store's end-of-day log of the period. Checks no store right; writes nothing in the
// central database. The print button ("Imprime Relatório") is the base's btnImprime.
class TfrmMovFinanEstoque : public janelas::JanelaRelatorio<TFormBase>
{
    Q_OBJECT
public:
    explicit TfrmMovFinanEstoque(QWidget *parent, const janelas::MeiosRelatorio &m);
    ~TfrmMovFinanEstoque() override;

    QLineEdit *edtCustoIni;
    QLineEdit *edtEntradas;
    QLineEdit *edtSaldo;
    QLineEdit *edtSaidaCustoMedio;
    QLineEdit *edtSaidaCusto;
    QLineEdit *edtSaidas;
    QLineEdit *edtPositivos;
    QLineEdit *edtNegativos;
    QLabel *lblAguarde;

    QString pLoja;
    report::Report frxReport11;
    report::TableDataset frxDBDataset1;

    void FormShow() override;
    // Enter: the typed date as dd/mm/yyyy, or empty after "Data Inválida".
    void edt_InicialKeyPress(QObject *Sender, QChar &Key);
    void Btc1Click();

    // One read of the figures (`operacao` names it in the error log): false after the lost-connection
    // notice or "Problema na Gravação <the database's text>" (logged, the connection dropped).
    bool le(const QString &operacao, const std::function<void()> &leitura);

protected:
    void avisa(const QString &texto) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    // The figures staged and printed; false when the run stops there.
    bool imprimeMovimento(const QString &dataIni, const QString &dataFim);
    // The store's end-of-day log; true when it was printed.
    bool imprimeFimDia(const QString &ini, const QString &fim, const QString &dataIni, const QString &dataFim);

};
