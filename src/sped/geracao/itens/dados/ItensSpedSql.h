#pragma once

#include "platform/db/DbQuery.h"
#include "platform/sys/Money.h"

#include <QString>
#include <QStringList>
#include <optional>

// The reads of the bill window that the hand-typed note's reads do not cover: the product with its unit and the
// store's cost, and the service list. Every value is bound.
namespace sped::geracao
{
struct ProdutoConta
{
    QString descricao, cfop, ncm, unidade;
    int perfilFiscal = 0;
    Money custUnit; // the store's
};

class ItensSpedSql
{
public:
    explicit ItensSpedSql(db::DbConnection &conexao) : m_q(&conexao) {}

    std::optional<ProdutoConta> produto(qint64 id, int loja);
    // "id-description" per service, ordered by id.
    QStringList servicos();

private:
    db::DbQuery m_q;
};
} // namespace sped::geracao
