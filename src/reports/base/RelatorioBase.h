#pragma once

#include "core/janelas/Relatorio.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"

#include <QDate>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QGridLayout;
class TDataModule1R;

namespace db
{
class DbQuery;
}

// Texts the report windows share.
namespace relatorios
{
// Joins the fields of a listed row, and splits them again.
inline const QString Separador = QStringLiteral(" | ");
inline const QString FaltaModelo = QStringLiteral("ATENÇÃO: Arquivo Relatório Não Encontrado. Avise ao Suporte");
} // namespace relatorios

// The report windows of the sales and stock family: a plain window with a store, a period, a row limit and a print
// button that runs one statement on the report module and fills one template from Relatorios.
class TRelatorioBase : public QWidget, public janelas::BaseRelatorio
{
    Q_OBJECT
public:
    QString Data_Inicial; // dd/mm/yyyy
    QString Data_Final;
    QString pLoja; // two-digit code of the chosen store
    // Row-list members: one text per row, fields joined by " | ".
    QStringList listaRegistros;
    QString registro;

    // The window's own report and user dataset, for members that hand rows through a row list or load their own.
    report::Report frxReport1;
    report::UserDataset frxUserDataSet1{QStringLiteral("frxUserDataSet1")};

    virtual void FormShow();
    void cmbLojasChange();
    // False after "A data inicial não pode ser maior que a data final." (the final date back to today).
    bool dtpFinalChange();
    virtual void btnImprimeClick() = 0;
    void FormClose();

    // The value of "elementN" for the user dataset's current record: the row's N-th field counted from the
    // window's first element; numeric elements as the locale's number with two decimals.
    std::optional<QVariant> frxUserDataSet1GetValue(const QString &VarName) const;

    // Messages: the plain information box.
    void Mensagem(const QString &texto);

    // How the heading names the store.
    enum class FormaLoja
    {
        Escolhida,       // the chosen entry up to its first " | "
        PrimeiraOuTodas, // the chain's first store, or "Todas as lojas" for code 0
        Primeira         // always the chain's first store
    };
    enum class Linhas
    {
        Consulta, // the template reads the report module's query as frxDBDataset1
        Lista     // a row list through frxUserDataSet1
    };
    // The print a window declares: its template, its statement and how the rows and the heading reach the
    // template; `imprime` runs it.
    struct Impressao
    {
        QString modelo;       // template file name
        bool atualiza = true; // copy a missing template from the update folder
        QString faltaModelo;  // missing-template message; empty: the family's
        QString tagErro;      // error-log tag
        QString textoErro;    // what a failure shows; empty: the family's
        FormaLoja loja = FormaLoja::Escolhida;
        Linhas linhas = Linhas::Consulta;
        bool relatorioProprio = false; // load into frxReport1 instead of the module's frxReport11
        bool opcoesAposCarga = false;  // print dialog shown, one copy, set after loading
        bool central = false;          // the statement on the central module's shared query (row lists only)
        // Row list: the row text of the query's current row.
        std::function<QString(const db::DbQuery &)> linha;
        // Statement and parameters on the query used.
        std::function<void(db::DbQuery &)> prepara;
        // Further variables, after the family's.
        std::function<void(report::Report &)> variaveis;
    };

    ~TRelatorioBase() override;

protected:
    explicit TRelatorioBase(QWidget *parent, const QString &titulo);
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void avisa(const QString &texto) override { Mensagem(texto); }
    // The layout; `extra` goes between the period and the row limit.
    void montaJanela(QGridLayout *extra = nullptr);

    // The store choice and the period, as every member checks them before printing.
    bool checaLojaEPeriodo();
    QString lojaAtual(FormaLoja forma) const;
    // Steps from the statement to the preview, with the family's error path.
    void imprime(const Impressao &p);
    // The store fixed on "00-Todas as lojas": the report covers the chain.
    void fixaTodasAsLojas();
    // A row list grouped by its field `campo` (counted from element0): the template's "Line1" shows only on a
    // group's first row, the one whose field is filled.
    void agrupaPor(int campo);
    bool primeiraDoGrupo() const;

    int primeiroElemento = 1;
    QSet<int> elementosNumericos;

private:
    void encerraConsulta(bool central = false);
    // The query's rows as the row list the template reads through frxUserDataSet1.
    void listaDeLinhas(db::DbQuery &q, const Impressao &p, TDataModule1R &dmr);
    // The options and variables of every heading, then the member's own.
    void variaveis(report::Report &rel, const Impressao &p) const;
    // The fields of the row last asked for: a template asks each of a row's elements in turn.
    mutable QString m_linhaCortada;
    mutable QStringList m_camposCortados;
    bool m_mostrada = false;
    std::optional<int> m_campoGrupo;
    TDataModule1R *m_compartilhado = nullptr; // whose shared report reads this window's rows
};
