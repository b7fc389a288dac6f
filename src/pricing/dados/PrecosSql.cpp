#include "pricing/dados/PrecosSql.h"

#include "platform/db/SqlParams.h"
#include "platform/sys/BrFormat.h"

namespace precos
{
namespace
{
const QString SqlMarkupCategoria = QStringLiteral(
    "SELECT id_produto, a.descricao, categoria, a.markup FROM produtos a WHERE a.categoria = :valor "
    "ORDER BY a.descricao");
const QString SqlMarkupDescricao = QStringLiteral(
    "SELECT id_produto, a.descricao, categoria, a.markup FROM produtos a WHERE a.descricao LIKE :valor ESCAPE '\\' "
    "ORDER BY a.descricao");
// The date column of the period comes from this fixed pair.
const QString SqlItensNotas = QStringLiteral(
    "SELECT a.cnpj, a.nota, a.serie, a.recebimento, a.dtdg, a.loja, a.cuf, a.crt, b.id_prod, b.custunit, b.cfop, "
    "b.cst, b.qtd_entrada, b.vbc, b.redbc, b.picms, b.fecpicms, b.vicms, b.vprod, c.descricao, c.cfop, "
    "c.cst_piscofins, e.icms, e.cst, e.redbc, e.fecp, e.cred_icms, d.venda, d.custunit, f.razaosocial, b.custimpo "
    "FROM nota a LEFT JOIN nota_items b ON a.id_nf = substr(b.id_nfi, 1, 26) "
    "LEFT JOIN produtos c ON b.id_prod = c.id_produto "
    "LEFT JOIN prodext d ON (c.id_produto = d.id_prod AND d.id_loja = nullif(btrim(a.loja), '')::integer) "
    "LEFT JOIN perfil_fiscal e ON c.perfil_fiscal = e.id_perfil_fiscal "
    "LEFT JOIN fornecclientes f ON a.cnpj = f.id_cnpj "
    "WHERE a.%1 BETWEEN :inicio AND :fim AND (:loja = '' OR a.loja = :loja) AND upper(a.tipo_nf) = 'E' "
    "ORDER BY a.dtdg, a.id_nf, b.sequencia");
const QString SqlProduto = QStringLiteral(
    "SELECT id_produto, p.descricao AS descp, e.ean, p.markup AS percent, p.venda_padrao, familia, grupo_familia, "
    "categoria, c.descricao AS descc, c.markup, c.custoper FROM produtos p "
    "LEFT JOIN categorias c ON p.categoria = c.id_categoria LEFT JOIN ean e ON id_produto = e.id_prod "
    "WHERE id_produto = :id ORDER BY e.ean DESC LIMIT 1");
const QString SqlLojasProduto = QStringLiteral(
    "SELECT d.cgcu, d.notau, d.serieu, a.recebimento, a.dtdg, d.id_loja, a.cuf, a.crt, c.id_produto, b.custunit, "
    "b.cfop, b.cst, b.qtd_entrada, b.vbc, b.redbc, b.picms, b.fecpicms, b.vicms, b.vprod, c.descricao, c.cfop, "
    "c.cst_piscofins, e.icms, e.cst, e.redbc, e.fecp, e.cred_icms, d.venda, d.custunit, d.custimpo, j.custoper "
    "FROM prodext d LEFT JOIN produtos c ON c.id_produto = d.id_prod "
    "LEFT OUTER JOIN perfil_fiscal e ON c.perfil_fiscal = e.id_perfil_fiscal "
    "LEFT JOIN nota_items b ON d.cgcu || d.notau || d.serieu = b.cnpj || b.nota || b.serie AND d.id_prod = b.id_prod "
    "LEFT JOIN nota a ON d.cgcu || d.notau || d.serieu = a.cnpj || a.nota || a.serie "
    "LEFT JOIN categorias j ON c.categoria = j.id_categoria "
    "WHERE d.id_prod = :id ORDER BY d.id_loja");
const QString SqlFamilia = QStringLiteral(
    "SELECT a.id_produto, a.descricao, a.familia, a.grupo_familia, b.id_loja, b.venda FROM produtos a "
    "LEFT JOIN prodext b ON a.id_produto = b.id_prod WHERE a.familia = familia_normal(:familia) ORDER BY id_produto, b.id_loja");
const QString SqlOferta = QStringLiteral(
    "SELECT o.desc_grup, venda_promo FROM itensoferta i LEFT JOIN grupoofertas o ON i.id_grupooferta_fk = o.id_oferta "
    "WHERE :hoje >= i.data_ini AND :hoje <= i.data_fim AND id_produto = :id LIMIT 1");
const QString SqlPagueLeve = QStringLiteral(
    "SELECT id_prod FROM pagueleveitens WHERE :hoje >= inicio AND :hoje <= fim AND id_prod = :id LIMIT 1");
const QString SqlVendas =
    QStringLiteral("SELECT id_prodext, venda FROM prodext WHERE id_prod = ANY (string_to_array(:ids, ',')::bigint[])");
const QString SqlSelMarkup = QStringLiteral("SELECT sel_markup_001(:tripa) retorno");
} // namespace

PrecosSql::PrecosSql(db::DbConnection &conexao) : m_q(&conexao) {}

QList<QStringList> PrecosSql::produtosMarkup(const QString &sql, const QString &valor)
{
    m_q.setSql(sql);
    m_q.ParamByName(QStringLiteral("valor")).setAsString(valor);
    m_q.Open();
    QList<QStringList> linhas;
    for (; !m_q.Eof(); m_q.Next())
        linhas << QStringList{m_q.Fields(0).AsString(), m_q.Fields(1).AsString(), m_q.Fields(2).AsString(),
                              br::formatMoney(m_q.Fields(3).AsCurrency()), QString()};
    m_q.Close();
    return linhas;
}

QList<QStringList> PrecosSql::produtosDaCategoria(const QString &categoria)
{
    return produtosMarkup(SqlMarkupCategoria, categoria);
}

QList<QStringList> PrecosSql::produtosComDescricao(const QString &texto)
{
    return produtosMarkup(SqlMarkupDescricao, db::likeContaining(texto));
}

QList<QStringList> PrecosSql::linhas()
{
    m_q.Open();
    QList<QStringList> out;
    for (; !m_q.Eof(); m_q.Next())
    {
        QStringList l;
        for (int c = 0; c < m_q.FieldCount(); ++c)
            l << m_q.Fields(c).AsString();
        out << l;
    }
    m_q.Close();
    return out;
}

QList<QStringList> PrecosSql::itensNotas(bool porRecebimento, const QString &inicio, const QString &fim,
                                         const QString &loja)
{
    m_q.setSql(SqlItensNotas.arg(porRecebimento ? QStringLiteral("recebimento") : QStringLiteral("dtdg")));
    m_q.ParamByName(QStringLiteral("inicio")).setAsString(inicio);
    m_q.ParamByName(QStringLiteral("fim")).setAsString(fim);
    m_q.ParamByName(QStringLiteral("loja")).setAsString(loja);
    return linhas();
}

QStringList PrecosSql::produto(qint64 id)
{
    m_q.setSql(SqlProduto);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    const QList<QStringList> l = linhas();
    return l.isEmpty() ? QStringList() : l.first();
}

QList<QStringList> PrecosSql::lojasDoProduto(qint64 id)
{
    m_q.setSql(SqlLojasProduto);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    return linhas();
}

QList<QStringList> PrecosSql::familia(const QString &codigo)
{
    m_q.setSql(SqlFamilia);
    m_q.ParamByName(QStringLiteral("familia")).setAsString(codigo);
    return linhas();
}

QStringList PrecosSql::oferta(qint64 id, const QString &hoje)
{
    m_q.setSql(SqlOferta);
    m_q.ParamByName(QStringLiteral("hoje")).setAsString(hoje);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    const QList<QStringList> l = linhas();
    return l.isEmpty() ? QStringList() : l.first();
}

bool PrecosSql::pagueLeve(qint64 id, const QString &hoje)
{
    m_q.setSql(SqlPagueLeve);
    m_q.ParamByName(QStringLiteral("hoje")).setAsString(hoje);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    return !linhas().isEmpty();
}

QMap<QString, Money> PrecosSql::vendas(const QList<qint64> &ids)
{
    QStringList t;
    for (qint64 id : ids)
        t << QString::number(id);
    m_q.setSql(SqlVendas);
    m_q.ParamByName(QStringLiteral("ids")).setAsString(t.join(u','));
    m_q.Open();
    QMap<QString, Money> out;
    for (; !m_q.Eof(); m_q.Next())
        out.insert(m_q.Fields(0).AsString(), m_q.Fields(1).AsCurrency());
    m_q.Close();
    return out;
}

QString PrecosSql::gravaMarkup(const QString &tripa)
{
    m_q.setSql(SqlSelMarkup);
    m_q.ParamByName(QStringLiteral("tripa")).setAsString(tripa);
    m_q.Open();
    const QString retorno = m_q.FieldByName(QStringLiteral("retorno")).AsString();
    m_q.Close();
    return retorno;
}
} // namespace precos
