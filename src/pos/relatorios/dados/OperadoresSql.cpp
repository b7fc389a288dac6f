/*
 * Runs two one-parameter reads through Acesso_Sql and turns its three outcomes into C++ ones: a
 * failure is thrown, no row becomes nullopt, and a found answer is returned packed. nomes unpacks
 * that answer into a list, while temTerminais needs no more than its presence.
 */
#include "pos/relatorios/dados/OperadoresSql.h"

#include "core/Meios.h"
#include "platform/db/DbError.h"

namespace pos::relatorios::operadores
{
namespace
{
const QString SqlOperadores = QStringLiteral("SELECT nome FROM usu_pdv WHERE id_lj = :lj");
const QString SqlPdvs = QStringLiteral("SELECT id_loja, numpdv FROM pdv_loja WHERE id_loja = :loja");

// Acesso_Sql's "|"-packed answer; none when the statement found no row.
std::optional<QString> lista(janelas::Leituras &leituras, const QString &sql, const QString &tag, const QString &nome,
                             int valor)
{
    const ResultadoBanco r = leituras.acessoSql(sql, tag, {{nome, valor}});
    if (!r)
        throw db::DbError(QStringLiteral("XX000"), r.erro);
    if (!r.achou())
        return std::nullopt;
    return r.resposta;
}
} // namespace

std::optional<QStringList> nomes(janelas::Leituras &leituras, int lj)
{
    const auto r = lista(leituras, SqlOperadores, QStringLiteral("Operador"), QStringLiteral("lj"), lj);
    if (!r)
        return std::nullopt;
    // Empty parts are dropped, so "ANA|RUI|" gives two names and a trailing separator adds no
    // blank operator.
    return r->split(u'|', Qt::SkipEmptyParts);
}

bool temTerminais(janelas::Leituras &leituras, int loja)
{
    return lista(leituras, SqlPdvs, QStringLiteral("Pdv"), QStringLiteral("loja"), loja).has_value();
}
} // namespace pos::relatorios::operadores
