/*
 * Picks one of three closing statements, narrows it to a store when one is given, binds the dates
 * and opens it on the caller's query. temMovimento opens the same statement through abre on a
 * query of its own, so its answer follows any change made to the statements.
 */
#include "pos/relatorios/dados/FechamentoSql.h"

#include "platform/db/DbQuery.h"

namespace pos::relatorios::fechamento
{
namespace
{
// The left join keeps a closing that has no tender line: it still gives one row.
const QString SqlAnalitico = QStringLiteral(
    "SELECT id_opfecha, nome_ope, data_fecha, valor, id_lj, hora_fecha, usu_fecha, data_mov, valordinheiro, dif, "
    "desc_cartao, vl_fin, pdv FROM ope_fecha LEFT JOIN ope_fecha_filho ON (id_opfecha = id_opfecha_fk) "
    "WHERE data_mov >= :d1 AND data_mov <= :d2%1 ORDER BY id_lj, data_mov, id_opfecha");
const QString SqlSintetico = QStringLiteral(
    "SELECT c1.nome_ope, sum(vl_fin) AS totpdv, pdv, valor, id_lj, data_mov, valordinheiro, dif, data_fecha, "
    "usu_fecha FROM ope_fecha_filho LEFT JOIN ope_fecha c1 ON (c1.id_opfecha = id_opfecha_fk) "
    "WHERE data_mov >= :d1 AND data_mov <= :d2%1 GROUP BY c1.id_lj, c1.id_opfecha, pdv "
    "ORDER BY c1.id_lj, c1.id_opfecha, pdv");
const QString SqlModalidade =
    QStringLiteral("SELECT desc_cartao, sum(vl_fin) AS valor FROM ope_fecha LEFT JOIN ope_fecha_filho ON "
                   "(id_opfecha = id_opfecha_fk) WHERE data_mov >= :d1 AND data_mov <= :d2%1 GROUP BY desc_cartao "
                   "ORDER BY desc_cartao");
const QString ComLoja = QStringLiteral(" AND id_lj = :loja");

QString comando(Relatorio r)
{
    switch (r)
    {
    case Relatorio::Analitico:
        return SqlAnalitico;
    case Relatorio::Sintetico:
        return SqlSintetico;
    case Relatorio::Modalidade:
        break;
    }
    return SqlModalidade;
}
} // namespace

void abre(db::DbQuery &q, Relatorio r, const QString &d1, const QString &d2, const QString &loja)
{
    // The caller may hand in a query that is still open on an earlier report, so it is closed
    // before its text changes.
    q.Close();
    // The text and the bind below test `loja` alike: "03" puts the store condition in place of %1
    // and binds 3, while an empty store removes the condition and with it the :loja parameter.
    q.setSql(comando(r).arg(loja.isEmpty() ? QString() : ComLoja));
    q.ParamByName(QStringLiteral("d1")).setValue(d1);
    q.ParamByName(QStringLiteral("d2")).setValue(d2);
    if (!loja.isEmpty())
        q.ParamByName(QStringLiteral("loja")).setValue(loja.toInt());
    q.Open();
}

bool temMovimento(db::DbConnection &conexao, Relatorio r, const QString &d1, const QString &d2, const QString &loja)
{
    db::DbQuery q(&conexao);
    abre(q, r, d1, d2, loja);
    return !q.Eof();
}
} // namespace pos::relatorios::fechamento
