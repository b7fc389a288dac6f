#pragma once

#include "core/janelas/FormPadrao.h"
#include "core/janelas/Relatorio.h"
#include "finance/relatorios/dados/RelatoriosSql.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/report/StagingLocal.h"
#include "platform/sys/Money.h"

#include <QHash>
#include <QList>

// One day of the period; each report fills the fields it prints.
struct TReg_Fluxo
{
    QString DatReg; // dd/mm/yyyy
    Money Venda, DevCli, VendaLiq, VendaNFe, ComprasData, Mercadorias, OutasDesp, Recebimento, DespPagas, TransfLj;
};

// The chain's money of every day of a period, read from the central database, staged in a local SQLite table and
// printed from it: the cash flow ("TfrmRelFluxo") or the sales against the expenses ("TfrmRelVendasDesp"), two
// windows given their `Plano`. Changes nothing in the central database; checks no store right: the report covers the chain.
// Its date checks, on the whole date the fields show after leaving them, stay its own.
class TfrmRelFluxo : public janelas::JanelaRelatorio<TFormBase>
{
    Q_OBJECT
public:
    // One statement: its rows set one field of the day of their date.
    struct Consulta
    {
        QString tag; // the error log's "Erro Consulta <tag>"
        finance::relatorios::SomaDia soma;
        Money TReg_Fluxo::*campo;
    };
    // What tells the two windows apart.
    struct Plano
    {
        QString registro; // the name the window is registered and found open under
        QString nome, titulo;
        QList<Consulta> consultas;
        QString arquivo, tabela, modelo;
        QList<report::StagingLocal::Coluna> colunas;
        QStringList (*linha)(const TReg_Fluxo &);
    };

    static const Plano Fluxo;
    static const Plano VendasDesp;

    TfrmRelFluxo(QWidget *parent, const janelas::Com<janelas::Leituras, TDataModule1R> &m, const Plano &plano);
    ~TfrmRelFluxo() override;

    QList<TReg_Fluxo> Reg_Fluxo;
    report::Report frxReport11;
    report::TableDataset frxDBDataset1;

    void btcIncluirClick();
    // The day sums of one statement into the day records: false without a connection (nothing said) or after the
    // statement's own message.
    bool somaNoFluxo(const Consulta &consulta, const QString &ini, const QString &fim);
    // The day record of an inverted date; -1 outside the period.
    int AchaData(const QString &cData) const;
    void FormClose();

protected:
    void closeEvent(QCloseEvent *event) override;
    void avisa(const QString &texto) override { Mensagem(texto); }

private:
    void setupUi();
    void imprime();
    void caixa(const QString &texto);
    Plano m_plano;
    QHash<QString, int> m_dias;
    const janelas::Com<janelas::Leituras, TDataModule1R> m_faces; // the day sums' reads
};
