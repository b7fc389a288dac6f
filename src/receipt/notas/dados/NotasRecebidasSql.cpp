/*
 * Holds the three SELECT statements of the pickers, the functions that bind their values, and
 * abreConsulta, which runs any of them. Callers pass a prepare function to abreConsulta rather
 * than opening the query themselves. They read the columns by name, so renaming one here means
 * changing its readers too.
 */
#include "receipt/notas/dados/NotasRecebidasSql.h"

#include "core/Meios.h"
#include "platform/db/DbError.h"
#include "platform/db/DbLike.h"

namespace receipt::notas
{
namespace
{
// The LEFT JOIN keeps a note whose store is not in lojas, with a null fantasia. The CASE lets the
// cast to integer run only on codes made of digits; other codes give null, which matches no store.
// PostgreSQL sorts nulls first in descending order, so notes without dtdg head the list.
const QString SqlNotasFornecedor = QStringLiteral(
    "SELECT b.tpnf, b.loja, b.cnpj, b.nota, b.serie, b.emissao, b.recebimento, b.dtdg, b.hora_dg, b.chave_nfe, "
    "b.vltotal, a.fantasia FROM nota b "
    // a store code that is no number joins no store instead of failing the list
    "LEFT JOIN lojas a ON a.id_loja = CASE WHEN b.loja ~ '^[0-9]+$' THEN b.loja::integer END "
    "WHERE b.cnpj = chave_parceiro(:cnpj) AND b.tpnf = '0' AND b.loja = :loja ORDER BY b.dtdg DESC LIMIT 50");

// Both joins are LEFT, so an item without a product or tax profile still appears, with nulls in
// those columns. The profile is matched on CST and classification joined together; if either is
// null the whole text is null and nothing matches. Two profiles with the same joined code would
// repeat the item. The doubled backslash reaches the database as one.
const QString SqlItensDevolucao = QStringLiteral(
    "SELECT a.id_prod, b.descricao, a.cfop, a.cean, a.extipi, a.ucom, a.qcom, a.vuncom, a.vprod, a.ceantrib, "
    "a.utrib, a.qtrib, a.cbenef, a.origem, a.cst, a.modbc, a.vbc, a.picms, a.redbc, a.vicms, a.vicmsdeson, "
    "a.motdesicms, a.modbcst, a.pmvast, a.predbcst, a.picmsst, a.vicmsst, a.pdif, a.vicmsdif, a.vicmsop, a.csosn, "
    "a.vbcipi, a.pipi, a.vunidipi, a.vipi, a.cstpis, a.vbcpis, a.ppis, a.vpis, a.cstcofins, a.vbccofins, "
    "a.pcofins, a.vcofins, a.cprod, a.xprod, a.cstipi, a.pfecp, a.fecpicms, a.fecpst, a.qtd_entrada, a.custunit, "
    "a.ncm, a.cest, a.vbcst, a.pfecpst, a.cst_ibs, a.class_ibs, c.pcbs, c.pred_cbs, c.pefet_cbs, c.pis, "
    "c.pibs_mun, c.pred_ibs_mun, c.pefet_ibs_mun, c.pibs_suf, c.pred_ibs_suf, c.pefet_ibs_suf "
    "FROM nota_items a LEFT JOIN produtos b ON a.id_prod = b.id_produto "
    "LEFT JOIN ibs_cbs c ON a.cst_ibs || a.class_ibs = c.cst_ibs_cbs || c.class_ibs_cbs "
    "WHERE a.id_nfi LIKE :prefixo ESCAPE '\\' ORDER BY a.id_nfi");

const QString SqlItensBonificacao = QStringLiteral(
    "SELECT id_prod, cean, qcom, vprod, qtd_entrada, custunit FROM nota_items "
    "WHERE id_nfi LIKE :prefixo ESCAPE '\\' ORDER BY id_nfi");
} // namespace

void preparaNotasFornecedor(db::DbQuery &q, const QString &cnpj, const QString &loja)
{
    q.setSql(SqlNotasFornecedor);
    q.ParamByName(QStringLiteral("cnpj")).setAsString(cnpj);
    q.ParamByName(QStringLiteral("loja")).setAsString(loja);
}

void preparaItensDevolucao(db::DbQuery &q, const QString &idNf)
{
    q.setSql(SqlItensDevolucao);
    // Bound through prefixoLike because the statement compares with LIKE, where % and _ in a plain
    // value would act as wildcards.
    q.ParamByName(QStringLiteral("prefixo")).setAsString(db::prefixoLike(idNf));
}

void preparaItensBonificacao(db::DbQuery &q, const QString &idNf)
{
    q.setSql(SqlItensBonificacao);
    q.ParamByName(QStringLiteral("prefixo")).setAsString(db::prefixoLike(idNf));
}

// The connection is set before prepare runs, and Open comes last, once the values are bound. A
// DbError from any of the three steps is logged and becomes false; a failed Conecta returns false
// without a log entry here.
bool abreConsulta(janelas::Banco &banco, janelas::RegistroErros &erros, db::DbQuery &q,
                  const std::function<void(db::DbQuery &)> &prepara)
{
    if (!banco.Conecta())
        return false;
    try
    {
        q.setConnection(&banco.conexao());
        prepara(q);
        q.Open();
        return true;
    }
    catch (const db::DbError &e)
    {
        erros.GravaErro(QStringLiteral("Consulta Notas Recebidas"), e.message());
        return false;
    }
}
} // namespace receipt::notas
