#pragma once

#include "core/janelas/FormPadrao.h"
#include "core/janelas/Relatorio.h"
#include "platform/report/Report.h"
#include "platform/sys/Money.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class StringGrid;

namespace finance::relatorios
{
struct ClientesPdv;
struct FechamentoPdv;
} // namespace finance::relatorios

// One store's takings per business day and terminal (MVF001): the operator closings' amounts, cash part and
// over/short against the terminal's coupon count, with the period's totals. Prints once and closes; writes nothing
// and checks no store right. The button ("Gera Relatório") is the base's btnImprime.
class TfrmRelFinan : public janelas::JanelaRelatorio<TFormBase>
{
    Q_OBJECT
public:
    explicit TfrmRelFinan(QWidget *parent, const janelas::MeiosRelatorio &m);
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

    void FormShow() override;
    // Enter in a date field: the typed date normalised, or "Data Inválida" and the field emptied.
    void edt_InicialKeyPress(QObject *Sender, QChar &Key);
    void btnAtualizaClick();

    // One read of the run ("Qt" the coupon counts, "Vl" the closings): false after the lost-connection notice or
    // "Erro de Leitura <operacao> <the database's text>" (the connection dropped).
    bool le(const QString &operacao, const std::function<void()> &leitura);
    void exportaXLS();
    std::optional<QVariant> frxReport1GetValue(const QString &VarName) const;

protected:
    void avisa(const QString &texto) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void montaGrade();
    void linhaClientes(const finance::relatorios::ClientesPdv &c);
    void linhaValores(const finance::relatorios::FechamentoPdv &f);

    QVector<bool> m_temFechamento; // per grid row: its first closing is in
};
