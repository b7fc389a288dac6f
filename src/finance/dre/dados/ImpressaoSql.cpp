/*
 * Carries one print of the income statement through the work table dre_trab, whose rows are found
 * by a LIKE pattern. The caller checks that the pattern is free, has the server function fill the
 * rows, opens them on the report's query and deletes them afterwards. What passes between these
 * steps lives in the table, so the probe, the listing and the delete need the same pattern.
 */
#include "finance/dre/dados/ImpressaoSql.h"

#include "core/Data_Module1R.h"
#include "platform/db/DbQuery.h"

namespace finance::dre
{
namespace
{
const QString SqlProva = QStringLiteral("SELECT id_trab FROM dre_trab WHERE id_trab LIKE :chave LIMIT 1");
const QString SqlCalcula =
    QStringLiteral("SELECT sel_dre_001(:prefixop, :prefixol, :idljp, :dinip, :dfimp, :iddrep) AS retorno");
// Collation "C" compares by byte value, so the print order does not shift with the database
// locale; id_trab settles ties. Rows with another oper are not listed, but the delete by key still
// takes them.
const QString SqlLinhasTrab = QStringLiteral("SELECT id_trab, chave, desc1, oper, tipo, valor FROM dre_trab "
                                             "WHERE id_trab LIKE :chave AND oper IN ('T', 'S') "
                                             "ORDER BY chave COLLATE \"C\", id_trab");
const QString SqlApaga = QStringLiteral("DELETE FROM dre_trab WHERE id_trab LIKE :chave");
} // namespace

bool chaveLivre(db::DbConnection &conexao, const QString &chave)
{
    db::DbQuery q(&conexao);
    q.setSql(SqlProva);
    q.ParamByName(QStringLiteral("chave")).setAsString(chave);
    q.Open();
    return q.Eof();
}

db::FunctionAnswer calcula(db::DbConnection &conexao, const CalculoDre &c)
{
    db::DbQuery q(&conexao);
    q.setSql(SqlCalcula);
    q.ParamByName(QStringLiteral("prefixop")).setAsString(c.chave);
    q.ParamByName(QStringLiteral("prefixol")).setAsString(c.prefixo);
    q.ParamByName(QStringLiteral("idljp")).setAsInteger(c.loja);
    q.ParamByName(QStringLiteral("dinip")).setAsString(c.inicio);
    q.ParamByName(QStringLiteral("dfimp")).setAsString(c.fim);
    q.ParamByName(QStringLiteral("iddrep")).setAsInteger(c.dre);
    q.Open();
    // No row at all is passed on as a null string, so a missing answer is judged by the same test
    // as a wrong one.
    const QString retorno = q.Eof() ? QString() : q.Fields(0).AsString();
    // a computation that did not end prints nothing: half-computed figures would read as the result
    return db::wholeAnswerOf(retorno, u"OK");
}

void abreLinhas(TDataModule1R &relatorio, const QString &chave)
{
    db::DbQuery &q = relatorio.Qry1;
    // The query belongs to the report module and may still hold an earlier listing, so it is
    // closed before its SQL changes; it is then left open for the report.
    q.Close();
    q.setSql(SqlLinhasTrab);
    q.ParamByName(QStringLiteral("chave")).setAsString(chave);
    q.Open();
}

void apagaTrabalho(db::DbConnection &conexao, const QString &chave)
{
    db::DbQuery q(&conexao);
    q.setSql(SqlApaga);
    q.ParamByName(QStringLiteral("chave")).setAsString(chave);
    q.ExecSQL();
}
} // namespace finance::dre
