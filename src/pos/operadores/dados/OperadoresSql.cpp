/*
 * Turns the point-of-sale operators and routines into SQL over usu_pdv and pdv_rotinas, each
 * function opening its own query on the connection the caller lends. Readings come back as plain
 * lists, so a caller can finish with the connection before using them. Passwords pass through here
 * exactly as given: scrambling them is the caller's work, on writing and on comparing alike. The
 * dates stored in dt_alt also come ready from the caller.
 */
#include "pos/operadores/dados/OperadoresSql.h"

#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"
#include "registries/comum/Exclusao.h"

namespace operadores
{
namespace
{
const QString SqlLista =
    QStringLiteral("SELECT id_lj, nome, senha, funcao, id_usu_pdv FROM usu_pdv ORDER BY id_lj, nome");
const QString SqlNome =
    QStringLiteral("SELECT id_usu_pdv, nome, senha, funcao, id_lj FROM usu_pdv WHERE nome = :nome AND id_lj = :loja");
// With id 0 the first half of the OR is true and every holder of the password counts; with id 7
// operator 7 is left out, so that keeping one's own password is no clash.
const QString SqlSenha =
    QStringLiteral("SELECT id_usu_pdv, id_lj FROM usu_pdv WHERE senha = :senha AND (:id = 0 OR id_usu_pdv <> :id)");
// No id_usu_pdv is given, so the table itself has to supply the key.
const QString SqlInclui = QStringLiteral(
    "INSERT INTO usu_pdv (nome, senha, funcao, id_lj, dt_alt) VALUES (:nome, :senha, :funcao, :loja, :hoje)");
const QString SqlAlteraSenha =
    QStringLiteral("UPDATE usu_pdv SET senha = :senha, dt_alt = :hoje WHERE id_usu_pdv = :id");
// rotinas() reads the first three columns by position, so their order here must not change.
const QString SqlRotinas = QStringLiteral("SELECT id_rotina, desc_rotina, funcao, dt_alt FROM pdv_rotinas");
const QString SqlGravaRotina = QStringLiteral(
    "UPDATE pdv_rotinas SET desc_rotina = :descricao, funcao = :funcao, dt_alt = :hoje WHERE id_rotina = :id");
} // namespace

QList<OperadorPdv> lista(db::DbConnection &conn)
{
    db::DbQuery q(&conn);
    q.setSql(SqlLista);
    q.Open();
    QList<OperadorPdv> lidos;
    // The braces fill OperadorPdv by position and four of its fields are texts: reordering the
    // struct or these reads would swap values without a compile error.
    for (; !q.Eof(); q.Next())
        lidos << OperadorPdv{
            q.FieldByName(QStringLiteral("id_lj")).AsInteger(), q.FieldByName(QStringLiteral("nome")).AsString(),
            q.FieldByName(QStringLiteral("senha")).AsString(), q.FieldByName(QStringLiteral("funcao")).AsString(),
            q.FieldByName(QStringLiteral("id_usu_pdv")).AsString()};
    return lidos;
}

bool senhaUsadaNaLoja(db::DbConnection &conn, const QString &nome, int loja, const QString &senha, int id)
{
    db::DbQuery q(&conn);
    q.setSql(SqlNome);
    q.ParamByName(QStringLiteral("nome")).setValue(nome);
    q.ParamByName(QStringLiteral("loja")).setValue(loja);
    q.Open();
    q.Close();
    q.setSql(SqlSenha);
    q.ParamByName(QStringLiteral("senha")).setValue(senha);
    q.ParamByName(QStringLiteral("id")).setValue(id);
    q.Open();
    // The statement looks for the password in all stores; only a holder whose id_lj equals the
    // given store counts.
    for (; !q.Eof(); q.Next())
        if (q.FieldByName(QStringLiteral("id_lj")).AsInteger() == loja)
            return true;
    return false;
}

void inclui(db::DbConnection &conn, const QString &nome, const QString &senha, const QString &funcao, int loja,
            const QString &hoje)
{
    db::DbQuery q(&conn);
    q.setSql(SqlInclui);
    q.ParamByName(QStringLiteral("nome")).setValue(nome);
    q.ParamByName(QStringLiteral("funcao")).setValue(funcao);
    q.ParamByName(QStringLiteral("loja")).setValue(loja);
    q.ParamByName(QStringLiteral("senha")).setValue(senha);
    q.ParamByName(QStringLiteral("hoje")).setValue(hoje);
    q.ExecSQL();
}

void alteraSenha(db::DbConnection &conn, int id, const QString &senha, const QString &hoje)
{
    db::DbQuery q(&conn);
    q.setSql(SqlAlteraSenha);
    q.ParamByName(QStringLiteral("id")).setValue(id);
    q.ParamByName(QStringLiteral("senha")).setValue(senha);
    q.ParamByName(QStringLiteral("hoje")).setValue(hoje);
    q.ExecSQL();
}

db::FunctionAnswer exclui(db::DbConnection &conn, int id)
{
    // The shared deletion takes the key as text and its answer is handed on untouched, so the
    // caller must test it as well as catch exceptions.
    return registros::excluiCadastro(conn, QStringLiteral("usu_pdv"), QString::number(id));
}

QList<QStringList> rotinas(db::DbConnection &conn)
{
    db::DbQuery q(&conn);
    q.Open(SqlRotinas);
    QList<QStringList> linhas;
    for (; !q.Eof(); q.Next())
        linhas << QStringList{q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).AsString()};
    return linhas;
}

void gravaRotinas(db::DbConnection &conn, const QList<Rotina> &rotinas, const QString &hoje)
{
    // One transaction spans the whole loop: an exception in any row skips the commit, so no
    // routine is left changed alone.
    db::DbTransaction tx(conn);
    db::DbQuery q(&conn);
    q.setSql(SqlGravaRotina);
    // The statement is set once and all four parameters are bound again on each turn, so no value
    // carries over from the row before.
    for (const Rotina &r : rotinas)
    {
        q.ParamByName(QStringLiteral("descricao")).setValue(r.descricao);
        q.ParamByName(QStringLiteral("funcao")).setValue(r.funcao);
        q.ParamByName(QStringLiteral("hoje")).setValue(hoje);
        q.ParamByName(QStringLiteral("id")).setValue(r.id);
        q.ExecSQL();
    }
    tx.commit();
}
} // namespace operadores
