#pragma once

#include "core/ResultadoLog.h"
#include "platform/db/DbQuery.h"

#include <QList>
#include <QStringList>

struct AntesAlteracao;
namespace janelas
{
class Alteracoes;
class Banco;
} // namespace janelas

// The return reasons' and destinations' statements on a query of their own.
namespace devolucoes
{
class DevolucoesSql
{
public:
    explicit DevolucoesSql(db::DbConnection &conexao) : m_q(&conexao) {}

    // id, description, credit, debit
    QList<QStringList> motivos();
    bool existeMotivo(qint64 id);
    void incluiMotivo(const QString &descricao, const QString &credito, const QString &debito);
    qint64 alteraMotivo(qint64 id, const QString &descricao, const QString &credito, const QString &debito);
    qint64 excluiMotivo(qint64 id);
    static QString sqlMotivo(); // the whole row by :id, for the change log

    // id, description, expense code, expense description (empty when the code is not in the chart)
    QList<QStringList> destinos();
    void incluiDestino(const QString &descricao, const QString &despesa);
    qint64 alteraDestino(qint64 id, const QString &descricao, const QString &despesa);
    qint64 excluiDestino(qint64 id);
    static QString sqlDestino();

private:
    QList<QStringList> linhas(int colunas);
    qint64 executa();
    db::DbQuery m_q;
};

// Their alterations and deletions with the change log: a record as its alteration starts (`antes...`), then the
// statement and its log rows in one transaction, kept together or not at all (no row touched answers nothing; a
// log row that cannot be written answers the log's failure).
class DevolucoesComLog
{
public:
    DevolucoesComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes) : m_banco(banco), m_alteracoes(alteracoes)
    {
    }

    ResultadoLog antesMotivo(qint64 id, AntesAlteracao &antes);
    ResultadoLog alteraMotivo(const AntesAlteracao &antes, qint64 id, const QString &descricao, const QString &credito,
                              const QString &debito);
    ResultadoLog excluiMotivo(qint64 id, const QString &descricao);

    ResultadoLog antesDestino(qint64 id, AntesAlteracao &antes);
    ResultadoLog alteraDestino(const AntesAlteracao &antes, qint64 id, const QString &descricao,
                               const QString &despesa);
    ResultadoLog excluiDestino(qint64 id, const QString &descricao, const QString &despesa);

private:
    janelas::Banco &m_banco;
    janelas::Alteracoes &m_alteracoes;
};
} // namespace devolucoes
