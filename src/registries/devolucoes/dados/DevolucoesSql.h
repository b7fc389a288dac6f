#pragma once

#include "platform/db/DbQuery.h"

#include <QList>
#include <QStringList>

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
} // namespace devolucoes
