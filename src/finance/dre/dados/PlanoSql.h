#pragma once

#include "platform/db/DbQuery.h"

#include <QString>
#include <QStringList>
#include <optional>

class QTreeWidget;

// The statements of the expense and revenue charts: one table with a key, a description and four accounts
// (prov_debito, prov_credito, efet_debito, efet_credito). Every value is bound; the table and its two columns are
// the chart's own.
namespace finance::dre
{
struct Categoria
{
    QString descricao;
    QStringList contas; // the four accounts in column order
};

class PlanoSql
{
public:
    PlanoSql(db::DbConnection &conexao, const QString &tabela, const QString &colId, const QString &colDesc)
        : m_q(&conexao), m_tabela(tabela.toLower()), m_colId(colId), m_colDesc(colDesc)
    {
    }

    // The chart into `arvore` (categorias::carregaArvore); the rows read.
    int carregaArvore(QTreeWidget *arvore);
    QString sqlRegistro() const; // the whole row by `:id`, as the change log reads it

    std::optional<Categoria> categoria(const QString &codigo);
    std::optional<QString> descricao(const QString &codigo);
    // Throws the unique violation when another workstation saved the code meanwhile.
    void insere(const QString &codigo, const Categoria &c);
    bool altera(const QString &codigo, const Categoria &c); // false: no row had the code
    bool exclui(const QString &codigo);                     // false: no row had the code

private:
    void ligaContas(const Categoria &c);
    db::DbQuery m_q;
    QString m_tabela, m_colId, m_colDesc;
};

// The two charts as the DRE lines name them.
PlanoSql despesas(db::DbConnection &conexao);
PlanoSql receitas(db::DbConnection &conexao);
} // namespace finance::dre
