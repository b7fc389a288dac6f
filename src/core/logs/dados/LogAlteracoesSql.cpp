/*
 * Reads one period of the change log into lists of text, so the caller gets rows it can keep after
 * the query is gone.
 */
#include "core/logs/dados/LogAlteracoesSql.h"

#include "platform/db/DbQuery.h"

namespace logs
{
namespace
{
// BETWEEN takes in both ends, so the same day as `ini` and `fim` reads that day; as yymmdd text,
// 240131 sorts before 240201 just as the dates do.
const QString SqlLog =
    QStringLiteral("SELECT id_log, dat_alt, hora, tabela, usuario, de_para, campo, operacao, codigo, "
                   "complemento FROM log_alteracoes WHERE dat_alt BETWEEN :ini AND :fim "
                   "ORDER BY dat_alt, hora, id_log LIMIT :limite");
// This order fixes each value's place in a row, and every name must also be in the SELECT above.
const char *const Campos[] = {"id_log",  "dat_alt", "hora",     "tabela", "usuario",
                              "de_para", "campo",   "operacao", "codigo", "complemento"};
} // namespace

QList<QStringList> alteracoesDoPeriodo(db::DbConnection &conexao, const QString &ini, const QString &fim, qint64 limite)
{
    db::DbQuery q(&conexao);
    q.setSql(SqlLog);
    q.ParamByName(QStringLiteral("ini")).setAsString(ini);
    q.ParamByName(QStringLiteral("fim")).setAsString(fim);
    q.ParamByName(QStringLiteral("limite")).setAsInteger(limite);
    q.Open();
    QList<QStringList> linhas;
    for (; !q.Eof(); q.Next())
    {
        QStringList valores;
        for (const char *campo : Campos)
            valores << q.FieldByName(QString::fromLatin1(campo)).AsString();
        linhas.append(valores);
    }
    return linhas;
}
} // namespace logs
