#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace db
{
class DbConnection;
class DbQuery;
class DbStoredProc;
} // namespace db

// The product statistics windows' reads and writes: the product's chart answers and its status per store.
namespace estatistica
{
// What sel_grafprod_001 answers: records closed by "*", each "|value|...".
struct RespostasGrafico
{
    QString ano, anoAnterior, quinzeDias, compras;
};

// The periods and cost type the chart asks for (yymmdd texts, cost type "I" or "C").
struct PeriodosGrafico
{
    int loja = 0;
    qint64 produto = 0;
    QString iniAno, fimAno, iniAnoAnterior, fimAnoAnterior, iniDias, fimDias, tipoCusto;
};

// The product's sales by month of the last twelve months and of the year before, its last fifteen days and
// its purchases by month, as the server function answers them.
RespostasGrafico grafico(db::DbStoredProc &sp, const PeriodosGrafico &p);

// One store's row of a product's status.
struct StatusLoja
{
    QString idProd, descricao, idLoja, fantasia, qtest;
    std::optional<int> ativo; // none: null in the database
};

// Opens on `q` the product's rows per store (`loja` 0: every store), by store.
void abreStatus(db::DbQuery &q, qint64 produto, int loja);
// The rows `abreStatus` opened.
QList<StatusLoja> linhasStatus(db::DbQuery &q);

// One store's new status with its change-log texts.
struct MudancaStatus
{
    int loja = 0;
    int ativo = 0;
    QString dePara, complemento;
};

// The stores' new status and their change-log rows, then the product's own status when `produto` is given: all of
// them or none. `lojasGravadas` tells whether the stores and their log rows were written when a step fails.
void gravaStatus(db::DbConnection &conexao, qint64 id, const QList<MudancaStatus> &mudancas, std::optional<int> produto,
                 const QString &hoje, const QString &hora, const QString &usuario, bool &lojasGravadas);

// The mass change by dates: `acao` 0 activates, 1 hides (last purchase on or before the base date), 2 excludes
// (before it, no stock); rows registered today are left alone.
int contaPorDatas(db::DbConnection &conexao, int acao, const QString &base, const QString &hoje);

// The texts of the mass change's change-log row.
struct LogPorDatas
{
    QString hoje, hora, usuario, dePara, complemento;
};

// Sets the action's status on those rows, runs the status function and writes one change-log row: all of it or
// none. `alterado` tells whether the rows were changed when the log fails.
void alteraPorDatas(db::DbConnection &conexao, int acao, const QString &base, const LogPorDatas &log, bool &alterado);
} // namespace estatistica
