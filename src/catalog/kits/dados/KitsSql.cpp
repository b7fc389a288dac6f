/*
 * Reads, checks and changes the item lines of kits and composite products in the composto table.
 * All methods of KitsSql share one query object: each sets its SQL, binds the parameters and runs
 * it, and the reading ones copy what they need before closing. The look-ups and the composition
 * check only read. Adding an item locks the products, refreshes the item's cost and inserts the
 * line in one transaction, while a logged removal passes its delete to the change log's own
 * routine.
 */
#include "catalog/kits/dados/KitsSql.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbTransaction.h"
#include "registries/comum/Referencias.h"

namespace kits
{
namespace
{
// The left joins keep a product that has no store 1 row or no unit. The CASE casts only texts of 1
// to 18 digits, which fit a bigint: "12" joins unit 12, while "KG" becomes null and joins nothing
// instead of failing the query. Callers get the columns by position, so their order must not
// change.
const QString SqlProduto = QStringLiteral(
    "SELECT id_produto, descricao, tipo_produto, a.nivel, venda_padrao, peso_liq, tipo_perda, perda_ganho, "
    "custunit, descunidade, qtd_unidade FROM produtos a "
    "LEFT JOIN prodext ON (id_produto = id_prod AND id_loja = 1) "
    "LEFT JOIN unidades u ON (CASE WHEN a.id_unidade ~ '^[0-9]{1,18}$' THEN a.id_unidade::bigint END = u.id_unidade) "
    "WHERE id_produto = :id");
const QString SqlIdDescricao = QStringLiteral("SELECT id_produto, descricao FROM produtos WHERE id_produto = :IDCO");
// UNION (not UNION ALL) drops rows already seen, so a cycle among stored rows cannot make it run forever.
const QString SqlAlcanca = QStringLiteral(
    "WITH RECURSIVE r(id) AS (SELECT id_proditem FROM composto WHERE id_prodbase = :item "
    "UNION SELECT c.id_proditem FROM composto c JOIN r ON c.id_prodbase = r.id) "
    "SELECT 1 FROM r WHERE id = :base LIMIT 1");
// The components walked as the central module's SomaPesoComposto walks them: a simple item (level "1") adds its cost
// times the quantities down to it; a composite met again on its own path adds nothing. The kit's and the items' rows
// are locked first in product order (trava_estoque), as every writer of stock rows takes them.
const QString SqlCusto = QStringLiteral(
    "WITH RECURSIVE r(id, q, caminho, nivel) AS ("
    "SELECT c.id_proditem, round(c.qtde, 4), ARRAY[c.id_prodbase], p.nivel FROM composto c "
    "JOIN produtos p ON p.id_produto = c.id_proditem WHERE c.id_prodbase = :item "
    "UNION ALL SELECT c.id_proditem, round(c.qtde * r.q, 4), r.caminho || r.id, p.nivel FROM r "
    "JOIN composto c ON c.id_prodbase = r.id JOIN produtos p ON p.id_produto = c.id_proditem "
    "WHERE coalesce(r.nivel, '') <> '1' AND r.id <> ALL (r.caminho)), "
    "trava AS (SELECT trava_estoque(array_agg(x.id_loja), array_agg(x.id_prod)) FROM prodext x "
    "WHERE x.id_prodext = :chave OR (x.id_loja = 1 AND x.id_prod IN (SELECT id FROM r WHERE nivel = '1'))), "
    "folhas AS (SELECT x.id_prod, x.custunit FROM prodext x, trava WHERE x.id_loja = 1 "
    "AND x.id_prod IN (SELECT id FROM r WHERE nivel = '1') FOR SHARE OF x) "
    "UPDATE prodext SET custunit = (SELECT coalesce(sum(round(coalesce(f.custunit, 0) * r.q, 4)), 0) FROM r "
    "LEFT JOIN folhas f ON f.id_prod = r.id WHERE r.nivel = '1') "
    "WHERE id_prodext = :chave AND EXISTS (SELECT 1 FROM produtos WHERE id_produto = :item AND tipo_produto = 4)");
const QString SqlInclui = QStringLiteral(
    "INSERT INTO composto (id_prodbase, id_proditem, qtde, nivel, tipo, venda) "
    "VALUES (:id_prodbase, :id_proditem, :qtde, :nivel, :tipo, :venda)");
// Removes every line of this pair, so a repeated item goes as a whole.
const QString SqlExclui = QStringLiteral("DELETE FROM composto WHERE id_prodbase = :base AND id_proditem = :item");
} // namespace

KitsSql::KitsSql(db::DbConnection &conexao) : m_q(&conexao) {}

// Values are copied as texts before Close, because the fields belong to the open result.
std::optional<QStringList> KitsSql::produto(qint64 id)
{
    m_q.setSql(SqlProduto);
    m_q.ParamByName(QStringLiteral("id")).setValue(id);
    m_q.Open();
    if (m_q.Eof())
    {
        m_q.Close();
        return std::nullopt;
    }
    QStringList campos;
    for (int c = 0; c < m_q.FieldCount(); ++c)
        campos << m_q.Fields(c).AsString();
    m_q.Close();
    return campos;
}

std::optional<QStringList> KitsSql::idDescricao(qint64 id)
{
    m_q.setSql(SqlIdDescricao);
    m_q.ParamByName(QStringLiteral("IDCO")).setValue(id);
    m_q.Open();
    if (m_q.Eof())
    {
        m_q.Close();
        return std::nullopt;
    }
    const QStringList r{m_q.Fields(0).AsString(), m_q.Fields(1).AsString()};
    m_q.Close();
    return r;
}

// The walk starts from the item's components, not from the item itself. If 10 contains 20 and 20
// contains 30, alcanca(10, 30) is true and alcanca(30, 10) is false; alcanca(10, 10) is true only
// if 10 occurs within its own composition. incluiItem does not make this check, so a caller that
// needs it must ask beforehand.
bool KitsSql::alcanca(qint64 item, qint64 base)
{
    m_q.setSql(SqlAlcanca);
    m_q.ParamByName(QStringLiteral("item")).setValue(item);
    m_q.ParamByName(QStringLiteral("base")).setValue(base);
    m_q.Open();
    const bool achou = !m_q.Eof();
    m_q.Close();
    return achou;
}

QString KitsSql::incluiItem(const ItemComposto &i)
{
    db::DbTransaction tx(*m_q.connection());
    // Both products are locked before any write; a refusal returns its text with nothing written
    // and no commit.
    if (auto recusa = registros::travaProdutos(*m_q.connection(), {i.base, i.item}))
        return *recusa;
    // Only an item with tipo_produto 4 matches the update; for others it changes no row and the
    // insert still follows. Say the item holds 2 of a simple product costing 3.00 and 1.5 of a
    // composite made of 4 of a simple product costing 0.50: the cost is 2 x 3.00 + 6 x 0.50 =
    // 9.00. A component without a store 1 cost counts as zero, and so does an empty composition.
    m_q.setSql(SqlCusto);
    m_q.ParamByName(QStringLiteral("item")).setValue(i.item);
    // The store row's key is the product id padded to ten digits followed by store "01": item 1234
    // gives "000000123401".
    m_q.ParamByName(QStringLiteral("chave"))
        .setValue(TFuncGerais::completaZerosEsquerda(QString::number(i.item), 10) + QStringLiteral("01"));
    m_q.ExecSQL();
    m_q.setSql(SqlInclui);
    m_q.ParamByName(QStringLiteral("id_prodbase")).setValue(i.base);
    m_q.ParamByName(QStringLiteral("id_proditem")).setValue(i.item);
    m_q.ParamByName(QStringLiteral("qtde")).setValue(i.qtde.toString());
    m_q.ParamByName(QStringLiteral("nivel")).setValue(i.nivel);
    m_q.ParamByName(QStringLiteral("tipo")).setValue(i.tipo);
    m_q.ParamByName(QStringLiteral("venda")).setValue(i.venda.toString());
    m_q.ExecSQL();
    // Until this point neither the new cost nor the line is kept. The empty text returned next
    // means success, so callers must treat any other text as a refusal.
    tx.commit();
    return {};
}

// Zero means that no such line existed, which is not an error here.
qint64 KitsSql::excluiItem(qint64 base, qint64 item)
{
    m_q.setSql(SqlExclui);
    m_q.ParamByName(QStringLiteral("base")).setValue(base);
    m_q.ParamByName(QStringLiteral("item")).setValue(item);
    m_q.ExecSQL();
    return m_q.RowsAffected();
}

ResultadoLog excluiItemComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes, qint64 base, qint64 item,
                              const QString &codigo, const QString &descricao)
{
    // The lambda creates its KitsSql and deletes only when excluiRegistrando calls it, and its
    // result tells that routine whether a line was really removed.
    return alteracoes.excluiRegistrando([&] { return KitsSql(banco.conexao()).excluiItem(base, item) > 0; },
                                        QStringLiteral("Composto"), codigo, descricao);
}
} // namespace kits
