/*
 * Reads and writes the buy-X-take-Y promotions and their items. The reads, the update and the
 * delete go through the shared query m_q, one statement at a time, and results are copied out
 * before the query is closed. Creating a promotion or adding an item to one goes through a stored
 * procedure whose answer is returned to the caller, whereas altera and exclui report success by
 * the number of rows touched. The list and the single-promotion read share one row mapper, which
 * ties the first eight columns of both statements to the same order.
 */
#include "pricing/ofertas/dados/PagueLeveSql.h"

namespace pagueleve
{
namespace
{
// lpad turns the numeric store into the two-digit text used by Promocao::loja: 3 becomes "03" and
// 0 becomes "00".
const QString SqlPromocoes = QStringLiteral(
    "SELECT id_promox, inicio, fim, qt_comp, qt_leva, per_desc, desc_promo, lpad(id_lj::text, 2, '0') "
    "FROM paguexlevey ORDER BY id_promox DESC LIMIT :limite");
// The items are joined with LEFT JOIN so that a promotion without items still gives one row, with
// its header filled and the item columns null. Columns 0 to 7 must stay as in SqlPromocoes because
// cabecalho reads them by position.
const QString SqlPromocao = QStringLiteral(
    "SELECT a.id_promox, a.inicio, a.fim, a.qt_comp, a.qt_leva, a.per_desc, a.desc_promo, lpad(a.id_lj::text, 2, '0'), "
    "b.ean, b.id_prod, b.tipo, c.descricao, b.id_promo_it FROM paguexlevey a "
    "LEFT JOIN pagueleveitens b ON a.id_promox = b.id_promo_fk LEFT JOIN produtos c ON b.id_prod = c.id_produto "
    "WHERE a.id_promox = :id ORDER BY b.id_promo_it");
// The LEFT JOIN keeps a barcode whose product has no Produtos row; SqlEspec uses an inner join, so
// the same barcode yields no row there.
const QString SqlProduto = QStringLiteral(
    "SELECT a.id_prod, b.descricao FROM ean a LEFT JOIN produtos b ON b.id_produto = a.id_prod WHERE a.ean = :ean");
const QString SqlEspec = QStringLiteral(
    "SELECT b.espec_produto FROM ean a JOIN produtos b ON b.id_produto = a.id_prod WHERE a.ean = :ean");
// Every item of the barcode counts, and any overlap: an enclosing or an inner period too.
const QString SqlConflito = QStringLiteral(
    "SELECT id_promo_fk FROM pagueleveitens WHERE ean = :ean AND id_promo_fk <> :propria "
    "AND inicio <= :fim AND fim >= :inicio AND (:loja = '00' OR lpad(id_lj::text, 2, '0') = :loja) "
    "ORDER BY id_promo_fk DESC LIMIT 1");
// Leaves the item's barcode, period and store as they are; changing one of those takes another
// route than altera.
const QString SqlAltera = QStringLiteral(
    "UPDATE pagueleveitens SET id_prod = :id_prod, tipo = :tipo, dat_cad = :dat_cad, hora_cad = :hora_cad "
    "WHERE id_promo_it = :id_promo_it");
const QString SqlExclui = QStringLiteral("DELETE FROM pagueleveitens WHERE id_promo_it = :id_promo_it");

// Maps the current row by position and does not move the query, so the caller must already stand
// on a valid row.
Promocao cabecalho(const db::DbQuery &q)
{
    return {int(q.Fields(0).AsInteger()), q.Fields(1).AsString(), q.Fields(2).AsString(), q.Fields(3).AsCurrency(),
            q.Fields(4).AsCurrency(),     q.Fields(5).AsCurrency(), q.Fields(6).AsString(), q.Fields(7).AsString()};
}
} // namespace

// Keeps a reference to the connection for the stored procedures; the connection has to live longer
// than this object.
PagueLeveSql::PagueLeveSql(db::DbConnection &conexao) : m_q(&conexao), m_conexao(conexao) {}

QList<Promocao> PagueLeveSql::promocoes(int limite)
{
    m_q.setSql(SqlPromocoes);
    m_q.ParamByName(QStringLiteral("limite")).setAsInteger(limite);
    m_q.Open();
    QList<Promocao> l;
    for (; !m_q.Eof(); m_q.Next())
        l << cabecalho(m_q);
    m_q.Close();
    return l;
}

// The header repeats on every joined row, so it is taken from the first one and the rest add
// items: three items give three rows, one Promocao and three entries. An unknown id gives nullopt,
// and itens is emptied in that case too, so nothing from an earlier call remains.
std::optional<Promocao> PagueLeveSql::promocao(int id, QList<ItemPromocao> &itens)
{
    m_q.setSql(SqlPromocao);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    m_q.Open();
    std::optional<Promocao> p;
    itens.clear();
    for (; !m_q.Eof(); m_q.Next())
    {
        if (!p)
            p = cabecalho(m_q);
        // Column 12 is the item's own id; null means the row exists just because of the LEFT JOIN
        // and carries no item.
        if (!m_q.Fields(12).IsNull())
            itens << ItemPromocao{m_q.Fields(9).AsString(), m_q.Fields(8).AsString(), m_q.Fields(11).AsString(),
                                  m_q.Fields(10).AsString(), m_q.Fields(12).AsString()};
    }
    m_q.Close();
    return p;
}

std::optional<ProdutoEan> PagueLeveSql::produto(const QString &ean)
{
    m_q.setSql(SqlProduto);
    m_q.ParamByName(QStringLiteral("ean")).setAsString(ean);
    m_q.Open();
    std::optional<ProdutoEan> p;
    if (!m_q.IsEmpty())
        p = ProdutoEan{m_q.Fields(0).AsString(), m_q.Fields(1).AsString()};
    m_q.Close();
    return p;
}

// An existing product with an empty espec_produto gives an empty string, not nullopt, so callers
// can tell it from an unknown barcode.
std::optional<QString> PagueLeveSql::especProduto(const QString &ean)
{
    m_q.setSql(SqlEspec);
    m_q.ParamByName(QStringLiteral("ean")).setAsString(ean);
    m_q.Open();
    std::optional<QString> e;
    if (!m_q.IsEmpty())
        e = m_q.Fields(0).AsString();
    m_q.Close();
    return e;
}

// The promotion given in propria is left out, so that one being edited does not conflict with its
// own items. Period ends are inclusive: an item ending on 240110 conflicts with a period starting
// on 240110. When several promotions match, the highest id is returned.
int PagueLeveSql::conflito(const QString &ean, const QString &inicio, const QString &fim, const QString &loja,
                           int propria)
{
    m_q.setSql(SqlConflito);
    m_q.ParamByName(QStringLiteral("ean")).setAsString(ean);
    m_q.ParamByName(QStringLiteral("propria")).setAsInteger(propria);
    m_q.ParamByName(QStringLiteral("inicio")).setAsString(inicio);
    m_q.ParamByName(QStringLiteral("fim")).setAsString(fim);
    m_q.ParamByName(QStringLiteral("loja")).setAsString(loja);
    m_q.Open();
    const int id = m_q.IsEmpty() ? 0 : int(m_q.Fields(0).AsInteger());
    m_q.Close();
    return id;
}

// Creates the header and its items in one call, the items packed in tripa. p.id is not sent, as
// the promotion has no id of its own yet.
db::FunctionAnswer PagueLeveSql::inclui(const Promocao &p, int usuario, const QString &dia, const QString &hora,
                                        const QString &tripa)
{
    db::DbStoredProc s(&m_conexao);
    s.setStoredProcName(QStringLiteral("ins_PagueLeve_001"));
    s.ParamByName(QStringLiteral("xinicio")).setAsString(p.inicio);
    s.ParamByName(QStringLiteral("xfim")).setAsString(p.fim);
    s.ParamByName(QStringLiteral("xqt_comp")).setAsString(p.qtComp.toString(0));
    s.ParamByName(QStringLiteral("xqt_leva")).setAsString(p.qtLeva.toString(0));
    s.ParamByName(QStringLiteral("xper_desc")).setAsString(p.perDesc.toString(2));
    s.ParamByName(QStringLiteral("xdesc_promo")).setAsString(p.descricao);
    s.ParamByName(QStringLiteral("xid_usucad")).setAsString(QString::number(usuario));
    s.ParamByName(QStringLiteral("xativo")).setAsString(QStringLiteral("x"));
    s.ParamByName(QStringLiteral("xdtcad")).setAsString(dia);
    s.ParamByName(QStringLiteral("xhrcad")).setAsString(hora);
    s.ParamByName(QStringLiteral("xid_lj")).setAsString(p.loja);
    s.ParamByName(QStringLiteral("tripa")).setAsString(tripa);
    s.ExecProc();
    return db::answerOf(s);
}

// The promotion supplies its id, period and store, and the item its barcode, product and type. The
// period and store go along with the item because conflito tests them on pagueleveitens itself,
// without reading the header.
db::FunctionAnswer PagueLeveSql::acrescenta(const Promocao &p, const ItemPromocao &i, const QString &dia,
                                            const QString &hora)
{
    db::DbStoredProc s(&m_conexao);
    s.setStoredProcName(QStringLiteral("ins_PagueLeve_002"));
    s.ParamByName(QStringLiteral("xid_promo_fk")).setAsString(QString::number(p.id));
    s.ParamByName(QStringLiteral("xean")).setAsString(i.ean);
    s.ParamByName(QStringLiteral("xid_prod")).setAsString(i.produto);
    s.ParamByName(QStringLiteral("xtipo")).setAsString(i.tipo);
    s.ParamByName(QStringLiteral("xdat_cad")).setAsString(dia);
    s.ParamByName(QStringLiteral("xhora_cad")).setAsString(hora);
    s.ParamByName(QStringLiteral("xinicio")).setAsString(p.inicio);
    s.ParamByName(QStringLiteral("xfim")).setAsString(p.fim);
    s.ParamByName(QStringLiteral("xid_lj")).setAsString(p.loja);
    s.ExecProc();
    return db::answerOf(s);
}

// True means exactly one row was changed; an item deleted in the meantime gives false without an
// exception. The ids arrive as text and toLongLong turns text that is not a number into 0.
bool PagueLeveSql::altera(const QString &item, const QString &produto, const QString &tipo, const QString &dia,
                          const QString &hora)
{
    m_q.setSql(SqlAltera);
    m_q.ParamByName(QStringLiteral("id_prod")).setAsInteger(produto.toLongLong());
    m_q.ParamByName(QStringLiteral("tipo")).setAsString(tipo);
    m_q.ParamByName(QStringLiteral("dat_cad")).setAsString(dia);
    m_q.ParamByName(QStringLiteral("hora_cad")).setAsString(hora);
    m_q.ParamByName(QStringLiteral("id_promo_it")).setAsInteger(item.toLongLong());
    m_q.ExecSQL();
    return m_q.RowsAffected() == 1;
}

// Answers false when no row had this id, for instance on a second delete of the same item.
bool PagueLeveSql::exclui(const QString &item)
{
    m_q.setSql(SqlExclui);
    m_q.ParamByName(QStringLiteral("id_promo_it")).setAsInteger(item.toLongLong());
    m_q.ExecSQL();
    return m_q.RowsAffected() == 1;
}
} // namespace pagueleve
