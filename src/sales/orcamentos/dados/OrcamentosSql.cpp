/*
 * Stores, loads, searches and deletes quotations, with the customer, product and store look-ups
 * their windows need. The class's methods share the one query m_q: each sets its statement, binds
 * and runs it, and a read copies its rows out and closes before returning, so results do not
 * depend on the query's next use. Writes that must stand or fall together open a DbTransaction and
 * commit last, so a refusal or a failure leaves before the commit. insereItem, excluiItem and
 * recalculaTotal open no transaction and are the steps that incluiItem, retiraItem and gravaTotal
 * wrap.
 */
#include "sales/orcamentos/dados/OrcamentosSql.h"

#include "core/Data_Module1R.h"
#include "platform/db/DbTransaction.h"
#include "registries/comum/Referencias.h"

namespace orcamentos
{
namespace
{
const QString SqlCliente = QStringLiteral("SELECT razaosocial FROM public.fornecclientes WHERE id_cnpj=:cnpj");
// The store is tested in the join and not in the WHERE, so a product without a price row for that
// store is still found, with venda null.
const QString SqlProduto =
    QStringLiteral("SELECT id_produto,descricao,tipo_produto,perfil_fiscal,venda,custunit FROM public.produtos "
                   "LEFT JOIN public.prodext ON (produtos.id_produto=prodext.id_prod AND prodext.id_loja=:loja) "
                   "WHERE id_produto=:id");
// carrega reads these columns by position, so a change in their order must be made there too. The
// left joins keep a quotation without items as one row with null item columns.
const QString SqlCarrega = QStringLiteral(
    "SELECT id_orca,a.id_loja,cnpj_cli,razaosocial,data_orca,vl_total,id_orca_it,id_prod,descricao,venda,qtde "
    "FROM public.orca AS a LEFT JOIN public.orca_itens ON (id_orca=id_orca_fk) "
    "LEFT JOIN public.produtos ON (id_prod=id_produto) LEFT JOIN public.fornecclientes ON (id_cnpj=cnpj_cli) "
    "WHERE id_orca=:id ORDER BY id_orca_it");
// RETURNING makes the insert yield a row, which is why grava opens it instead of executing it.
const QString SqlInsereOrca =
    QStringLiteral("INSERT INTO public.orca(id_loja,cnpj_cli,data_orca,vl_total,dat_limite) "
                   "VALUES (:id_loja,:cnpj_cli,:data_orca,:vl_total,:dat_limite) RETURNING id_orca AS ret_id_orca");
const QString SqlInsereItens = QStringLiteral("INSERT INTO public.orca_itens(id_orca_fk,id_loja,id_prod,venda,qtde) "
                                              "VALUES (:id_orca_fk,:id_loja,:id_prod,:venda,:qtde)");
// The single-item form hands back the new id; grava uses the form without RETURNING because it
// sends all the rows in one array execution.
const QString SqlInsereItem = SqlInsereItens + QStringLiteral(" RETURNING id_orca_it");
const QString SqlExcluiItens = QStringLiteral("DELETE FROM public.orca_itens WHERE id_orca_fk=:id");
const QString SqlExcluiOrca = QStringLiteral("DELETE FROM public.orca WHERE id_orca=:id");
const QString SqlExcluiItem = QStringLiteral("DELETE FROM public.orca_itens WHERE id_orca_it=:id");
// The total from the stored items, each item's total cut to the cent as the window shows it; the quotation's row is
// locked by a statement of its own first, so the sum reads every item another workstation stored before it.
const QString SqlTrava = QStringLiteral("SELECT id_orca FROM public.orca WHERE id_orca=:id FOR UPDATE");
// Rounding to four places comes before the cut: 0.30 times 3.3333 is 0.99999, which rounds to
// 1.0000 and stays 1.00, while cutting at once would give 0.99. The coalesce stores 0 when the
// last item is gone, where sum alone would give null.
const QString SqlTotal = QStringLiteral(
    "UPDATE public.orca SET vl_total=(SELECT coalesce(sum(trunc(round(venda*qtde,4),2)),0) FROM public.orca_itens "
    "WHERE id_orca_fk=:id) WHERE id_orca=:id");
// An empty :ini or :cnpj switches its own condition off, while :fim applies in every search. The
// dates are yymmdd, so comparing them as text follows the calendar within a century.
const QString SqlBusca = QStringLiteral(
    "SELECT id_orca,id_loja,cnpj_cli,razaosocial,data_orca,vl_total FROM public.orca "
    "LEFT JOIN public.fornecclientes ON (cnpj_cli=id_cnpj) "
    "WHERE (:ini='' OR data_orca>=:ini) AND data_orca<=:fim AND (:cnpj='' OR cnpj_cli=:cnpj) ORDER BY id_orca");
const QString SqlLoja = QStringLiteral("SELECT cnpj,razao_soc FROM public.lojas WHERE id_loja=:id");
} // namespace

// The rows start from the items, so a quotation without items gives nothing to print, unlike
// SqlCarrega.
const QString SqlImpressao = QStringLiteral(
    "SELECT cnpj_cli,razaosocial,endereco,numero,complemento,data_orca,vl_total,id_orca_fk,b.id_loja,id_prod,"
    "descricao,venda,qtde FROM public.orca_itens AS b LEFT JOIN public.orca ON (id_orca=id_orca_fk) "
    "LEFT JOIN public.fornecclientes ON (id_cnpj=cnpj_cli) LEFT JOIN public.produtos ON (id_prod=id_produto) "
    "WHERE id_orca=:id ORDER BY id_orca_it");

// The connection is kept by reference and must outlive this object.
OrcamentosSql::OrcamentosSql(db::DbConnection &conexao) : m_conexao(conexao), m_q(&conexao) {}

// Nullopt means the customer is not registered, which a registered one with a blank name is not.
std::optional<QString> OrcamentosSql::cliente(const QString &cnpj14)
{
    m_q.setSql(SqlCliente);
    m_q.ParamByName(QStringLiteral("cnpj")).setAsString(cnpj14);
    m_q.Open();
    std::optional<QString> nome;
    if (!m_q.Eof())
        nome = m_q.Fields(0).AsString();
    m_q.Close();
    return nome;
}

std::optional<ProdutoOrcado> OrcamentosSql::produto(qint64 id, int loja)
{
    m_q.setSql(SqlProduto);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    m_q.ParamByName(QStringLiteral("loja")).setAsInteger(loja);
    m_q.Open();
    std::optional<ProdutoOrcado> p;
    if (!m_q.Eof())
        p = ProdutoOrcado{m_q.FieldByName(QStringLiteral("descricao")).AsString(),
                          m_q.FieldByName(QStringLiteral("venda")).AsString()};
    m_q.Close();
    return p;
}

// An empty list means the quotation does not exist, since an existing one gives at least one row.
// The field numbers follow the select list of SqlCarrega.
QList<LinhaOrcamento> OrcamentosSql::carrega(int idOrca)
{
    m_q.setSql(SqlCarrega);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(idOrca);
    m_q.Open();
    QList<LinhaOrcamento> linhas;
    for (; !m_q.Eof(); m_q.Next())
        linhas << LinhaOrcamento{
            int(m_q.Fields(0).AsInteger()), int(m_q.Fields(1).AsInteger()), m_q.Fields(2).AsString(),
            m_q.Fields(3).AsString(),       m_q.Fields(4).AsString(),       m_q.Fields(5).AsCurrency(),
            m_q.Fields(6).AsString(),       m_q.Fields(7).AsString(),       m_q.Fields(8).AsString(),
            m_q.Fields(9).AsCurrency(),     m_q.Fields(10).AsCurrency()};
    m_q.Close();
    return linhas;
}

// Locks come first, then the header, whose id the item rows need, then the items and the commit. A
// refusal returns id 0 with its reason before anything is inserted.
Gravacao OrcamentosSql::grava(const Cabecalho &c, const QList<Item> &itens, bool *nosItens)
{
    if (nosItens)
        *nosItens = false;
    db::DbTransaction tx(m_conexao);
    // the customer and the products held until the quotation is stored, so neither is deleted under it
    QList<qint64> produtos;
    for (const Item &i : itens)
        produtos << i.idProd;
    if (auto recusa = registros::travaParceiro(m_conexao, c.cnpjCli))
        return {0, *recusa};
    if (auto recusa = registros::travaProdutos(m_conexao, produtos))
        return {0, *recusa};
    m_q.setSql(SqlInsereOrca);
    m_q.ParamByName(QStringLiteral("id_loja")).setAsInteger(c.idLoja);
    m_q.ParamByName(QStringLiteral("cnpj_cli")).setAsString(c.cnpjCli);
    m_q.ParamByName(QStringLiteral("data_orca")).setAsString(c.dataOrca);
    m_q.ParamByName(QStringLiteral("vl_total")).setAsCurrency(c.vlTotal);
    m_q.ParamByName(QStringLiteral("dat_limite")).setAsString(c.datLimite);
    m_q.Open();
    // Read without an Eof test because a successful insert of one row returns exactly that row.
    const int id = int(m_q.Fields(0).AsInteger());
    m_q.Close();
    if (nosItens)
        *nosItens = true;
    // one statement over all the item rows
    m_q.setSql(SqlInsereItens);
    // One slot per item: three items make three slots, numbered 0 to 2, each repeating the
    // header's id and the store beside its own product, price and quantity.
    m_q.setArraySize(int(itens.size()));
    for (int i = 0; i < itens.size(); ++i)
    {
        m_q.ParamByName(QStringLiteral("id_orca_fk")).setValue(i, id);
        m_q.ParamByName(QStringLiteral("id_loja")).setValue(i, c.idLoja);
        m_q.ParamByName(QStringLiteral("id_prod")).setValue(i, itens[i].idProd);
        m_q.ParamByName(QStringLiteral("venda")).setValue(i, QVariant::fromValue(itens[i].venda));
        m_q.ParamByName(QStringLiteral("qtde")).setValue(i, QVariant::fromValue(itens[i].qtde));
    }
    m_q.Execute(int(itens.size()));
    tx.commit();
    return {id, {}};
}

// The items go before the header they point to through id_orca_fk, so none is left without its
// quotation.
bool OrcamentosSql::exclui(int idOrca)
{
    db::DbTransaction tx(m_conexao);
    m_q.setSql(SqlExcluiItens);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(idOrca);
    m_q.ExecSQL();
    m_q.setSql(SqlExcluiOrca);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(idOrca);
    m_q.ExecSQL();
    // Taken after the header's delete, so it counts the quotation and not its items: one without
    // items still gives true.
    const bool havia = m_q.RowsAffected() > 0;
    tx.commit();
    return havia;
}

// The product's lock lasts only as long as the caller's transaction; without one, the product
// could be deleted between the check and the insert.
Gravacao OrcamentosSql::insereItem(int idOrca, int loja, const Item &item)
{
    if (auto recusa = registros::travaProdutos(m_conexao, {item.idProd}))
        return {0, *recusa};
    m_q.setSql(SqlInsereItem);
    m_q.ParamByName(QStringLiteral("id_orca_fk")).setAsInteger(idOrca);
    m_q.ParamByName(QStringLiteral("id_loja")).setAsInteger(loja);
    m_q.ParamByName(QStringLiteral("id_prod")).setAsInteger(item.idProd);
    m_q.ParamByName(QStringLiteral("venda")).setAsCurrency(item.venda);
    m_q.ParamByName(QStringLiteral("qtde")).setAsCurrency(item.qtde);
    m_q.Open();
    const int id = int(m_q.Fields(0).AsInteger());
    m_q.Close();
    return {id, {}};
}

// False means the item was already gone.
bool OrcamentosSql::excluiItem(int idItem)
{
    m_q.setSql(SqlExcluiItem);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(idItem);
    m_q.ExecSQL();
    return m_q.RowsAffected() > 0;
}

// Both statements must run in one transaction, in this order, because the row lock taken by the
// first ends with the transaction. The row the first one selects is not read; only its lock
// matters.
void OrcamentosSql::recalculaTotal(int idOrca)
{
    for (const QString &sql : {SqlTrava, SqlTotal})
    {
        m_q.setSql(sql);
        m_q.ParamByName(QStringLiteral("id")).setAsInteger(idOrca);
        m_q.ExecSQL();
    }
}

Gravacao OrcamentosSql::incluiItem(int idOrca, int loja, const Item &item, bool *noTotal)
{
    if (noTotal)
        *noTotal = false;
    db::DbTransaction tx(m_conexao);
    const Gravacao g = insereItem(idOrca, loja, item);
    // Leaves before the total and the commit, with noTotal still false, so the caller can tell
    // that the item was the cause.
    if (!g.recusa.isEmpty())
        return g;
    if (noTotal)
        *noTotal = true;
    recalculaTotal(idOrca);
    tx.commit();
    return g;
}

// The result of excluiItem is passed over: if another workstation has already removed the item,
// the total is still worked out from the items that remain.
void OrcamentosSql::retiraItem(int idOrca, int idItem, bool *noTotal)
{
    if (noTotal)
        *noTotal = false;
    db::DbTransaction tx(m_conexao);
    excluiItem(idItem);
    if (noTotal)
        *noTotal = true;
    recalculaTotal(idOrca);
    tx.commit();
}

// Needs a transaction of its own even for a single total, so that the lock holds until the update
// is stored.
void OrcamentosSql::gravaTotal(int idOrca)
{
    db::DbTransaction tx(m_conexao);
    recalculaTotal(idOrca);
    tx.commit();
}

// Achado is filled by position, so its members, the select list of SqlBusca and the field numbers
// must keep the same order. No match gives an empty list.
QList<Achado> OrcamentosSql::busca(const QString &ini, const QString &fim, const QString &cnpj)
{
    m_q.setSql(SqlBusca);
    m_q.ParamByName(QStringLiteral("ini")).setAsString(ini);
    m_q.ParamByName(QStringLiteral("fim")).setAsString(fim);
    m_q.ParamByName(QStringLiteral("cnpj")).setAsString(cnpj);
    m_q.Open();
    QList<Achado> achados;
    for (; !m_q.Eof(); m_q.Next())
        achados << Achado{m_q.Fields(0).AsString(), m_q.Fields(1).AsString(), m_q.Fields(2).AsString(),
                          m_q.Fields(3).AsString(), m_q.Fields(4).AsString(), m_q.Fields(5).AsString()};
    m_q.Close();
    return achados;
}

// Runs on the report module's Qry1 and not on m_q, and leaves it open because the report reads its
// rows after the return. Closing first drops whatever an earlier use left open there.
void abreImpressao(TDataModule1R &relatorios, int idOrca)
{
    db::DbQuery &q = relatorios.Qry1;
    q.Close();
    q.setSql(SqlImpressao);
    q.ParamByName(QStringLiteral("id")).setAsInteger(idOrca);
    q.Open();
}

// The pair holds the document first and the name second, in the order of SqlLoja.
std::optional<std::pair<QString, QString>> OrcamentosSql::loja(int idLoja)
{
    m_q.setSql(SqlLoja);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(idLoja);
    m_q.Open();
    std::optional<std::pair<QString, QString>> l;
    if (!m_q.Eof())
        l = std::make_pair(m_q.Fields(0).AsString(), m_q.Fields(1).AsString());
    m_q.Close();
    return l;
}
} // namespace orcamentos
