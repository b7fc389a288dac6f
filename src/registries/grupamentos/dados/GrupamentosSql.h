#pragma once

#include "platform/db/DbQuery.h"

#include <QList>
#include <QString>

// The special groupings' and product lines' statements and server functions on a query of their own.
namespace grupamentos
{
struct LinhaArvore
{
    QString grupo, nomeGrupo, produto, descricao;
};

struct Item
{
    QString produto, descricao;
};

enum class Tipo
{
    Especial, // GrEspec / GrEspecItens
    Linha     // GrLinhas / GrLinhaItens
};

class GrupamentosSql
{
public:
    GrupamentosSql(db::DbConnection &conexao, Tipo tipo) : m_q(&conexao), m_tipo(tipo) {}

    QList<LinhaArvore> arvore();       // by group, groups without items left out
    QList<Item> itens(qint64 grupo);   // the items of one group
    // The server functions; each answers its text ("Ok..." on success). A list that does not split into whole
    // items raises a DbError.
    QString inclui(const QString &nome, const QString &data, const QString &usuario, const QString &lista);
    QString altera(const QString &codigo, const QString &lista);
    QString exclui(qint64 codigo);

    // The change log's record query of the group's items (by :id).
    static QString sqlItensLog(Tipo tipo);

private:
    QString chama();
    db::DbQuery m_q;
    Tipo m_tipo;
};
} // namespace grupamentos
