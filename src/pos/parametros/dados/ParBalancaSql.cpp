/*
 * Reads and writes one store's device parameters in tab_auxiliar. le takes four packed answers
 * from a stored procedure, while grava looks each row up, picks an update or the insert for it and
 * runs them all inside one transaction. Both work on the connection passed in and keep nothing
 * between calls.
 */
#include "pos/parametros/dados/ParBalancaSql.h"

#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"

namespace parbalanca
{
namespace
{
const QString SqlExiste = QStringLiteral("SELECT tip_reg FROM tab_auxiliar WHERE tip_reg = :tipo AND loja_fk = :loja");
// None of the three updates touches desc_tipo, so a description is written only when its row is
// inserted.
const QString SqlAlteraBalanca =
    QStringLiteral("UPDATE tab_auxiliar SET ntipo = :ntipo, loc_tipo = :loc, loc2_tipo = :loc2, tip_sec = :sec "
                   "WHERE tip_reg = :tipo AND loja_fk = :loja");
const QString SqlAlteraTira =
    QStringLiteral("UPDATE tab_auxiliar SET ntipo = :ntipo, loc_tipo = :loc WHERE tip_reg = :tipo AND loja_fk = :loja");
const QString SqlAlteraPdv = QStringLiteral("UPDATE tab_auxiliar SET ntipo = :ntipo, loc_tipo = :loc, "
                                            "loc2_tipo = :loc2 WHERE tip_reg = :tipo AND loja_fk = :loja");
const QString SqlInclui =
    QStringLiteral("INSERT INTO tab_auxiliar (tip_reg, ntipo, desc_tipo, loc_tipo, loc2_tipo, tip_sec, loja_fk) "
                   "VALUES (:tipo, :ntipo, :desc, :loc, :loc2, :sec, :loja)");

const QString &alteracao(Parametro::Campos campos)
{
    switch (campos)
    {
    case Parametro::Campos::Tira:
        return SqlAlteraTira;
    case Parametro::Campos::Pdv:
        return SqlAlteraPdv;
    case Parametro::Campos::Balanca:
        break;
    }
    return SqlAlteraBalanca;
}
} // namespace

std::array<QString, 4> le(db::DbConnection &conn, int loja)
{
    db::DbStoredProc sp(&conn);
    sp.setStoredProcName(QStringLiteral("sel_parbalanca_001"));
    sp.ParamByName(QStringLiteral("loja")).setValue(loja);
    sp.ExecProc();
    std::array<QString, 4> r;
    // Every asterisk goes, wherever it stands, and the trim comes after, so "* 3 *" ends as "3".
    // The outputs count from 1: r[0] comes from retorno1.
    for (int i = 0; i < 4; ++i)
        r[i] = sp.ParamByName(QStringLiteral("retorno%1").arg(i + 1)).AsString().remove(u'*').trimmed();
    return r;
}

void grava(db::DbConnection &conn, int loja, const QList<Parametro> &parametros)
{
    db::DbTransaction tx(conn);
    db::DbQuery q(&conn);
    for (const Parametro &p : parametros)
    {
        q.setSql(SqlExiste);
        q.ParamByName(QStringLiteral("tipo")).setValue(p.tipo);
        q.ParamByName(QStringLiteral("loja")).setValue(loja);
        q.Open();
        const bool existe = !q.Eof();
        q.Close();
        if (!existe && !p.cria)
            continue;
        q.setSql(existe ? alteracao(p.campos) : SqlInclui);
        // Binds a value only when the chosen statement has that parameter. The Tira update, for
        // instance, has no desc, loc2 or sec, so those three are skipped.
        auto liga = [&q](const char *nome, const QVariant &v)
        {
            if (db::DbParam *par = q.FindParam(QString::fromLatin1(nome)))
                par->setValue(v);
        };
        liga("tipo", p.tipo);
        liga("loja", loja);
        liga("ntipo", p.ntipo);
        liga("desc", p.descricao);
        liga("loc", p.loc);
        liga("loc2", p.loc2);
        liga("sec", p.sec);
        q.ExecSQL();
    }
    // Reached only when no statement threw; rows skipped for lack of `cria` do not hold back the
    // others.
    tx.commit();
}
} // namespace parbalanca
