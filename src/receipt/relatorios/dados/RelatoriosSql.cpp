/*
 * Builds the SQL of the receipt reports and turns result rows into plain structs. The prepara
 * functions only set text and parameters on a query the caller owns, and leave opening it to the
 * caller. The RelatoriosSql methods go the whole way on the member query m_q: set the text, bind,
 * open, read and close. Because they share that query, each method finishes reading before the
 * next may start. Filter values are bound as parameters, while the text pasted into statements
 * comes from constants in this file. Period bounds are yymmdd strings compared as text.
 */
#include "receipt/relatorios/dados/RelatoriosSql.h"

#include "core/Data_Module1R.h"

namespace receipt::relatorios
{
namespace
{
// A date kept as yymmdd, printed as dd/mm/yyyy under the column's own name; anything else as stored.
QString dataImpressa(const QString &coluna, const QString &nome)
{
    // For 240305 the pieces are day 05, month 03 and year 24, giving 05/03/2024; the century is
    // always 20. The six-digit test sends empty or odd values to the ELSE branch unchanged.
    return QStringLiteral("CASE WHEN %1 ~ '^[0-9]{6}$' THEN substr(%1, 5, 2) || '/' || substr(%1, 3, 2) || '/20' || "
                          "substr(%1, 1, 2) ELSE %1 END AS %2")
        .arg(coluna, nome);
}

// The select list is left open with a trailing comma, because espelhoDe puts the sale-price column
// next and ColunasEspelhoFim closes it. Only emissao is converted for printing here; recebimento
// and dtdg go out as stored, unlike in preparaNotaItens.
const QString ColunasEspelho =
    QStringLiteral("SELECT a.natop, a.cnpj, a.nota, a.serie, a.modelo, ") +
    dataImpressa(QStringLiteral("a.emissao"), QStringLiteral("emissao")) + QStringLiteral(
    ", a.recebimento, a.dtdg, a.hora_dg, a.vltotal, "
    "b.id_prod, b.custunit, b.custimpo, b.cst, c.descricao, b.qtd_entrada, "
    "unidades_embalagem(b.qtd_entrada, b.qcom) AS qcom, b.vprod, b.custant, b.cfop, ");
// An item belongs to the note whose id is the first 26 characters of its own id. The joins are
// inner, so an item without its product, user, supplier or store row is not printed. Store 3 is
// padded to '03' to match the code kept in the note.
const QString ColunasEspelhoFim = QStringLiteral(
    "b.origem, b.picms, b.redbc, b.ncm, b.dtdg, a.loja, d.nome_usuario, e.razaosocial, f.fantasia "
    "FROM nota a JOIN nota_items b ON a.id_nf = substr(b.id_nfi, 1, 26) "
    "JOIN produtos c ON c.id_produto = b.id_prod "
    "JOIN usuarios d ON a.id_usu = d.id_usuario "
    "JOIN fornecclientes e ON a.cnpj = e.id_cnpj "
    // the store code is text: compared as text, so a note with a bad code drops out instead of failing
    "JOIN lojas f ON lpad(f.id_loja::text, 2, '0') = a.loja ");
// It refers to aliases c and f and so must follow ColunasEspelhoFim. Being an inner join, it drops
// items whose product has no prodext row for the note's store.
const QString JuntaPrecoAtual = QStringLiteral("JOIN prodext g ON g.id_prod = c.id_produto AND g.id_loja = f.id_loja ");
const QString OrdemEspelho = QStringLiteral("ORDER BY a.id_nf, b.sequencia");

QString colunaData(DataBase b)
{
    switch (b)
    {
    case DataBase::Recebimento:
        return QStringLiteral("recebimento");
    case DataBase::Emissao:
        return QStringLiteral("emissao");
    // Digitacao leaves the switch for the final return, which also serves as the answer for a
    // value outside the enumeration.
    case DataBase::Digitacao:
        break;
    }
    return QStringLiteral("dtdg");
}

// Both choices deliver the price under the name venda2, so one report model serves them both. The
// prodext join is added only for the current price, the one case in which alias g is used.
QString espelhoDe(PrecoEspelho preco)
{
    return ColunasEspelho +
           (preco == PrecoEspelho::NaEntrada ? QStringLiteral("b.venda2, ") : QStringLiteral("g.venda AS venda2, ")) +
           ColunasEspelhoFim + (preco == PrecoEspelho::Atual ? JuntaPrecoAtual : QString());
}

// The position is the stored condition code, from 0 "Boleto Pendente" to 9 "Débito", so the order
// must not change. condicaoPorExtenso and preparaResumo both count on ten entries.
const char *const Condicoes[] = {"Boleto Pendente", "Veio Boleto",    "Carteira",       "Prorrogação",
                                 "Vale Interno",    "Dup.c/Desconto", "Cartão",         "Dup.Vinculada",
                                 "Dup.c/Encargos",  "Débito"};

// The key function is applied to the parameter and not to the column, so the stored id_cnpj is
// compared as it is.
const QString SqlFornecedor =
    QStringLiteral("SELECT razaosocial FROM fornecclientes WHERE id_cnpj = chave_parceiro(:cnpj)");
const QString SqlNota = QStringLiteral("SELECT loja FROM nota WHERE id_nf = :id_nf");
const QString SqlVendasDia = QStringLiteral(
    "SELECT dat_vend, sum(qtd_vend) AS qtde, sum(val_vend) AS valor FROM vendas "
    "WHERE dat_vend >= :ini AND dat_vend <= :fim AND id_prod = :prod GROUP BY dat_vend ORDER BY dat_vend");
// The left joins keep an item even when its supplier or note header is missing. The cfop test
// ignores the first character, so '1202' and '2202' are both left out; a NULL cfop is left out
// too, since the comparison is then not true.
const QString SqlCompras = QStringLiteral(
    "SELECT n1.natop, f.razaosocial, n.nota, n.recebimento, n.qtd_entrada, n.custunit, "
    "n.qtd_entrada * n.custunit AS valtot FROM nota_items n "
    "LEFT JOIN fornecclientes f ON n.cnpj = f.id_cnpj "
    "LEFT JOIN nota n1 ON substring(n.id_nfi, 1, 26) = n1.id_nf "
    "WHERE n.recebimento >= :ini AND n.recebimento <= :fim AND n.id_prod = :prod "
    "AND substring(n.cfop, 2, 3) <> '202' ORDER BY n.recebimento, n.id_nfi");
// The text stops after the conditions so that itensMovimento can add a store filter before the
// ORDER BY. Rows with a NULL tipo_nf fail the <> test and are not returned.
const QString SqlItensMov = QStringLiteral(
    "SELECT tpnf, loja, cnpj, nota, serie, recebimento, dtdg, qtd_entrada FROM nota_items "
    "WHERE id_prod = :prod AND dtdg >= :ini AND dtdg <= :fim AND tipo_nf <> 'V'");
// Incomplete without the GROUP BY that vendasMovimento appends: the two dates stand beside a sum
// and have to be grouped.
const QString SqlVendasMov = QStringLiteral(
    "SELECT sum(qtd_unid) AS qtde, dat_vend, dat_atu FROM vendas "
    "WHERE id_prod = :prod AND dat_vend >= :ini AND dat_vend <= :fim");
// %1 takes the value expression, %2 the note-type condition and %3 an optional store condition
// that brings its own trailing space. Totals are per product and dtdg. The category bounds test
// the joined product, so items without a catalog row drop out despite the left join.
const QString SqlGrupoNotas = QStringLiteral(
    "SELECT ni.id_prod, p.descricao AS d1, p.categoria, c.descricao AS d2, sum(ni.qtd_entrada) AS totqtd, %1 AS totcust, "
    "ni.dtdg, p.venda_padrao FROM nota_items ni "
    "LEFT JOIN produtos p ON p.id_produto = ni.id_prod "
    "LEFT JOIN categorias c ON p.categoria = c.id_categoria "
    "WHERE ni.dtdg >= :ini AND ni.dtdg <= :fim AND p.categoria >= :cat1 AND p.categoria <= :cat2 %2 %3"
    "GROUP BY ni.id_prod, p.categoria, ni.dtdg, p.descricao, c.descricao, p.venda_padrao "
    "ORDER BY p.categoria, ni.dtdg, ni.id_prod");
// Must return the same eight columns in the same order as SqlGrupoNotas, because grupos reads both
// by position. Sales are not split by day, hence the empty dtdg, and a product comes back once for
// the whole period. A sold product missing from the catalog is dropped by the inner join.
const QString SqlGrupoVendas = QStringLiteral(
    "SELECT d1.id_prod, d3.descricao AS d1, d3.categoria, cc.descricao AS d2, d1.totqtd, d1.totcust, "
    "'' AS dtdg, d3.venda_padrao FROM "
    // summed per product before the catalog join: a month of a large chain is millions of sales rows
    "(SELECT v.id_prod, sum(v.qtd_unid) AS totqtd, sum(v.val_vend) AS totcust FROM vendas v "
    "WHERE v.dat_vend >= :ini AND v.dat_vend <= :fim %1"
    "GROUP BY v.id_prod) d1 "
    "JOIN produtos d3 ON d1.id_prod = d3.id_produto "
    "LEFT JOIN categorias cc ON d3.categoria = cc.id_categoria "
    "WHERE d3.categoria >= :cat1 AND d3.categoria <= :cat2 "
    "ORDER BY d3.categoria, d3.descricao, d1.id_prod");

// Call it after setSql, with a statement that contains both :ini and :fim. Both bounds are
// inclusive in the statements of this file.
void periodo(db::DbQuery &q, const QString &ini, const QString &fim)
{
    q.ParamByName(QStringLiteral("ini")).setAsString(ini);
    q.ParamByName(QStringLiteral("fim")).setAsString(fim);
}
} // namespace

// The query is left unopened. With PrecoEspelho::Atual the result can have fewer lines than with
// NaEntrada, because of the inner join to prodext.
void preparaEspelhoNota(db::DbQuery &q, PrecoEspelho preco, const QString &idNf)
{
    q.setSql(espelhoDe(preco) + QStringLiteral("WHERE a.id_nf = :id_nf ") + OrdemEspelho);
    q.ParamByName(QStringLiteral("id_nf")).setAsString(idNf);
}

// Prints the price at entry only, so there is no price choice. Here the note's store code is
// stripped to match the number, '03' becoming '3', whereas the mirror statement pads the number
// instead. The tables are joined by the conditions in the WHERE clause, so an item without a
// matching row in each of them is left out.
void preparaNotaItens(db::DbQuery &q, const QString &idNf)
{
    // the note's dates printed as dates, under their own names
    q.setSql(QStringLiteral("SELECT a.cnpj, a.nota, a.serie, a.modelo, ") +
             dataImpressa(QStringLiteral("a.emissao"), QStringLiteral("emissao")) + QStringLiteral(", ") +
             dataImpressa(QStringLiteral("a.recebimento"), QStringLiteral("recebimento")) + QStringLiteral(", ") +
             dataImpressa(QStringLiteral("a.dtdg"), QStringLiteral("dtdg")) + QStringLiteral(
        ", a.hora_dg, a.vltotal, "
        "b.id_prod, b.custunit, b.custimpo, b.cst, c.descricao, b.qtd_entrada, "
        "unidades_embalagem(b.qtd_entrada, b.qcom) AS qcom, b.vprod, b.custant, b.cfop, "
        "b.venda2, b.origem, b.picms, b.redbc, b.ncm, b.dtdg, a.loja, d.nome_usuario, e.razaosocial, f.fantasia "
        "FROM nota a, nota_items b, produtos c, usuarios d, fornecclientes e, lojas f "
        "WHERE a.id_nf = :id_nf AND a.id_nf = substr(b.id_nfi, 1, 26) AND c.id_produto = b.id_prod "
        "AND a.id_usu = d.id_usuario AND a.cnpj = e.id_cnpj AND f.id_loja::text = ltrim(trim(a.loja), '0') "
        "ORDER BY a.id_nf, b.sequencia"));
    q.ParamByName(QStringLiteral("id_nf")).setAsString(idNf);
}

void preparaEspelhoPeriodo(db::DbQuery &q, PrecoEspelho preco, const FiltroPeriodo &f)
{
    const QString col = QStringLiteral("a.") + colunaData(f.base);
    // A single arg call fills both places of %1, so the two bounds always test the same date
    // column.
    QString where = QStringLiteral("WHERE %1 >= :ini AND %1 <= :fim ").arg(col);
    // upper makes the search ignore case, and the word may stand anywhere in natop. A note with a
    // NULL natop does not match.
    if (f.somenteBonif)
        where += QStringLiteral("AND upper(a.natop) LIKE '%BONIF%' ");
    where += QStringLiteral("AND a.tpnf = '0' ");
    if (!f.loja.isEmpty())
        where += QStringLiteral("AND a.loja = :loja ");
    if (!f.cnpj.isEmpty())
        where += QStringLiteral("AND a.cnpj = chave_parceiro(:cnpj) ");
    where += QStringLiteral("AND upper(a.tipo_nf) = 'E' ");
    q.setSql(espelhoDe(preco) + where + OrdemEspelho);
    periodo(q, f.ini, f.fim);
    // These repeat the tests that added the clauses above; the pairs must change together, so that
    // each parameter is bound exactly when its clause is in the text.
    if (!f.loja.isEmpty())
        q.ParamByName(QStringLiteral("loja")).setAsString(f.loja);
    if (!f.cnpj.isEmpty())
        q.ParamByName(QStringLiteral("cnpj")).setAsString(f.cnpj);
}

QString condicaoPorExtenso(int condicao)
{
    // Keeps the index inside the ten labels; a code such as 10 or -1 gets an empty text.
    if (condicao < 0 || condicao > 9)
        return {};
    return QString::fromUtf8(Condicoes[condicao]);
}

void preparaResumo(db::DbQuery &q, const FiltroResumo &f)
{
    // Grows into ", CASE WHEN p.condicao = 0 THEN 'Boleto Pendente' ... END AS tip ", so the
    // database returns the label with each row. There is no ELSE: a note without an instalment, or
    // with another code, gets NULL. The labels are pasted between single quotes, so none of them
    // may contain one.
    QString tip = QStringLiteral(", CASE");
    for (int i = 0; i <= 9; ++i)
        tip += QStringLiteral(" WHEN p.condicao = %1 THEN '%2'").arg(i).arg(condicaoPorExtenso(i));
    tip += QStringLiteral(" END AS tip ");
    // Only instalment '001' is joined, so vencto is the first due date and further instalments do
    // not repeat the note. The left joins keep notes that have no instalment or no supplier row.
    QString sql = QStringLiteral("SELECT n.natop, n.loja, n.cnpj, f.razaosocial, n.nota, n.serie, n.emissao, "
                                 "p.vencto, n.vltotal, p.condicao") +
                  tip +
                  QStringLiteral("FROM nota n LEFT JOIN parcelas p ON p.cnpj = n.cnpj AND p.nota = n.nota "
                                 "AND p.serie = n.serie AND p.parcela = '001' "
                                 "LEFT JOIN fornecclientes f ON n.cnpj = f.id_cnpj "
                                 "WHERE n.recebimento >= :ini AND n.recebimento <= :fim AND n.loja = :loja "
                                 "AND n.tpnf = '0' ");
    if (f.somenteBonif)
        sql += QStringLiteral("AND upper(n.natop) LIKE '%BONIF%' ");
    // an empty bound lists nothing (as text it would let every date through)
    if (f.ini.isEmpty() || f.fim.isEmpty())
        sql += QStringLiteral("AND false ");
    // Sorting by cnpj first keeps the notes of one supplier together, in order of receipt; id_nf
    // settles ties so that the order is repeatable.
    sql += f.porFornecedor ? QStringLiteral("ORDER BY n.cnpj, n.recebimento, n.id_nf")
                           : QStringLiteral("ORDER BY n.recebimento, n.id_nf");
    q.setSql(sql);
    periodo(q, f.ini, f.fim);
    // The store is required here: the condition is always in the statement, and an empty code does
    // not mean every store as it does in preparaEspelhoPeriodo.
    q.ParamByName(QStringLiteral("loja")).setAsString(f.loja);
}

// nullopt means that no row matched, which Testa_Cnpj reports as an unregistered supplier. Only
// the first row is read.
std::optional<QString> RelatoriosSql::razaoSocial(const QString &cnpj)
{
    m_q.setSql(SqlFornecedor);
    m_q.ParamByName(QStringLiteral("cnpj")).setAsString(cnpj);
    m_q.Open();
    std::optional<QString> r;
    if (!m_q.Eof())
        r = m_q.Fields(0).AsString();
    m_q.Close();
    return r;
}

// The id must match the stored one exactly. nullopt says that there is no such note, which differs
// from a note whose store is blank.
std::optional<QString> RelatoriosSql::lojaDaNota(const QString &idNf)
{
    m_q.setSql(SqlNota);
    m_q.ParamByName(QStringLiteral("id_nf")).setAsString(idNf);
    m_q.Open();
    std::optional<QString> r;
    if (!m_q.Eof())
        r = m_q.Fields(0).AsString();
    m_q.Close();
    return r;
}

// Ignores f.cnpj and does not test tipo_nf, both of which preparaEspelhoPeriodo does. A true
// answer therefore does not promise that the mirror has lines for the same filter.
bool RelatoriosSql::existeNotaNoPeriodo(const FiltroPeriodo &f)
{
    QString sql = QStringLiteral("SELECT 1 FROM nota WHERE %1 >= :ini AND %1 <= :fim ").arg(colunaData(f.base));
    if (f.somenteBonif)
        sql += QStringLiteral("AND upper(natop) LIKE '%BONIF%' ");
    sql += QStringLiteral("AND tpnf = '0' ");
    if (!f.loja.isEmpty())
        sql += QStringLiteral("AND loja = :loja ");
    // One row is enough to answer the question, so the search stops at the first match.
    m_q.setSql(sql + QStringLiteral("LIMIT 1"));
    periodo(m_q, f.ini, f.fim);
    if (!f.loja.isEmpty())
        m_q.ParamByName(QStringLiteral("loja")).setAsString(f.loja);
    m_q.Open();
    const bool achou = !m_q.Eof();
    m_q.Close();
    return achou;
}

// Sums the sales of every store, as the statement has no store condition. Days without sales have
// no entry, so a caller must not expect one element per calendar day.
QList<VendaDia> RelatoriosSql::vendasPorDia(const QString &idProd, const QString &ini, const QString &fim)
{
    m_q.setSql(SqlVendasDia);
    periodo(m_q, ini, fim);
    m_q.ParamByName(QStringLiteral("prod")).setAsString(idProd);
    m_q.Open();
    QList<VendaDia> out;
    for (; !m_q.Eof(); m_q.Next())
        out.append({m_q.Fields(0).AsString(), m_q.Fields(1).AsString(), m_q.Fields(2).AsCurrency()});
    m_q.Close();
    return out;
}

QList<ItemRecebido> RelatoriosSql::itensRecebidos(const QString &idProd, const QString &ini, const QString &fim)
{
    m_q.setSql(SqlCompras);
    periodo(m_q, ini, fim);
    m_q.ParamByName(QStringLiteral("prod")).setAsString(idProd);
    m_q.Open();
    QList<ItemRecebido> out;
    // Fields are read by position, so the select list of SqlCompras and the members of
    // ItemRecebido have to stay in the same order. The last value, quantity times unit cost, is
    // computed by the database.
    for (; !m_q.Eof(); m_q.Next())
        out.append({m_q.Fields(0).AsString(), m_q.Fields(1).AsString(), m_q.Fields(2).AsString(),
                    m_q.Fields(3).AsString(), m_q.Fields(4).AsCurrency(), m_q.Fields(5).AsCurrency(),
                    m_q.Fields(6).AsCurrency()});
    m_q.Close();
    return out;
}

QList<ItemNotaMov> RelatoriosSql::itensMovimento(qint64 idProd, const QString &ini, const QString &fim,
                                                 const QString &loja)
{
    // The store condition has to go between the base text and the ORDER BY. An empty `loja` leaves
    // it out and returns the movements of every store.
    m_q.setSql(SqlItensMov + (loja.isEmpty() ? QString() : QStringLiteral(" AND loja = :loja")) +
               QStringLiteral(" ORDER BY dtdg, id_nfi"));
    periodo(m_q, ini, fim);
    m_q.ParamByName(QStringLiteral("prod")).setAsInteger(idProd);
    if (!loja.isEmpty())
        m_q.ParamByName(QStringLiteral("loja")).setAsString(loja);
    m_q.Open();
    QList<ItemNotaMov> out;
    for (; !m_q.Eof(); m_q.Next())
        out.append({m_q.FieldByName(QStringLiteral("tpnf")).AsString(), m_q.FieldByName(QStringLiteral("cnpj")).AsString(),
                    m_q.FieldByName(QStringLiteral("nota")).AsString(),
                    m_q.FieldByName(QStringLiteral("recebimento")).AsString(),
                    m_q.FieldByName(QStringLiteral("dtdg")).AsString(),
                    m_q.FieldByName(QStringLiteral("qtd_entrada")).AsCurrency()});
    m_q.Close();
    return out;
}

QList<VendaMov> RelatoriosSql::vendasMovimento(qint64 idProd, const QString &ini, const QString &fim,
                                               const QString &loja)
{
    m_q.setSql(SqlVendasMov + (loja.isEmpty() ? QString() : QStringLiteral(" AND id_loja = :loja")) +
               QStringLiteral(" GROUP BY dat_vend, dat_atu ORDER BY dat_vend, dat_atu"));
    periodo(m_q, ini, fim);
    m_q.ParamByName(QStringLiteral("prod")).setAsInteger(idProd);
    if (!loja.isEmpty())
        m_q.ParamByName(QStringLiteral("loja")).setAsInteger(loja.toInt());
    // The sales table keeps the store as a number, so "03" is bound as 3, while itensMovimento
    // binds the two-digit text itself.
    m_q.Open();
    QList<VendaMov> out;
    // The sum is the first column of the statement but the last member of VendaMov, hence the
    // order 1, 2, 0.
    for (; !m_q.Eof(); m_q.Next())
        out.append({m_q.Fields(1).AsString(), m_q.Fields(2).AsString(), m_q.Fields(0).AsCurrency()});
    m_q.Close();
    return out;
}

QList<GrupoCategoria> RelatoriosSql::grupos(Grupo g, const QString &ini, const QString &fim, const QString &cat1,
                                            const QString &cat2, const QString &loja)
{
    // Sales use their own statement; entries and exits share one and differ in what is summed and
    // which notes count. Entries take tpnf '0' and add unit cost times quantity, so 10 units at
    // 2.50 add 25.00. The remaining group takes tpnf '1' without tipo_nf 'V' and adds vprod.
    if (g == Grupo::Vendas)
        m_q.setSql(SqlGrupoVendas.arg(loja.isEmpty() ? QString() : QStringLiteral("AND v.id_loja = :loja ")));
    else
        m_q.setSql(SqlGrupoNotas.arg(
            g == Grupo::Entradas ? QStringLiteral("sum(ni.custunit * ni.qtd_entrada)") : QStringLiteral("sum(ni.vprod)"),
            g == Grupo::Entradas ? QStringLiteral("AND ni.tpnf = '0'")
                                 : QStringLiteral("AND ni.tipo_nf <> 'V' AND ni.tpnf = '1'"),
            loja.isEmpty() ? QString() : QStringLiteral("AND ni.loja = :loja ")));
    periodo(m_q, ini, fim);
    m_q.ParamByName(QStringLiteral("cat1")).setAsString(cat1);
    m_q.ParamByName(QStringLiteral("cat2")).setAsString(cat2);
    if (!loja.isEmpty())
    {
        // The type follows the column: vendas.id_loja is compared as a number, so "03" becomes 3,
        // and nota_items.loja as text. The outer test matches the one that put :loja into the
        // statement.
        if (g == Grupo::Vendas)
            m_q.ParamByName(QStringLiteral("loja")).setAsInteger(loja.toInt());
        else
            m_q.ParamByName(QStringLiteral("loja")).setAsString(loja);
    }
    m_q.Open();
    QList<GrupoCategoria> out;
    out.reserve(m_q.RecordCount());
    // Column 6, dtdg, is taken before the totals in columns 4 and 5 because GrupoCategoria holds
    // the date there. For sales that date is always empty.
    for (; !m_q.Eof(); m_q.Next())
        out.append({m_q.Fields(0).AsInteger(), m_q.Fields(1).AsString(), m_q.Fields(2).AsString(),
                    m_q.Fields(3).AsString(), m_q.Fields(6).AsString(), m_q.Fields(4).AsCurrency(),
                    m_q.Fields(5).AsCurrency(), m_q.Fields(7).AsCurrency()});
    m_q.Close();
    return out;
}
} // namespace receipt::relatorios
