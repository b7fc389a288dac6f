/*
 * Builds the statements behind the issued-notes reports: an existence test and an item listing for
 * own notes, and a status listing. The report functions only set the text and bind the values on
 * the caller's query, leaving the opening to the caller. temLinha takes such a function, runs it
 * on a query of its own and tells whether a row came back.
 */
#include "invoicing/gestao/dados/NotasEmitidasSql.h"

namespace gestao
{
namespace
{
const QString SqlExistenciaPropria =
    QStringLiteral("SELECT id_nf, tipo_nf FROM nota a WHERE emissao >= :ini AND emissao <= :fim AND a.tpnf = '1'");
// The parenthesis opened after WHERE is closed in SqlItensPropriaFim, so the filters can be added
// between the two pieces.
const QString SqlItensPropria = QStringLiteral(
    "SELECT a.cnpj, a.nota, a.serie, a.modelo, a.emissao, a.recebimento, a.dtdg, a.hora_dg, a.vltotal, b.id_prod, "
    "b.custunit, b.custimpo, b.cst, c.descricao, b.qtd_entrada, unidades_embalagem(b.qtd_entrada, b.qcom) AS qcom, "
    "b.vprod, b.custant, b.cfop, b.venda2, "
    "b.origem, b.picms, b.redbc, b.ncm, b.dtdg, a.loja, d.nome_usuario, f.fantasia, a.tipo_nf, a.inf_adic "
    "FROM nota a, nota_items b, produtos c, usuarios d, lojas f "
    "WHERE (a.emissao >= :ini AND a.emissao <= :fim AND a.tpnf = '1'");
// An item belongs to the note whose id is the first 26 characters of its own id. The note keeps
// its store as text with leading zeros, so '003' is stripped to '3' to meet id_loja. These are
// inner joins: an item without its product, user or store is not listed.
const QString SqlItensPropriaFim =
    QStringLiteral(" AND a.id_nf = substr(b.id_nfi, 1, 26) AND c.id_produto = b.id_prod "
                   "AND a.id_usu = d.id_usuario AND f.id_loja::text = ltrim(trim(a.loja), '0')) "
                   "ORDER BY a.id_nf, b.sequencia");
// The left join keeps notes whose recipient isn't registered, with a blank name.
const QString SqlStatus =
    QStringLiteral("SELECT mensagem, id_loja, num_nfe, serie_nfe, cnpj_dest, coalesce(razaosocial, '') AS "
                   "razaosocial, chave, prot_aut, data_ocor, hora_ocor, status FROM nfe_lojas "
                   "LEFT JOIN fornecclientes ON cnpj_dest = id_cnpj "
                   "WHERE (data_ocor >= :ini AND data_ocor <= :fim)");

// The type and store conditions of an own-notes statement, as the filter asks for them.
QString comFiltros(const QString &sql, const FiltroEmitidas &f, const QString &colunaLoja)
{
    // An empty filter adds no condition. With both set, the listing gains " AND a.tipo_nf = :tipo
    // AND a.loja = :loja". The column name goes into the text as it is, so pass only fixed names.
    QString out = sql;
    if (!f.tipo.isEmpty())
        out += QStringLiteral(" AND a.tipo_nf = :tipo");
    if (!f.loja.isEmpty())
        out += QStringLiteral(" AND ") + colunaLoja + QStringLiteral(" = :loja");
    return out;
}

// The period, type and store values of either own-notes statement.
void ligaPropria(db::DbQuery &q, const FiltroEmitidas &f)
{
    q.ParamByName(QStringLiteral("ini")).setAsString(f.ini);
    q.ParamByName(QStringLiteral("fim")).setAsString(f.fim);
    // These tests must mirror those of comFiltros, because a parameter exists only when its
    // condition was added.
    if (!f.tipo.isEmpty())
        q.ParamByName(QStringLiteral("tipo")).setAsString(f.tipo);
    if (!f.loja.isEmpty())
        q.ParamByName(QStringLiteral("loja")).setAsString(f.loja);
}
} // namespace

void existenciaEmissaoPropria(db::DbQuery &q, const FiltroEmitidas &f)
{
    // One row is enough to answer whether anything exists.
    q.setSql(comFiltros(SqlExistenciaPropria, f, QStringLiteral("loja")) + QStringLiteral(" LIMIT 1"));
    ligaPropria(q, f);
}

void relatorioEmissaoPropria(db::DbQuery &q, const FiltroEmitidas &f)
{
    q.setSql(comFiltros(SqlItensPropria, f, QStringLiteral("a.loja")) + SqlItensPropriaFim);
    ligaPropria(q, f);
}

void relatorioStatusNFe(db::DbQuery &q, const FiltroEmitidas &f)
{
    q.setSql(SqlStatus + (f.loja.isEmpty() ? QString() : QStringLiteral(" AND id_loja = :loja")) +
             QStringLiteral(" ORDER BY data_ocor, id_nfe"));
    q.ParamByName(QStringLiteral("ini")).setAsString(f.ini);
    q.ParamByName(QStringLiteral("fim")).setAsString(f.fim);
    // Here the store is compared as a number, so "003" is bound as 3, while the own-notes
    // statements compare the text as stored. The type filter isn't used.
    if (!f.loja.isEmpty())
        q.ParamByName(QStringLiteral("loja")).setAsInteger(f.loja.toInt());
}

bool temLinha(db::DbConnection &conexao, const std::function<void(db::DbQuery &)> &liga)
{
    db::DbQuery q(&conexao);
    // The callback must set the SQL and bind every value, since the query is opened right after
    // it.
    liga(q);
    q.Open();
    const bool tem = !q.IsEmpty();
    q.Close();
    return tem;
}
} // namespace gestao
