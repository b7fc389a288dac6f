/*
 * Reads and writes route orders, their items and the stock of store 1 through one shared query
 * object. The reading methods copy their rows out and close the query before returning, because
 * the next call reuses it. Item changes and order deletion run in a transaction that first locks
 * the order under its state condition, while header updates carry the condition in their own
 * WHERE. When a write finds no row, its result tells the caller why: blocked, settled or no such
 * row. The report functions at the end only prepare a query and leave opening it to the caller.
 */
#include "sales/pedidos/dados/PedidosSql.h"

#include "platform/db/DbTransaction.h"
#include "platform/sys/BrFormat.h"
#include "registries/comum/Referencias.h"

namespace pedidos
{
namespace
{
// An order counts as blocked when its data_imp, trimmed, is longer than five characters.
const QString Aberto = QStringLiteral("length(btrim(coalesce(data_imp,'')))<=5");
// A null prestacao_contas counts as 0, so such an order is still unsettled; only the value 1 fails
// the condition.
const QString NaoConferido = QStringLiteral("coalesce(prestacao_contas,0)<>1");

// Returns the 38 orders with the highest ids. The 19 columns are read by position in grade, so
// adding or moving one changes what its callers receive.
const QString SqlGrade = QStringLiteral(
    "SELECT id_pedido,p.id_rota,r.descricao,cpf_vendedor,nome_razao,cpf_conferente,nome_conf,data_doc,hora_doc,"
    "data_conf,hora_conf,data_imp,hora_imp,prestacao_contas,valor_vale,tot_vendas,cpf_ajudante,veiculo,"
    "cpf_conf_retorno FROM public.pedidos_vendas p left join public.rotas r on (p.id_rota=r.id_rota) "
    "left join public.vendedor on (cpf_vendedor=cnpj_cpf) order by id_pedido desc limit 38");
// The outer joins give one row per route, salesman and helper, and keep routes that have neither.
// A route with one salesman with two helpers and another with none gives three rows. Sorting by
// description and route id keeps a route's rows together, which carregaListas needs to list it
// once.
const QString SqlRotas = QStringLiteral(
    "SELECT rot.id_rota,rot.descricao,rot.area,vr.cpf_cnpj_vend,v_vend.nome_razao,va.cpf_cnpj_ajudante_pk,"
    "v_ajud.nome_razao FROM public.rotas rot LEFT JOIN public.vendedores_rotas vr ON rot.id_rota=vr.id_rota_pk "
    "LEFT JOIN public.vendedor v_vend ON vr.cpf_cnpj_vend=v_vend.cnpj_cpf LEFT JOIN public.vendedores_ajudantes va "
    "ON vr.cpf_cnpj_vend=va.cpf_cnpj_vend LEFT JOIN public.vendedor v_ajud ON va.cpf_cnpj_ajudante_pk=v_ajud.cnpj_cpf "
    "order by rot.descricao,rot.id_rota,vr.id_vend_rotas,va.id_vend_ajud");
const QString SqlConferentes =
    QStringLiteral("SELECT cnpj_cpf,nome_razao FROM public.vendedor where classificacao=2 order by cnpj_cpf");
// Class 2 is the one SqlConferentes selects; here class 0 comes along, and the class is returned
// so the caller can tell them apart.
const QString SqlPessoas = QStringLiteral(
    "SELECT cnpj_cpf,nome_razao,classificacao FROM public.vendedor where classificacao in (0,2) order by cnpj_cpf");
const QString SqlVeiculos =
    QStringLiteral("SELECT placa,marca,modelo,cor FROM public.veiculos order by modelo,id_veiculo");
// Price and stock are store 1's: the orders take their goods from it.
const QString SqlProduto = QStringLiteral(
    "SELECT p.descricao,n.nomeproduto,nomemarca,descunidade,venda,qtest,unidade,qtdcaixa,peso_liq,venda_fidel,"
    "espec_produto FROM public.produtos p left join public.nomeprodutos n on "
    "(n.id_nomeproduto::text=btrim(p.id_nomeproduto)) left join public.marcas m on "
    "(m.id_marca::text=btrim(p.id_marca)) left join public.unidades u on (u.id_unidade::text=btrim(p.id_unidade)) "
    "left join public.prodext e on (p.id_produto=e.id_prod and e.id_loja=1) where id_produto=:id_produto");
// The database function creates the order from the header and the ptripa text in one call and
// answers with a single text.
const QString SqlCria = QStringLiteral(
    "SELECT ins_pedvenda_001(:wid_rota,:wid_veiculo,:wdata_doc,:whora_doc,:wcpf_vendedor,:wcpf_conferente,"
    ":wnome_conf,:wcpf_ajudante,:wnome_ajudante,:wtotvenda,:widloja,:wveiculo,:ptripa) as resultado_texto");
const QString SqlItens = QStringLiteral(
    "SELECT id_ped_vendas,v.id_produto,descricao,valor_unit,qtd_retirada,qtd_vendida,p.peso_liq,venda_fidel "
    "FROM public.pedidos_venda_itens v left join public.produtos p on (v.id_produto=p.id_produto) "
    "where id_pedido_fk=:id_pedido order by id_ped_vendas");
// %1 takes one of the state conditions. FOR UPDATE holds the row until the transaction ends, so
// this has to run inside one; an order failing the condition gives no row and is not locked.
const QString SqlTrava = QStringLiteral(
    "SELECT id_pedido FROM public.pedidos_vendas WHERE id_pedido=:id_pedido AND %1 FOR UPDATE");
// The two columns are the opposites of Aberto and NaoConferido. Change them together, or recusa
// will give a reason that does not fit the refused write.
const QString SqlEstado = QStringLiteral(
    "SELECT length(btrim(coalesce(data_imp,'')))>5,coalesce(prestacao_contas,0)=1 FROM public.pedidos_vendas "
    "WHERE id_pedido=:id_pedido");
// A new item starts with nothing sold or returned. The returned key is what later identifies the
// row for deletion.
const QString SqlInsereItem = QStringLiteral(
    "INSERT INTO public.pedidos_venda_itens(id_pedido_fk,id_rota,id_produto,valor_unit,qtd_retirada,qtd_vendida,"
    "qtd_devolvida,val_diferenca) VALUES (:id_pedido_fk,:id_rota,:id_produto,:valor_unit,:qtd_retirada,0,0,0) "
    "returning id_ped_vendas");
// Adds a signed quantity to the current value, with null stock as 0: stock 10 and quantity -3 give
// 7. Being relative, it does not overwrite a movement made by someone else in the meantime.
const QString SqlMoveEstoque = QStringLiteral(
    "UPDATE public.prodext SET qtest=coalesce(qtest,0)+:quantidade WHERE id_loja=1 AND id_prod=:id_prod");
// Both keys are needed, so an item belonging to another order is not deleted. The returned product
// and quantity are what goes back to stock.
const QString SqlExcluiItem = QStringLiteral(
    "DELETE FROM public.pedidos_venda_itens WHERE id_ped_vendas=:id_ped_vendas AND id_pedido_fk=:id_pedido "
    "returning id_produto,qtd_retirada");
// The order's store rows in product order first, as every writer of stock takes them.
const QString SqlTravaEstoque = QStringLiteral(
    "SELECT trava_estoque(1,ARRAY(SELECT DISTINCT id_produto FROM public.pedidos_venda_itens "
    "WHERE id_pedido_fk=:id_pedido))");
// Sums per product first, because an UPDATE with FROM applies just one matching row per target.
// Items of 2 and 3 of the same product therefore give back 5.
const QString SqlDevolveItens = QStringLiteral(
    "UPDATE public.prodext e SET qtest=coalesce(e.qtest,0)+i.qtd FROM (SELECT id_produto,sum(qtd_retirada) qtd "
    "FROM public.pedidos_venda_itens WHERE id_pedido_fk=:id_pedido GROUP BY id_produto) i "
    "WHERE e.id_loja=1 AND e.id_prod=i.id_produto");
const QString SqlExcluiItens =
    QStringLiteral("DELETE FROM public.pedidos_venda_itens WHERE id_pedido_fk=:id_pedido");
const QString SqlExcluiPedido = QStringLiteral("DELETE FROM public.pedidos_vendas WHERE id_pedido=:id_pedido");
// The condition lets an order be blocked once; a second attempt matches no row and the first date
// and time stay.
const QString SqlBloqueia = QStringLiteral(
    "UPDATE public.pedidos_vendas SET data_imp=:data_imp,hora_imp=:hora_imp WHERE id_pedido=:id_pedido AND ") + Aberto;
const QString SqlAltera = QStringLiteral(
    "UPDATE public.pedidos_vendas SET cpf_vendedor=:cpf_vendedor,cpf_conferente=:cpf_conferente,nome_conf=:nome_conf,"
    "tot_vendas=:tot_vendas,cpf_ajudante=:cpf_ajudante,nome_ajudante=:nome_ajudante,veiculo=:veiculo "
    "WHERE id_pedido=:id_pedido AND ") + Aberto;
// Stores the checker in the return columns but takes it from the same parameter names as
// SqlAltera, so one binding function serves both statements.
const QString SqlRetorno = QStringLiteral(
    "UPDATE public.pedidos_vendas SET cpf_vendedor=:cpf_vendedor,cpf_conf_retorno=:cpf_conferente,"
    "nome_conf_ret=:nome_conf,tot_vendas=:tot_vendas,cpf_ajudante=:cpf_ajudante,nome_ajudante=:nome_ajudante,"
    "veiculo=:veiculo WHERE id_pedido=:id_pedido AND ") + NaoConferido;
// Sets the very flag its condition tests, so a repeated close-out matches no row.
const QString SqlEncerra = QStringLiteral(
    "UPDATE public.pedidos_vendas SET prestacao_contas=1,data_conf=:data_conf,hora_conf=:hora_conf,"
    "cpf_conferente=:cpf_conferente,nome_conf=:nome_conf,veiculo=:veiculo WHERE id_pedido=:id_pedido AND ") +
    NaoConferido;

// The fields every manifest and the report share, up to the salesman's name.
const QString SqlRelInicio = QStringLiteral(
    "SELECT id_pedido,p.id_rota,r.descricao,data_doc,hora_doc,prestacao_contas,nome_conf,tot_vendas,");
// The pieces before SqlRelFim end in a comma and SqlRelFim opens with the last column. Optional
// pieces can thus be put in or left out without breaking the column list.
const QString SqlRelMeio = QStringLiteral(
    "nome_ajudante,v.nome_razao,i.id_produto,pr.descricao as desc_prod,i.valor_unit,"
    "CAST(i.qtd_retirada AS DOUBLE PRECISION) as qtd_retirada,veiculo,");
const QString SqlRelRetorno = QStringLiteral(
    "CAST(i.qtd_vendida AS DOUBLE PRECISION) as qtd_ven,CAST(i.qtd_devolvida AS DOUBLE PRECISION) as qtd_dev,");
// The outer joins keep an order without items as one row whose item columns are null.
const QString SqlRelFim = QStringLiteral(
    "venda_fidel FROM public.pedidos_vendas p left join public.vendedor v on (cpf_vendedor=v.cnpj_cpf) "
    "left join public.rotas r on (p.id_rota=r.id_rota) left join public.pedidos_venda_itens i on "
    "(p.id_pedido=i.id_pedido_fk) left join public.produtos pr on (i.id_produto=pr.id_produto) ");
const QString SqlRelConferencia =
    QStringLiteral("cpf_conf_retorno,nome_conf_ret,data_conf,hora_conf,");

// Turns null into empty text, so readers of the result can't tell the two apart; where that
// matters, valor is used instead.
QString texto(const db::DbField &f)
{
    return f.IsNull() ? QString() : f.AsString();
}

// A number shown as a text: decimal comma, no trailing zeros ("1", "1,5").
QString numero(const db::DbField &f)
{
    return f.IsNull() ? QString() : br::formatFloat(QStringLiteral("0.####"), f.AsCurrency());
}

// Keeps null apart from zero: a price of 0 is a value, while a missing price gives nullopt, which
// stops the product from loading.
std::optional<Money> valor(const db::DbField &f)
{
    if (f.IsNull())
        return std::nullopt;
    return f.AsCurrency();
}
} // namespace

// The connection is kept by reference and the query is bound to it, so it must outlive this
// object.
PedidosSql::PedidosSql(db::DbConnection &conexao) : m_conexao(conexao), m_q(&conexao) {}

QList<QStringList> PedidosSql::grade()
{
    m_q.setSql(SqlGrade);
    m_q.Open();
    QList<QStringList> linhas;
    for (; !m_q.Eof(); m_q.Next())
    {
        QStringList l;
        // The bound must equal the number of columns in SqlGrade.
        for (int c = 0; c < 19; ++c)
            l << texto(m_q.Fields(c));
        linhas << l;
    }
    m_q.Close();
    return linhas;
}

QList<RegRota> PedidosSql::rotas()
{
    m_q.setSql(SqlRotas);
    m_q.Open();
    QList<RegRota> r;
    // Columns go by position into the fields of RegRota, in the order of SqlRotas. A route without
    // salesman or helper gets empty texts there.
    for (; !m_q.Eof(); m_q.Next())
        r << RegRota{int(m_q.Fields(0).AsInteger()), texto(m_q.Fields(1)), texto(m_q.Fields(2)),
                     texto(m_q.Fields(3)), texto(m_q.Fields(4)), texto(m_q.Fields(5)), texto(m_q.Fields(6))};
    m_q.Close();
    return r;
}

QList<QPair<QString, QString>> PedidosSql::conferentes()
{
    m_q.setSql(SqlConferentes);
    m_q.Open();
    QList<QPair<QString, QString>> r;
    for (; !m_q.Eof(); m_q.Next())
    {
        // A null in either column empties the whole pair, but the row is kept, and carregaListas
        // shows it as a blank entry.
        if (m_q.Fields(0).IsNull() || m_q.Fields(1).IsNull())
            r << QPair<QString, QString>();
        else
            r << qMakePair(m_q.Fields(0).AsString(), m_q.Fields(1).AsString());
    }
    m_q.Close();
    return r;
}

QList<QStringList> PedidosSql::pessoas()
{
    m_q.setSql(SqlPessoas);
    m_q.Open();
    QList<QStringList> r;
    for (; !m_q.Eof(); m_q.Next())
        r << QStringList{texto(m_q.Fields(0)), texto(m_q.Fields(1)), texto(m_q.Fields(2))};
    m_q.Close();
    return r;
}

// Joins plate, make, model and colour with spaces, for instance "P1 M1 X1 azul". One null among
// the four makes the whole entry empty, yet it keeps its place. The joined text is also what an
// order's vehicle is compared with, so its format must stay stable.
QStringList PedidosSql::veiculos()
{
    m_q.setSql(SqlVeiculos);
    m_q.Open();
    QStringList r;
    for (; !m_q.Eof(); m_q.Next())
    {
        QStringList partes;
        for (int c = 0; c < 4; ++c)
            partes << texto(m_q.Fields(c));
        bool nulo = false;
        for (int c = 0; c < 4; ++c)
            nulo = nulo || m_q.Fields(c).IsNull();
        r << (nulo ? QString() : partes.join(u' '));
    }
    m_q.Close();
    return r;
}

// Gives nullopt when the product does not exist. A product without a row for store 1 still comes
// back, because the store is tested in the join and not in the WHERE; its price and stock are then
// null, which the caller has to check.
std::optional<ProdutoPedido> PedidosSql::produto(qint64 id)
{
    m_q.setSql(SqlProduto);
    m_q.ParamByName(QStringLiteral("id_produto")).setAsInteger(id);
    m_q.Open();
    std::optional<ProdutoPedido> p;
    if (!m_q.Eof())
    {
        ProdutoPedido v;
        v.descricao = texto(m_q.Fields(0));
        v.nomeProduto = texto(m_q.Fields(1));
        v.marca = texto(m_q.Fields(2));
        v.unidadeDesc = texto(m_q.Fields(3));
        v.venda = valor(m_q.Fields(4));
        v.qtest = valor(m_q.Fields(5));
        v.unidade = texto(m_q.Fields(6));
        v.qtdCaixa = valor(m_q.Fields(7));
        v.pesoLiq = numero(m_q.Fields(8));
        v.vendaFidel = numero(m_q.Fields(9));
        v.especProduto = texto(m_q.Fields(10));
        p = v;
    }
    m_q.Close();
    return p;
}

// Sends the parameters as text, the total with exactly two decimals. The vehicle id is fixed at 0
// and its description travels in wveiculo; the store is fixed at 1. No row and a null answer both
// come back as empty text.
QString PedidosSql::cria(const NovoPedido &p)
{
    m_q.setSql(SqlCria);
    const auto par = [this](const char *nome, const QString &v) {
        m_q.ParamByName(QString::fromLatin1(nome)).setAsString(v);
    };
    par("wid_rota", p.idRota);
    par("wid_veiculo", QStringLiteral("0"));
    par("wdata_doc", p.dataDoc);
    par("whora_doc", p.horaDoc);
    par("wcpf_vendedor", p.cpfVendedor);
    par("wcpf_conferente", p.cpfConferente);
    par("wnome_conf", p.nomeConf);
    par("wcpf_ajudante", p.cpfAjudante);
    par("wnome_ajudante", p.nomeAjudante);
    par("wtotvenda", p.total.rounded(2).toString(2));
    par("widloja", QStringLiteral("1"));
    par("wveiculo", p.veiculo);
    par("ptripa", p.tripa);
    m_q.Open();
    const QString r = m_q.Eof() ? QString() : texto(m_q.Fields(0));
    m_q.Close();
    return r;
}

// Items come in the order of their keys. Quantities and price stay numeric for calculation, while
// weight and volumes are already formatted for display.
QList<ItemPedido> PedidosSql::itens(qint64 pedido)
{
    m_q.setSql(SqlItens);
    m_q.ParamByName(QStringLiteral("id_pedido")).setAsInteger(pedido);
    m_q.Open();
    QList<ItemPedido> r;
    for (; !m_q.Eof(); m_q.Next())
    {
        ItemPedido i;
        i.idPedVendas = m_q.Fields(0).AsInteger();
        i.idProduto = texto(m_q.Fields(1));
        i.descricao = texto(m_q.Fields(2));
        i.valorUnit = m_q.Fields(3).AsCurrency();
        i.qtdRetirada = m_q.Fields(4).AsCurrency();
        i.qtdVendida = m_q.Fields(5).AsCurrency();
        i.pesoLiq = numero(m_q.Fields(6));
        i.vendaFidel = numero(m_q.Fields(7));
        r << i;
    }
    m_q.Close();
    return r;
}

// Finds the reason after a guarded write matched nothing. Blocked wins over settled when both
// hold. An order that is gone, or that has become writable again since the attempt, gives
// SemLinha.
Escrita PedidosSql::recusa(qint64 pedido)
{
    m_q.setSql(SqlEstado);
    m_q.ParamByName(QStringLiteral("id_pedido")).setAsInteger(pedido);
    m_q.Open();
    Escrita e = Escrita::SemLinha;
    if (!m_q.Eof())
        e = m_q.Fields(0).AsBoolean() ? Escrita::Bloqueado : m_q.Fields(1).AsBoolean() ? Escrita::Conferido
                                                                                        : Escrita::SemLinha;
    m_q.Close();
    return e;
}

namespace
{
// Locks the order while it passes the condition; false when it does not.
bool trava(db::DbQuery &q, qint64 pedido, const QString &condicao)
{
    q.setSql(SqlTrava.arg(condicao));
    q.ParamByName(QStringLiteral("id_pedido")).setAsInteger(pedido);
    q.Open();
    const bool achou = !q.Eof();
    // Closing the query frees it for the next statement; the row lock stays until the transaction
    // ends.
    q.Close();
    return achou;
}

// False means the product has no row in store 1. Callers then return before the commit, so an item
// is not stored or deleted without its stock movement.
bool moveEstoque(db::DbQuery &q, qint64 produto, Money quantidade)
{
    q.setSql(SqlMoveEstoque);
    q.ParamByName(QStringLiteral("quantidade")).setAsCurrency(quantidade);
    q.ParamByName(QStringLiteral("id_prod")).setAsInteger(produto);
    q.ExecSQL();
    return q.RowsAffected() > 0;
}
} // namespace

// Locks the order, then the product, stores the item and takes its quantity from stock, committing
// only when all of it worked. The value in novo is set before the commit, so use it only when the
// result is Feita.
Escrita PedidosSql::incluiItem(qint64 pedido, int rota, qint64 produto, Money valor, Money quantidade, qint64 &novo)
{
    {
        // The inner block ends the transaction before recusa runs its own reading on the same
        // query.
        db::DbTransaction tx(m_conexao);
        if (trava(m_q, pedido, Aberto))
        {
            // the product held until the item is stored, so its deletion meanwhile finds the order
            if (registros::travaProdutos(m_conexao, {produto}))
                return Escrita::SemLinha;
            m_q.setSql(SqlInsereItem);
            m_q.ParamByName(QStringLiteral("id_pedido_fk")).setAsInteger(pedido);
            m_q.ParamByName(QStringLiteral("id_rota")).setAsInteger(rota);
            m_q.ParamByName(QStringLiteral("id_produto")).setAsInteger(produto);
            m_q.ParamByName(QStringLiteral("valor_unit")).setAsCurrency(valor);
            m_q.ParamByName(QStringLiteral("qtd_retirada")).setAsCurrency(quantidade);
            // Opened rather than executed, because RETURNING hands back a row.
            m_q.Open();
            novo = m_q.Fields(0).AsInteger();
            m_q.Close();
            // The sign is turned here: an item of 3 moves the stock by -3, and excluiItem passes
            // the quantity unchanged to give it back.
            if (!moveEstoque(m_q, produto, -quantidade))
                return Escrita::SemLinha;
            tx.commit();
            return Escrita::Feita;
        }
    }
    return recusa(pedido);
}

// Takes an item out of an open order and returns its quantity to stock. Product and quantity come
// from the deleted row itself, not from the caller, so the stock gets back what was really
// recorded.
Escrita PedidosSql::excluiItem(qint64 pedido, qint64 item)
{
    {
        db::DbTransaction tx(m_conexao);
        if (trava(m_q, pedido, Aberto))
        {
            m_q.setSql(SqlExcluiItem);
            m_q.ParamByName(QStringLiteral("id_ped_vendas")).setAsInteger(item);
            m_q.ParamByName(QStringLiteral("id_pedido")).setAsInteger(pedido);
            m_q.Open();
            // The order is open but has no such item, so nothing is left to give back.
            if (m_q.Eof())
                return Escrita::SemLinha;
            const qint64 produto = m_q.Fields(0).AsInteger();
            const Money quantidade = m_q.Fields(1).AsCurrency();
            // The values are already copied, and moveEstoque needs the same query object.
            m_q.Close();
            if (!moveEstoque(m_q, produto, quantidade))
                return Escrita::SemLinha;
            tx.commit();
            return Escrita::Feita;
        }
    }
    return recusa(pedido);
}

// Deletes an open order as one unit; a failure in any statement leaves before the commit.
Escrita PedidosSql::exclui(qint64 pedido)
{
    {
        db::DbTransaction tx(m_conexao);
        if (trava(m_q, pedido, Aberto))
        {
            // The sequence matters: stock rows are locked, quantities given back while the items
            // can still be summed, then the items go and last the order they point to. With the
            // items deleted first, SqlDevolveItens would find nothing to return. The loop works
            // because the four statements share the id_pedido parameter.
            for (const QString &sql : {SqlTravaEstoque, SqlDevolveItens, SqlExcluiItens, SqlExcluiPedido})
            {
                m_q.setSql(sql);
                m_q.ParamByName(QStringLiteral("id_pedido")).setAsInteger(pedido);
                m_q.ExecSQL();
            }
            tx.commit();
            return Escrita::Feita;
        }
    }
    return recusa(pedido);
}

// One conditional UPDATE tests and blocks in the same step, so no separate lock is needed. The
// date must have more than five characters once trimmed, or the order would still count as open.
Escrita PedidosSql::bloqueia(qint64 pedido, const QString &data, const QString &hora)
{
    m_q.setSql(SqlBloqueia);
    m_q.ParamByName(QStringLiteral("data_imp")).setAsString(data);
    m_q.ParamByName(QStringLiteral("hora_imp")).setAsString(hora);
    m_q.ParamByName(QStringLiteral("id_pedido")).setAsInteger(pedido);
    m_q.ExecSQL();
    return m_q.RowsAffected() > 0 ? Escrita::Feita : recusa(pedido);
}

namespace
{
// Binds the full set of header parameters. SqlAltera and SqlRetorno must both contain exactly
// these names; a new header field has to be added to the two statements and here.
void cabecalho(db::DbQuery &q, qint64 pedido, const Cabecalho &c)
{
    const auto par = [&q](const char *nome, const QString &v) {
        q.ParamByName(QString::fromLatin1(nome)).setAsString(v);
    };
    par("cpf_vendedor", c.cpfVendedor);
    par("cpf_conferente", c.cpfConferente);
    par("nome_conf", c.nomeConf);
    par("cpf_ajudante", c.cpfAjudante);
    par("nome_ajudante", c.nomeAjudante);
    par("veiculo", c.veiculo);
    q.ParamByName(QStringLiteral("tot_vendas")).setAsCurrency(c.total);
    q.ParamByName(QStringLiteral("id_pedido")).setAsInteger(pedido);
}
} // namespace

// True when the order exists and still meets the condition written into the statement; both misses
// look the same here, and the caller picks the reason.
bool PedidosSql::atualiza(const QString &sql, qint64 pedido, const Cabecalho &c)
{
    m_q.setSql(sql);
    cabecalho(m_q, pedido, c);
    m_q.ExecSQL();
    return m_q.RowsAffected() > 0;
}

Escrita PedidosSql::gravaAlteracao(qint64 pedido, const Cabecalho &c)
{
    return atualiza(SqlAltera, pedido, c) ? Escrita::Feita : recusa(pedido);
}

// A miss is reported as settled without asking recusa. This statement does not test for blocking,
// and recusa names blocking first, so a blocked and settled order would get a reason that did not
// stop it.
Escrita PedidosSql::gravaRetorno(qint64 pedido, const Cabecalho &c)
{
    return atualiza(SqlRetorno, pedido, c) ? Escrita::Feita : Escrita::Conferido;
}

// Settles the order, recording checker, vehicle, date and time but leaving the total as it is. As
// in gravaRetorno, a miss means the order was settled already.
Escrita PedidosSql::encerra(qint64 pedido, const QString &cpfConf, const QString &nomeConf, const QString &veiculo,
                            const QString &data, const QString &hora)
{
    m_q.setSql(SqlEncerra);
    m_q.ParamByName(QStringLiteral("data_conf")).setAsString(data);
    m_q.ParamByName(QStringLiteral("hora_conf")).setAsString(hora);
    m_q.ParamByName(QStringLiteral("cpf_conferente")).setAsString(cpfConf);
    m_q.ParamByName(QStringLiteral("nome_conf")).setAsString(nomeConf);
    m_q.ParamByName(QStringLiteral("veiculo")).setAsString(veiculo);
    m_q.ParamByName(QStringLiteral("id_pedido")).setAsInteger(pedido);
    m_q.ExecSQL();
    return m_q.RowsAffected() > 0 ? Escrita::Feita : Escrita::Conferido;
}

namespace relatorio
{
// Prepares the query and leaves it closed; the caller opens it. Type 2 adds the return checker,
// the closing time and the sold and returned quantities, so those columns exist for that type
// alone.
void manifesto(db::DbQuery &q, int tipo, qint64 pedido)
{
    q.Close();
    q.setSql(SqlRelInicio + (tipo == 2 ? SqlRelConferencia : QString()) + SqlRelMeio +
             (tipo == 2 ? SqlRelRetorno : QString()) + SqlRelFim + QStringLiteral("where id_pedido=:id_pedido"));
    q.ParamByName(QStringLiteral("id_pedido")).setAsInteger(pedido);
}

// Builds the report of one day's orders, adding a clause for each filter in use. Like manifesto,
// it stops short of opening the query.
void pedidos(db::DbQuery &q, const QString &dia, int tipo, const QString &vendedor, const QString &conferente,
             bool faltas)
{
    QString sql = SqlRelInicio + SqlRelConferencia + SqlRelMeio + SqlRelRetorno + SqlRelFim +
                  QStringLiteral("Where data_doc>=:dia And data_doc<=:dia");
    // Type 1 keeps the unsettled orders and type 2 the settled ones; another value adds no clause
    // and lists both.
    if (tipo == 1)
        sql += QStringLiteral(" And prestacao_contas=0");
    else if (tipo == 2)
        sql += QStringLiteral(" And prestacao_contas=1");
    if (!vendedor.isEmpty())
        sql += QStringLiteral(" And cpf_vendedor=:vendedor");
    if (!conferente.isEmpty())
        sql += QStringLiteral(" And cpf_conferente=:conferente");
    // Keeps items whose taken and sold quantities differ: 10 taken and 8 sold stays, 10 and 10
    // goes. An order without items drops out too, since a comparison with null is not true.
    if (faltas)
        sql += QStringLiteral(" And qtd_retirada-qtd_vendida<>0");
    q.Close();
    // Sorting by order keeps the item rows of one order together.
    q.setSql(sql + QStringLiteral(" Order by id_pedido"));
    q.ParamByName(QStringLiteral("dia")).setAsString(dia);
    // A parameter is bound only when its clause was added above, as the statement otherwise has no
    // such name. Keep the paired tests equal.
    if (!vendedor.isEmpty())
        q.ParamByName(QStringLiteral("vendedor")).setAsString(vendedor);
    if (!conferente.isEmpty())
        q.ParamByName(QStringLiteral("conferente")).setAsString(conferente);
}
} // namespace relatorio
} // namespace pedidos
