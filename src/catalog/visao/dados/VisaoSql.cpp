#include "catalog/visao/dados/VisaoSql.h"

namespace catalog::visao
{
namespace
{
const QString SqlCbs = QStringLiteral("SELECT id_ibs_cbs, cst_ibs_cbs, class_ibs_cbs, pcbs, pred_cbs, pis "
                                      "FROM ibs_cbs WHERE id_ibs_cbs = :id");
const QString SqlFamilia = QStringLiteral("SELECT id_produto, descricao, grupo_familia, familia FROM produtos "
                                          "WHERE familia = familia_normal(:familia) ORDER BY id_produto");

QString texto(db::DbQuery &q, int i)
{
    return q.Fields(i).IsNull() ? QString() : q.Fields(i).AsString();
}
} // namespace

VisaoSql::VisaoSql(db::DbConnection &conexao) : m_q(&conexao) {}

std::optional<QStringList> VisaoSql::cbs(qint64 id)
{
    m_q.setSql(SqlCbs);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    m_q.Open();
    std::optional<QStringList> out;
    if (!m_q.Eof())
        out = QStringList{texto(m_q, 1), texto(m_q, 2), texto(m_q, 3), texto(m_q, 4), texto(m_q, 5)};
    m_q.Close();
    return out;
}

QList<QStringList> VisaoSql::familia(const QString &chave)
{
    m_q.setSql(SqlFamilia);
    m_q.ParamByName(QStringLiteral("familia")).setAsString(chave);
    m_q.Open();
    QList<QStringList> out;
    for (; !m_q.Eof(); m_q.Next())
        out << QStringList{texto(m_q, 0), texto(m_q, 1), texto(m_q, 2)};
    m_q.Close();
    return out;
}
} // namespace catalog::visao
