/*
 * Runs the SQL of the offer windows: it looks up products, families, overlapping offers and offer
 * items, and calls the database functions that insert and delete. The reads share one query
 * object, m_q: each sets its statement, binds the parameters, opens it, copies the rows into plain
 * structs and closes it, so a returned list no longer depends on the query. The lookups by barcode
 * and by id differ in their statement alone and meet in produto. The writes use a local
 * DbStoredProc, leave m_q untouched and hand back what db::answerOf reads from it.
 */
#include "pricing/ofertas/dados/OfertasSql.h"

namespace ofertas
{
namespace
{
// The lookup starts from ean, so a product without a barcode is not found. Both endings filter on
// b.id_loja, which drops a product with no prodext row in that store despite the LEFT JOIN.
const QString SqlProduto = QStringLiteral(
    "SELECT a.ean, b.venda, c.descricao, a.id_prod AS idprod, b.custimpo, b.custunit, c.familia, c.grupo_familia "
    "FROM ean a LEFT JOIN prodext b ON a.id_prod = b.id_prod LEFT JOIN produtos c ON a.id_prod = c.id_produto ");
const QString SqlProdutoEan = SqlProduto + QStringLiteral("WHERE a.ean = :codigo AND b.id_loja = :loja LIMIT 1");
// A product with several barcodes gives several rows here; ordering by ean makes LIMIT 1 pick the
// lowest one instead of an arbitrary one.
const QString SqlProdutoId =
    SqlProduto + QStringLiteral("WHERE c.id_produto = :codigo AND b.id_loja = :loja ORDER BY a.ean LIMIT 1");
// DISTINCT ON keeps the first row per product in ORDER BY order, here the one with the lowest
// barcode. PostgreSQL requires id_produto to lead the ORDER BY, so keep it first when changing the
// sort.
const QString SqlFamilia = QStringLiteral(
    "SELECT DISTINCT ON (a.id_produto) a.id_produto, a.descricao, b.venda, b.id_loja, c.ean "
    "FROM produtos a LEFT JOIN prodext b ON a.id_produto = b.id_prod LEFT JOIN ean c ON a.id_produto = c.id_prod "
    "WHERE a.grupo_familia = '1' AND a.familia = familia_normal(:familia) AND b.id_loja = :loja ORDER BY a.id_produto, c.ean");
// Any overlap counts, an enclosing or an inner period too.
const QString SqlAtivas = QStringLiteral(
    "SELECT g.desc_grup, a.data_ini, a.data_fim, a.venda_promo, a.venda_retorno "
    "FROM itensoferta a LEFT JOIN grupoofertas g ON a.id_grupooferta_fk = g.id_oferta "
    "WHERE a.id_produto = :produto AND a.data_ini <= :fim AND a.data_fim >= :inicio "
    "AND (:loja = '00' OR a.loja = '00' OR a.loja = :loja) ORDER BY a.id_itensoferta");
const QString SqlOfertas = QStringLiteral(
    "SELECT id_oferta, desc_grup, data_ini, data_fim, tipo, loja FROM grupoofertas "
    "WHERE loja = '00' OR loja = :loja ORDER BY id_oferta DESC LIMIT :limite");
// Joining ean repeats an item for each barcode of its product. If product 7 has items 30 and 31
// and two barcodes, four rows come out of the join and DISTINCT ON keeps one: item 30 with the
// lower barcode.
const QString SqlItens = QStringLiteral(
    "SELECT DISTINCT ON (a.id_produto) a.id_itensoferta, a.id_produto, a.venda_promo, a.venda_retorno, e.ean, "
    "b.descricao FROM itensoferta a LEFT JOIN ean e ON a.id_produto = e.id_prod "
    "LEFT JOIN produtos b ON a.id_produto = b.id_produto WHERE a.id_grupooferta_fk = :oferta "
    "ORDER BY a.id_produto, a.id_itensoferta, e.ean");

// Binds the six parameters that ins_ofertas_001 and ins_ofertas_002 have in common. Numbers travel
// as text too, so tipo 2 is sent as "2".
void cabecalho(db::DbStoredProc &p, const Cabecalho &c)
{
    p.ParamByName(QStringLiteral("nomegrupop")).setAsString(c.descricao);
    p.ParamByName(QStringLiteral("datainip")).setAsString(c.inicio);
    p.ParamByName(QStringLiteral("datafimp")).setAsString(c.fim);
    p.ParamByName(QStringLiteral("tipop")).setAsString(QString::number(c.tipo));
    p.ParamByName(QStringLiteral("lojap")).setAsString(c.loja);
    p.ParamByName(QStringLiteral("usu_incp")).setAsString(QString::number(c.usuario));
}
} // namespace

// The connection is kept by reference for the stored procedures, so it must outlive this object.
OfertasSql::OfertasSql(db::DbConnection &conexao) : m_q(&conexao), m_conexao(conexao) {}

std::optional<ProdutoOferta> OfertasSql::produto(const QString &sql, const QVariant &valor, int loja)
{
    m_q.setSql(sql);
    m_q.ParamByName(QStringLiteral("codigo")).setValue(valor);
    m_q.ParamByName(QStringLiteral("loja")).setAsInteger(loja);
    m_q.Open();
    // Empty means the code is unknown or has no price row in the store; the query is closed on
    // this path too because m_q is reused by the next call.
    if (m_q.IsEmpty())
    {
        m_q.Close();
        return std::nullopt;
    }
    ProdutoOferta p;
    p.ean = m_q.FieldByName(QStringLiteral("ean")).AsString();
    p.venda = m_q.FieldByName(QStringLiteral("venda")).AsCurrency();
    p.id = m_q.FieldByName(QStringLiteral("idprod")).AsInteger();
    // A barcode can exist without a Produtos row. The result is then still returned, with
    // description and family empty and a grupoFamilia of " ", which differs from "1" and so does
    // not mark a family product.
    if (!m_q.FieldByName(QStringLiteral("descricao")).IsNull())
    {
        p.descricao = m_q.FieldByName(QStringLiteral("descricao")).AsString();
        p.familia = m_q.FieldByName(QStringLiteral("familia")).AsString();
        p.grupoFamilia = m_q.FieldByName(QStringLiteral("grupo_familia")).AsString();
    }
    else
        p.grupoFamilia = QStringLiteral(" ");
    const Money impo = m_q.FieldByName(QStringLiteral("custimpo")).AsCurrency();
    // A custimpo of 4.75 is taken as the cost even if custunit is 4.20; with custimpo at 0 the
    // cost becomes 4.20.
    p.custo = impo > Money() ? impo : m_q.FieldByName(QStringLiteral("custunit")).AsCurrency();
    m_q.Close();
    return p;
}

std::optional<ProdutoOferta> OfertasSql::produtoPorEan(const QString &ean, int loja)
{
    return produto(SqlProdutoEan, ean, loja);
}

std::optional<ProdutoOferta> OfertasSql::produtoPorId(qint64 id, int loja)
{
    return produto(SqlProdutoId, id, loja);
}

// The key is passed through familia_normal inside the database, while the stored familia is
// compared as it is. Members without a price row in the store are left out by the condition on
// id_loja.
QList<MembroFamilia> OfertasSql::familia(const QString &chave, int loja)
{
    m_q.setSql(SqlFamilia);
    m_q.ParamByName(QStringLiteral("familia")).setAsString(chave);
    m_q.ParamByName(QStringLiteral("loja")).setAsInteger(loja);
    m_q.Open();
    QList<MembroFamilia> l;
    for (; !m_q.Eof(); m_q.Next())
    {
        MembroFamilia m;
        m.id = m_q.Fields(0).AsInteger();
        // Kept apart from the text because a null description and an empty one could not be told
        // apart in descricao alone.
        m.temDescricao = !m_q.Fields(1).IsNull();
        m.descricao = m_q.Fields(1).AsString();
        m.venda = m_q.Fields(2).AsCurrency();
        m.loja = m_q.Fields(3).AsString();
        m.ean = m_q.Fields(4).AsString();
        l << m;
    }
    m_q.Close();
    return l;
}

// Both ends of the period count: an offer from 240101 to 240110 meets a new one from 240110 to
// 240120, since 240101 <= 240120 and 240110 >= 240110.
QList<OfertaAtiva> OfertasSql::ativas(qint64 produto, const QString &inicio, const QString &fim, const QString &loja)
{
    m_q.setSql(SqlAtivas);
    m_q.ParamByName(QStringLiteral("produto")).setAsInteger(produto);
    m_q.ParamByName(QStringLiteral("inicio")).setAsString(inicio);
    m_q.ParamByName(QStringLiteral("fim")).setAsString(fim);
    m_q.ParamByName(QStringLiteral("loja")).setAsString(loja);
    m_q.Open();
    QList<OfertaAtiva> l;
    for (; !m_q.Eof(); m_q.Next())
        l << OfertaAtiva{m_q.Fields(0).AsString(), m_q.Fields(1).AsString(), m_q.Fields(2).AsString(),
                         m_q.Fields(3).AsCurrency(), m_q.Fields(4).AsCurrency()};
    m_q.Close();
    return l;
}

QList<ResumoOferta> OfertasSql::ofertas(const QString &loja, int limite)
{
    m_q.setSql(SqlOfertas);
    m_q.ParamByName(QStringLiteral("loja")).setAsString(loja);
    m_q.ParamByName(QStringLiteral("limite")).setAsInteger(limite);
    m_q.Open();
    QList<ResumoOferta> l;
    for (; !m_q.Eof(); m_q.Next())
        l << ResumoOferta{int(m_q.Fields(0).AsInteger()), m_q.Fields(1).AsString(), m_q.Fields(2).AsString(),
                          m_q.Fields(3).AsString(), int(m_q.Fields(4).AsInteger())};
    m_q.Close();
    return l;
}

QList<ItemGrade> OfertasSql::itens(int oferta)
{
    m_q.setSql(SqlItens);
    m_q.ParamByName(QStringLiteral("oferta")).setAsInteger(oferta);
    m_q.Open();
    QList<ItemGrade> l;
    for (; !m_q.Eof(); m_q.Next())
        l << ItemGrade{m_q.Fields(0).AsString(), m_q.Fields(1).AsString(), m_q.Fields(4).AsString(),
                       m_q.Fields(5).AsString(), m_q.Fields(2).AsCurrency(), m_q.Fields(3).AsCurrency()};
    m_q.Close();
    return l;
}

db::FunctionAnswer OfertasSql::inclui(const Cabecalho &c, const QString &listap)
{
    db::DbStoredProc p(&m_conexao);
    p.setStoredProcName(QStringLiteral("ins_ofertas_001"));
    cabecalho(p, c);
    p.ParamByName(QStringLiteral("listap")).setAsString(listap);
    p.ExecProc();
    return db::answerOf(p);
}

// Sends the same header as inclui plus the id of the existing offer that receives the items in
// listap.
db::FunctionAnswer OfertasSql::acrescenta(const Cabecalho &c, int oferta, const QString &listap)
{
    db::DbStoredProc p(&m_conexao);
    p.setStoredProcName(QStringLiteral("ins_ofertas_002"));
    cabecalho(p, c);
    p.ParamByName(QStringLiteral("pid_ofertap")).setAsString(QString::number(oferta));
    p.ParamByName(QStringLiteral("listap")).setAsString(listap);
    p.ExecProc();
    return db::answerOf(p);
}

db::FunctionAnswer OfertasSql::exclui(const QString &item)
{
    db::DbStoredProc p(&m_conexao);
    p.setStoredProcName(QStringLiteral("del_ofertas_001"));
    p.ParamByName(QStringLiteral("id_itensofertap")).setAsString(item);
    p.ExecProc();
    return db::answerOf(p);
}
} // namespace ofertas
