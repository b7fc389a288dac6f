/*
 * Reads a store's end-of-day log for a period with one parameterised query and copies each row, by
 * column position, into a LogFim.
 */
#include "pos/recepcao/dados/RecepcaoSql.h"

#include "platform/db/DbQuery.h"

namespace recepcao::sql
{
namespace
{
// The left join keeps entries whose user is missing from usuarios, with a null name; both ends of
// the period are included.
const QString SqlLogConsulta = QStringLiteral(
    "SELECT u.nome_usuario, l.id_usu, l.dat_fim, l.hora_fim, l.dat_proc, l.hora_proc, l.vezes FROM logfimdia l "
    "LEFT JOIN usuarios u ON l.id_usu = u.id_usuario "
    "WHERE l.id_loja = :loja AND l.dat_fim >= :inicio AND l.dat_fim <= :fim ORDER BY l.dat_fim DESC");
} // namespace

QList<LogFim> logsFimDia(db::DbConnection &conexao, int loja, const QString &inicio, const QString &fim)
{
    db::DbQuery q(&conexao);
    q.setSql(SqlLogConsulta);
    q.ParamByName(QStringLiteral("loja")).setAsInteger(loja);
    q.ParamByName(QStringLiteral("inicio")).setAsString(inicio);
    q.ParamByName(QStringLiteral("fim")).setAsString(fim);
    q.Open();
    QList<LogFim> logs;
    // Positions follow the select list and skip 1, id_usu; a period without entries gives an empty
    // list.
    for (; !q.Eof(); q.Next())
        logs.append({.usuario = q.Fields(0).IsNull() ? QString() : q.Fields(0).AsString(),
                     .datFim = q.Fields(2).AsString(),
                     .horaFim = q.Fields(3).AsString(),
                     .datProc = q.Fields(4).AsString(),
                     .horaProc = q.Fields(5).AsString(),
                     .vezes = int(q.Fields(6).AsInteger())});
    return logs;
}
} // namespace recepcao::sql
