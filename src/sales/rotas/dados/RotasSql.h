#pragma once

#include "platform/db/DbQuery.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace rotas
{
// A route as the window writes it: description, area and the twelve band values (lower, upper, percentage x 4).
struct Rota
{
    int id = 0;
    QString descricao;
    QString area;
    QList<Money> faixas;
};

// The routes register (table rotas).
class RotasSql
{
public:
    explicit RotasSql(db::DbConnection &conexao);

    // Every route by description: the fifteen grid columns as the database's text.
    QList<QStringList> lista();
    int inclui(const Rota &r); // the new route's number
    void altera(const Rota &r);
    // The name of the salesman serving the route (empty text when his row is gone); nullopt when none serves it.
    std::optional<QString> vendedorDaRota(int id);
    // Deletes the route unless a salesman serves it; false when one does.
    bool exclui(int id);

private:
    db::DbQuery m_q;
};
} // namespace rotas
