#pragma once

#include "finance/bancos/dados/ExtratoSql.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"
#include "platform/sys/Money.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// Statements of the reconciliation and of the imported-statement enquiry.
namespace conciliacao
{
// One entry of our statement as the reconciliation lists it.
struct LanctoLido
{
    QString idExtrato, doc, datamov, codlan, descLancto, conc, descBco;
    Money valor; // negative for a debit
};

// One stored line of a bank file.
struct LinhaGuardada
{
    QString chave, dtposted, checknum, memo;
    Money vlr;
    int idExtrato = 0;
};

// One entry of our statement with its title, history code and category, as the enquiry's detail shows it.
struct Detalhe
{
    QString cnpj, razao, nota, serie, pc, idloja, doc, codlan, descLancto, desprec, descCategoria, datamov, obs;
    Money valor;
};

class ConciliacaoSql
{
public:
    explicit ConciliacaoSql(db::DbConnection &conexao);

    // The account's entries dated from `de` to `ate` ("yymmdd"), once per link of their history code.
    QList<LanctoLido> movimentos(const QString &banco, const QString &agencia, const QString &conta,
                                 const QString &de, const QString &ate);
    // The stored lines of an account (bank + account) dated from `de` to `ate`, ordered by date.
    QList<LinhaGuardada> guardadas(const QString &bancoConta, const QString &de, const QString &ate);
    // ins_concilia_001's answer: saved on "OK", otherwise its reason.
    db::FunctionAnswer concilia(const QString &banco, const QString &agencia, const QString &conta, int idUsuario,
                                const QString &tripa1, const QString &tripa2);
    // "P" reads the category from the expense chart, "R" from the revenue chart.
    std::optional<Detalhe> detalhe(int idExtrato, const QString &tipo);

private:
    db::DbQuery m_q;
};
} // namespace conciliacao
