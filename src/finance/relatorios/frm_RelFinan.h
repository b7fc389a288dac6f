#pragma once

#include "core/FormPadrao.h"
#include "core/janelas/RelatorioDigitado.h"
#include "platform/report/Report.h"
#include "platform/sys/Money.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class StringGrid;

namespace db
{
class DbQuery;
}

// One store's takings per business day and terminal (MVF001): the operator closings' amounts, cash part and
// over/short against the terminal's coupon count, with the period's totals. Prints once and closes; writes nothing
// and checks no store right. The button ("Gera Relatório") is the base's btnImprime.
class TfrmRelFinan : public TFormBase, public janelas::BaseRelatorioDigitado
{
    Q_OBJECT
public:
    explicit TfrmRelFinan(QWidget *parent = nullptr);
    ~TfrmRelFinan() override;

    // Grid columns.
    enum Coluna
    {
        ColData,
        ColPdv,
        ColValor,
        ColDinheiro,
        ColSobra,
        ColClientes,
        ColTkt,
        ColChave,
        NColunas
    };

    QLabel *lblAguarde;
    StringGrid *StringGrid1;
    report::Report frxReport1;
    report::UserDataset frxUserDataSet1{QStringLiteral("frxUserDataSet1")};

    // Period totals; customers count only on lines that have a closing.
    Money pVlTotal, pDinheiro, pSobra, pClientes, pTkt;
    QStringList listaRegistros;

    void FormShow();
    // Enter in a date field: the typed date normalised, or "Data Inválida" and the field emptied.
    void edt_InicialKeyPress(QObject *Sender, QChar &Key);
    void btnAtualizaClick();

    using Binds = QList<QPair<QString, QVariant>>;
    // "OK" (read to the end), "VAZIO" (no row), "ERR" (no connection) or "ERR." (the statement failed, said).
    // `lOperacao` "Qt" fills the coupon counts, "Vl" the closings.
    QString BuscaSql(const QString &lSql, const Binds &binds, const QString &lOperacao);
    void exportaXLS();
    std::optional<QVariant> frxReport1GetValue(const QString &VarName) const;

protected:
    void showEvent(QShowEvent *event) override;
    void avisa(const QString &texto) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void montaGrade();
    void linhaClientes(db::DbQuery &q);
    void linhaValores(db::DbQuery &q);

    QVector<bool> m_temFechamento; // per grid row: its first closing is in
    bool m_mostrada = false;
};
