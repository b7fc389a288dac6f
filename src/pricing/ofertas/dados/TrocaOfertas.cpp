/*
 * Finds the offer items whose price has to change at the start or end of their offer, and applies
 * that change. pendentes lists the items whose stamp is still blank; aplica then stamps them,
 * locks the affected store rows and writes the prices, in that order and within one transaction.
 * The stamping decides which items this call owns: later steps work on the ids it returned, not on
 * the full list passed in. Progress is reported through passo, so that after an exception the
 * caller knows which step was running.
 */
#include "pricing/ofertas/dados/TrocaOfertas.h"

#include "platform/db/DbTransaction.h"

#include <QSet>

namespace ofertas
{
namespace
{
// The text ends in AND and is not complete until CondEntrada or CondSaida is appended. The
// subquery takes one barcode per item, as a join on ean would list an item once for every barcode.
const QString SqlPendentes = QStringLiteral(
    "SELECT i.id_itensoferta, p.id_produto, i.venda_promo, i.venda_retorno, "
    "(SELECT min(e.ean) FROM ean e WHERE e.id_prod = i.id_produto) AS ean, p.descricao, o.id_oferta, i.loja "
    "FROM itensoferta i JOIN grupoofertas o ON i.id_grupooferta_fk = o.id_oferta "
    "LEFT JOIN produtos p ON i.id_produto = p.id_produto WHERE o.tipo <> 6 AND ");
// Starting on or before today is enough, so an offer that began on a day without a login is still
// picked up later.
const QString CondEntrada = QStringLiteral(":hoje >= i.data_ini AND i.ini_real = ' ' ORDER BY i.id_itensoferta");
// The comparison is strict because the last day still belongs to the offer: with data_fim 240110
// the item becomes pending on 240111.
const QString CondSaida = QStringLiteral("i.data_fim < :hoje AND i.fim_real = ' ' ORDER BY i.id_itensoferta");
// A stamp is taken only while still blank, so of two logins at once only one switches an item.
const QString SqlMarcaEntrada = QStringLiteral(
    "UPDATE itensoferta SET ini_real = :hoje WHERE id_itensoferta = ANY (string_to_array(:itens, ',')::integer[]) "
    "AND ini_real = ' ' RETURNING id_itensoferta");
const QString SqlMarcaSaida = QStringLiteral(
    "UPDATE itensoferta SET fim_real = :hoje WHERE id_itensoferta = ANY (string_to_array(:itens, ',')::integer[]) "
    "AND fim_real = ' ' RETURNING id_itensoferta");
const QString SqlPreco = QStringLiteral(
    "UPDATE prodext SET venda = :venda, dat_preco = :dat_preco, usu_alt = :usu_alt, alt_hora = :alt_hora, "
    // a new price needs a new label: the labelled mark goes
    "dat_exc = CASE WHEN dat_exc = '010101' THEN ' ' ELSE dat_exc END "
    "WHERE id_prod = :id_prod AND (:id_loja = 0 OR id_loja = :id_loja)");
// The store rows of the switched items, locked in product order (trava_estoque) before any price is written, as
// every writer of stock rows takes them: never a deadlock with an end of day or a note writing some of them.
const QString SqlTrava =
    QStringLiteral("SELECT trava_estoque(array_agg(x.id_loja), array_agg(x.id_prod)) FROM prodext x "
                   "JOIN unnest(CAST(:produtos AS bigint[]), CAST(:lojas AS integer[])) v(produto, loja) "
                   "ON x.id_prod = v.produto AND (v.loja = 0 OR x.id_loja = v.loja)");
} // namespace

QList<ItemPendente> pendentes(db::DbConnection &conexao, Troca troca, const QString &hoje)
{
    db::DbQuery q(&conexao);
    q.setSql(SqlPendentes + (troca == Troca::Entrada ? CondEntrada : CondSaida));
    q.ParamByName(QStringLiteral("hoje")).setAsString(hoje);
    q.Open();
    QList<ItemPendente> l;
    for (; !q.Eof(); q.Next())
    {
        ItemPendente i;
        i.item = int(q.Fields(0).AsInteger());
        i.produto = q.Fields(1).AsString();
        i.promocao = q.Fields(2).AsCurrency();
        i.retorno = q.Fields(3).AsCurrency();
        i.ean = q.Fields(4).AsString();
        i.descricao = q.Fields(5).AsString();
        i.oferta = int(q.Fields(6).AsInteger());
        i.loja = q.Fields(7).AsString();
        l << i;
    }
    return l;
}

int aplica(db::DbConnection &conexao, Troca troca, const QList<ItemPendente> &itens, const QString &hoje,
           const QString &hora, QString *passo)
{
    // Stands in when the caller passes no passo, so the steps below can assign etapa without
    // testing for null.
    QString semPasso;
    QString &etapa = passo ? *passo : semPasso;
    etapa = QStringLiteral("AtuPromo");
    QStringList ids;
    // Items without a product are left out before the stamping, so they keep their blank stamp.
    for (const ItemPendente &i : itens)
        if (!i.produto.isEmpty())
            ids << QString::number(i.item);
    if (ids.isEmpty())
        return 0;
    // Stamps and prices belong together: a stamp saved without its price would take the item off
    // the pending list with the old price still in place.
    db::DbTransaction tx(conexao);
    db::DbQuery q(&conexao);
    q.setSql(troca == Troca::Entrada ? SqlMarcaEntrada : SqlMarcaSaida);
    q.ParamByName(QStringLiteral("hoje")).setAsString(hoje);
    q.ParamByName(QStringLiteral("itens")).setAsString(ids.join(u','));
    q.Open();
    // Holds the ids the UPDATE really stamped. If 11, 12 and 13 were sent and another login
    // already took 12, the set has 11 and 13, two prices are written and the answer is 2.
    QSet<int> marcados;
    for (; !q.Eof(); q.Next())
        marcados.insert(int(q.Fields(0).AsInteger()));
    q.Close();
    // The two lists are paired by position in the unnest of SqlTrava, so they must grow together.
    // Product 500 in store "03" and product 501 in "00" become {500,501} and {3,0}, where 0
    // selects every store.
    QStringList produtos, lojas;
    for (const ItemPendente &i : itens)
        if (!i.produto.isEmpty() && marcados.contains(i.item))
        {
            produtos << QString::number(i.produto.toLongLong());
            lojas << QString::number(i.loja.toInt());
        }
    // Set before the locking, so a failure to obtain the locks is also reported as "AltPreco".
    etapa = QStringLiteral("AltPreco");
    q.setSql(SqlTrava);
    q.ParamByName(QStringLiteral("produtos")).setAsString(u'{' + produtos.join(u',') + u'}');
    q.ParamByName(QStringLiteral("lojas")).setAsString(u'{' + lojas.join(u',') + u'}');
    // Opened for the locking it performs; its result is not read. The row locks last until the
    // transaction ends, which covers the price updates below.
    q.Open();
    q.Close();
    // n is the next free slot of the parameter arrays, not the position in itens. Skipped items
    // use no slot, so in the example above item 13 goes into slot 1 and the arrays have no gaps.
    int n = 0;
    q.setSql(SqlPreco);
    for (const ItemPendente &i : itens)
    {
        if (i.produto.isEmpty() || !marcados.contains(i.item))
            continue;
        q.ParamByName(QStringLiteral("venda")).setValue(n, QVariant::fromValue(troca == Troca::Entrada ? i.promocao
                                                                                                       : i.retorno));
        q.ParamByName(QStringLiteral("dat_preco")).setValue(n, hoje);
        q.ParamByName(QStringLiteral("usu_alt")).setValue(n, QStringLiteral("Oferta Nº ") + QString::number(i.oferta));
        q.ParamByName(QStringLiteral("alt_hora")).setValue(n, hora);
        q.ParamByName(QStringLiteral("id_prod")).setValue(n, i.produto.toLongLong());
        // "00" is every store
        q.ParamByName(QStringLiteral("id_loja")).setValue(n, i.loja.toInt());
        ++n;
    }
    // With nothing stamped there are no parameter values to execute with; the transaction is then
    // committed without a price change.
    if (n > 0)
    {
        q.setArraySize(n);
        q.Execute(n);
    }
    // Back to the first name before the commit, so a failed commit is not mistaken for a failed
    // price write.
    etapa = QStringLiteral("AtuPromo");
    tx.commit();
    return n;
}
} // namespace ofertas
