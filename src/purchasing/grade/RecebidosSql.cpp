/*
 * Builds and opens the statement behind the receipt prints. One text serves both selections: the
 * filter chosen goes into its single placeholder, while the store and the date stay bound
 * parameters. The query is left open for the report that reads it.
 */
#include "purchasing/grade/RecebidosSql.h"

#include "core/Data_Module1R.h"

namespace purchasing::grade
{
namespace
{
// No space follows %1, so each filter must bring its own trailing one before ORDER BY.
const QString SqlRecebidos =
    QStringLiteral("SELECT a.id_comprador, e.nome, b.id_pedido_fk, b.cnpj_for, f.razaosocial, b.id_loja, b.id_prod, "
                   "c.descricao, a.dt_limite, b.dt_receb, b.dtrec, b.comp_cx, b.comp_unid, b.vl_unit, b.rec_unid, "
                   "b.rec_vl, b.cnpj_rec, b.nota_rec, b.serie_rec, b.dt_emis, b.cust_imp_pres "
                   "FROM pedidos_itens b "
                   "LEFT JOIN pedidos a ON (b.id_pedido_fk = a.id_pedido_pk) "
                   "LEFT JOIN produtos c ON (b.id_prod = c.id_produto) "
                   "LEFT JOIN fornecclientes f ON (b.cnpj_for = f.id_cnpj) "
                   "LEFT JOIN compradores e ON (a.id_comprador = e.id_comprador) "
                   "WHERE b.id_loja = :loja AND b.dt_receb >= :data AND length(b.dt_receb) = 6 %1"
                   "ORDER BY b.dt_receb, b.id_pedido_fk, b.id_prod");
// Zero received units are left to the other filter, so an item falls in one print at most.
const QString FiltroDivergentes =
    QStringLiteral("AND b.rec_unid <> 0 AND (b.comp_unid <> b.rec_unid OR b.vl_unit <> b.rec_vl) ");
const QString FiltroNaoAtendidos = QStringLiteral("AND b.rec_unid = 0 ");
} // namespace

void abreRecebidos(TDataModule1R &relatorio, Recebidos selecao, int loja, const QString &data)
{
    db::DbQuery &q = relatorio.Qry1;
    // Qry1 is shared by the prints, so an earlier result is closed before the statement changes.
    q.Close();
    q.setSql(SqlRecebidos.arg(selecao == Recebidos::Divergentes ? FiltroDivergentes : FiltroNaoAtendidos));
    q.ParamByName(QStringLiteral("loja")).setAsInteger(loja);
    q.ParamByName(QStringLiteral("data")).setAsString(data);
    q.setFetchBlock(80000);
    q.Open();
}
} // namespace purchasing::grade
