/*
 * Reads products and services through one query object that both methods share, so each closes it
 * before returning. Results are taken from the fields by position, which ties the code to the
 * column order of the SELECTs.
 */
#include "sped/geracao/itens/dados/ItensSpedSql.h"

namespace sped::geracao
{
namespace
{
// The inner join means that a product without a prodext row for the store comes back as not found.
const QString SqlProduto = QStringLiteral(
    "SELECT p.descricao, p.cfop, p.ncm, p.unidade, p.perfil_fiscal, e.custunit FROM produtos p "
    "JOIN prodext e ON e.id_prod = p.id_produto AND e.id_loja = :loja WHERE p.id_produto = :id");
const QString SqlServicos =
    QStringLiteral("SELECT id_servico, desc_serv FROM servicos_tab421 ORDER BY id_servico");
} // namespace

std::optional<ProdutoConta> ItensSpedSql::produto(qint64 id, int loja)
{
    m_q.setSql(SqlProduto);
    m_q.ParamByName(QStringLiteral("loja")).setAsInteger(loja);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    m_q.Open();
    if (m_q.Eof())
    {
        m_q.Close();
        return std::nullopt;
    }
    const auto f = [this](int c) { return m_q.Fields(c).AsString(); };
    ProdutoConta out{f(0), f(1), f(2), f(3), int(m_q.Fields(4).AsInteger()), m_q.Fields(5).AsCurrency()};
    m_q.Close();
    return out;
}

QStringList ItensSpedSql::servicos()
{
    QStringList out;
    m_q.Open(SqlServicos);
    for (; !m_q.Eof(); m_q.Next())
        out << m_q.Fields(0).AsString() + u'-' + m_q.Fields(1).AsString();
    m_q.Close();
    return out;
}
} // namespace sped::geracao
