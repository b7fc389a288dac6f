#pragma once

#include "platform/db/DbQuery.h"

#include <QStringList>

class QTreeWidget;

// The expense and revenue charts' statements (tables despesas and receitas), as their pickers read them.
namespace despesas
{
enum class PlanoContas
{
    Despesas,
    Receitas
};

class PlanoContasSql
{
public:
    PlanoContasSql(db::DbConnection &conexao, PlanoContas plano) : m_conexao(conexao), m_plano(plano) {}

    // The chart into the tree (code and description in code order); the rows read.
    int carregaArvore(QTreeWidget *arvore);
    // The four accounts of a code (provision debit and credit, settlement debit and credit); empty when the code is
    // not in the chart.
    QStringList contas(const QString &codigo);

private:
    db::DbConnection &m_conexao;
    PlanoContas m_plano;
};
} // namespace despesas
