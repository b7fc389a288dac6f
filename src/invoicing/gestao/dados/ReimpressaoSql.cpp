/*
 * Looks up one issued note by its id and the NF-e folder from the settings, both through the same
 * query object. Values are copied to plain strings before the query is closed, so the results do
 * not depend on it.
 */
#include "invoicing/gestao/dados/ReimpressaoSql.h"

namespace gestao
{
namespace
{
const QString SqlNotaEmitida =
    QStringLiteral("SELECT id_nfe, id_loja, num_nfe, cnpj_loja, cnpj_dest, chave, prot_aut, data_ocor, "
                   "hora_ocor, status, mensagem, serie_nfe FROM nfe_lojas WHERE id_nfe = :id");
const QString SqlPastasNFe = QStringLiteral("SELECT pathsalvar, pathschemas, pathnfe FROM conf_nfe LIMIT 1");
} // namespace

std::optional<NotaEmitida> ReimpressaoSql::nota(const QString &id)
{
    m_q.setSql(SqlNotaEmitida);
    m_q.ParamByName(QStringLiteral("id")).setAsString(id);
    m_q.Open();
    if (m_q.IsEmpty())
        return std::nullopt;
    const auto v = [this](const char *c) { return m_q.FieldByName(QLatin1String(c)).AsString(); };
    // Filled by position: the order must match the fields of NotaEmitida, not that of the SELECT.
    NotaEmitida n{v("data_ocor"), v("cnpj_dest"), v("prot_aut"), v("status"), v("mensagem"), v("chave")};
    m_q.Close();
    return n;
}

std::optional<QString> ReimpressaoSql::pastaNFe()
{
    m_q.Open(SqlPastasNFe);
    if (m_q.IsEmpty())
        return std::nullopt;
    // A settings row with a blank path gives an empty string, which is different from the nullopt
    // of a missing row.
    const QString pasta = m_q.FieldByName(QStringLiteral("pathnfe")).AsString().trimmed();
    m_q.Close();
    return pasta;
}
} // namespace gestao
