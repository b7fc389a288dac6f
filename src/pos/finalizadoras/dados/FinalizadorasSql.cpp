/*
 * Runs the statements on table finalizadoras. Listing and insertion go straight through a DbQuery
 * on the caller's connection, while the logged update and the deletion hand their statement to
 * helpers that also write the change log. A logged alteration takes two calls: antesDaAlteracao
 * fills the before-image, and altera later passes it on with the same SqlRegistro, so both
 * readings have the same columns.
 */
#include "pos/finalizadoras/dados/FinalizadorasSql.h"

#include "core/Meios.h"
#include "pos/Comum.h"
#include "platform/db/DbLinhas.h"
#include "platform/db/DbQuery.h"

namespace finalizadoras
{
namespace
{
// Callers read these columns by position, 0 for the id up to 6 for e_complemento, so a change of
// order here must be followed in the windows that index the rows.
const QString SqlLista = QStringLiteral("SELECT id_finalizadora, codigo_final, descricao, tipo, p_troco, e_contra_v, "
                                        "e_complemento FROM finalizadoras");
const QString SqlInclui =
    QStringLiteral("INSERT INTO finalizadoras (codigo_final, descricao, tipo, p_troco, e_contra_v, e_complemento) "
                   "VALUES (:codigo, :descricao, :tipo, :troco, :contravale, :complemento)");
const QString SqlExclui = QStringLiteral("DELETE FROM finalizadoras WHERE id_finalizadora = :id");
const QString SqlAltera = QStringLiteral(
    "UPDATE finalizadoras SET codigo_final = :codigo, descricao = :descricao, tipo = :tipo, p_troco = :troco, "
    "e_contra_v = :contravale, e_complemento = :complemento WHERE id_finalizadora = :id");

// Binds the six parameters that the insert and the update share; the update sets :id itself. A
// parameter renamed in one statement must be renamed in the other.
void valores(db::DbQuery &q, const Finalizadora &f)
{
    q.ParamByName(QStringLiteral("codigo")).setValue(f.codigo);
    q.ParamByName(QStringLiteral("descricao")).setValue(f.descricao);
    q.ParamByName(QStringLiteral("tipo")).setValue(f.tipo);
    q.ParamByName(QStringLiteral("troco")).setValue(f.troco);
    q.ParamByName(QStringLiteral("contravale")).setValue(f.contraVale);
    q.ParamByName(QStringLiteral("complemento")).setValue(f.complemento);
}
QList<QStringList> linhas(db::DbConnection &conn, const QString &sql)
{
    db::DbQuery q(&conn);
    // 7 is the number of columns in SqlLista and has to change with it.
    return db::linhasTexto(q, sql, 7);
}
} // namespace

const QString SqlRegistro = QStringLiteral("SELECT id_finalizadora, codigo_final, descricao, tipo, p_troco, "
                                           "e_contra_v, e_complemento FROM finalizadoras WHERE id_finalizadora = :id");

QList<QStringList> lista(db::DbConnection &conn)
{
    return linhas(conn, SqlLista + QStringLiteral(" ORDER BY id_finalizadora"));
}

QList<QStringList> listaComoGravada(db::DbConnection &conn)
{
    return linhas(conn, SqlLista);
}

void inclui(db::DbConnection &conn, const Finalizadora &f)
{
    db::DbQuery q(&conn);
    q.setSql(SqlInclui);
    valores(q, f);
    q.ExecSQL();
}

bool altera(db::DbConnection &conn, int id, const Finalizadora &f)
{
    db::DbQuery q(&conn);
    q.setSql(SqlAltera);
    valores(q, f);
    q.ParamByName(QStringLiteral("id")).setValue(id);
    q.ExecSQL();
    // No affected row means the id was not there to update.
    return q.RowsAffected() > 0;
}

ResultadoLog antesDaAlteracao(janelas::Alteracoes &alteracoes, int id, AntesAlteracao &antes)
{
    return alteracoes.leAntes(QStringLiteral("Finalizadoras"), SqlRegistro, QString::number(id),
                              {{QStringLiteral("id"), id}}, antes);
}

ResultadoLog altera(db::DbConnection &conn, janelas::Alteracoes &alteracoes, int id, const Finalizadora &f,
                    const AntesAlteracao &antes)
{
    // The lambda calls the overload without a log, and its bool tells the helper whether a row was
    // changed. For id 7 and "Dinheiro" the log text is "Id: 7 Desc: Dinheiro".
    return alteracoes.alteraRegistrando(
        [&] { return altera(conn, id, f); }, antes, SqlRegistro, {{QStringLiteral("id"), id}},
        QStringLiteral("Id: ") + QString::number(id) + QStringLiteral(" Desc: ") + f.descricao);
}
ResultadoLog exclui(janelas::Banco &banco, janelas::Alteracoes &alteracoes, int id, const QString &descricao)
{
    return pos::excluiComLog(banco, alteracoes, SqlExclui, id, QStringLiteral("Finalizadoras"), descricao);
}
} // namespace finalizadoras
