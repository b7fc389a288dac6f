/*
 * Holds the PostgreSQL statements of the stock and sales reports. Some functions just set the text
 * on the caller's query and bind part of it, leaving the remaining parameters and the opening to
 * the caller; others open the query themselves, several on the report module's shared query. An
 * optional store appears as a condition in the text and as a bound parameter, and the two must be
 * present or absent together. The static stock report adds its totals here in exact integers and
 * falls back to the server's sums when it can't.
 */
#include "reports/estoque/dados/EstoqueSql.h"

#include "core/Data_Module1R.h"
#include "platform/db/DbQuery.h"

#include <functional>
#include <optional>

namespace estoque::sql
{
namespace
{
QString campo(const db::DbQuery &q, const char *nome)
{
    return q.FieldByName(QLatin1String(nome)).AsString();
}

// The statement's rows, each as one text.
QStringList textos(db::DbQuery &q, QString (*texto)(const db::DbQuery &))
{
    // The parameters must already be bound, since the query is opened here.
    q.Open();
    QStringList l;
    for (; !q.Eof(); q.Next())
        l << texto(q);
    return l;
}

void bindLoja(db::DbQuery &q, int loja)
{
    // Mirrors the `loja != 0` tests that add :LOJ to the statements. Store 0 means all stores,
    // with neither condition nor parameter.
    if (loja != 0)
        q.ParamByName(QStringLiteral("LOJ")).setAsInteger(loja);
}
} // namespace

// `qtd` and `ordem` go into the statement's text because a column name and an ordering can't be
// bound, so they must be SQL fragments fixed by the program. The caller still has to bind :DTIN,
// :DTFI and :LIM.
void vendasPorProduto(db::DbQuery &q, const QString &qtd, int loja, const QString &ordem)
{
    q.clearSql();
    // A product may be sold under several codes; the ordered array's first element is the one on
    // its earliest sale in the period, ties going to the lowest id_chave. Grouping by ean instead
    // would split the product into several rows.
    q.addSql(QStringLiteral("SELECT ve.id_prod, pr.descricao, (array_agg(ve.ean ORDER BY ve.dat_vend, ve.id_chave))[1] "
                            "AS ean, "));
    q.addSql(QStringLiteral("SUM(COALESCE(ve.%1, 0)) AS qtd, SUM(COALESCE(ve.val_vend, 0)) AS valor ").arg(qtd));
    q.addSql(QStringLiteral("FROM public.vendas ve JOIN public.produtos pr ON ve.id_prod = pr.id_produto "));
    q.addSql(QStringLiteral("WHERE ve.dat_vend BETWEEN :DTIN AND :DTFI "));
    if (loja != 0)
        q.addSql(QStringLiteral("AND ve.id_loja = :LOJ "));
    q.addSql(QStringLiteral("GROUP BY ve.id_prod, pr.descricao ORDER BY ") + ordem + QStringLiteral(" LIMIT :LIM;"));
    bindLoja(q, loja);
}

void quantidadeEstoque(db::DbQuery &q, int loja, bool porValor)
{
    q.clearSql();
    // The aliases matter to the ordering: PostgreSQL takes a bare name in ORDER BY as the output
    // column, so a null quantity or cost sorts as 0 instead of heading the descending list.
    q.addSql(QStringLiteral("SELECT pe.id_prod, id_loja, pr.id_produto, pr.descricao, pr.categoria, "
                            "COALESCE(pe.qtest, 0) AS qtest, "));
    q.addSql(QStringLiteral("COALESCE(pe.custunit, 0) AS custunit, COALESCE(pe.qtest, 0) * COALESCE(pe.custunit, 0) "
                            "AS valor, pe.abc, pr.classificacao FROM public.prodext pe, public.produtos pr "));
    q.addSql(QStringLiteral("WHERE pe.id_prod = pr.id_produto "));
    if (loja != 0)
        q.addSql(QStringLiteral("AND id_loja = :LOJ "));
    q.addSql(QStringLiteral("AND pr.classificacao = 0 "));
    // by unit cost, not by stock value; equal ones by product
    q.addSql(porValor ? QStringLiteral("ORDER BY custunit DESC, pe.id_prod LIMIT :LIM;")
                      : QStringLiteral("ORDER BY qtest DESC, pe.id_prod LIMIT :LIM;"));
    bindLoja(q, loja);
}

void estoquePorSecao(db::DbQuery &q, int loja)
{
    // every row of the store counts in its category's total; the limit counts categories
    q.clearSql();
    q.addSql(QStringLiteral("SELECT pr.categoria, ca.descricao, SUM(COALESCE(pe.qtest, 0)) AS total "));
    q.addSql(QStringLiteral("FROM public.produtos pr, public.prodext pe, public.categorias ca "));
    // These are inner joins, so a product whose category is not in the table adds to no total.
    q.addSql(QStringLiteral("WHERE pr.id_produto = pe.id_prod AND pr.categoria = ca.id_categoria "));
    if (loja != 0)
        q.addSql(QStringLiteral("AND pe.id_loja = :LOJ "));
    q.addSql(QStringLiteral("GROUP BY pr.categoria, ca.descricao ORDER BY total DESC, pr.categoria LIMIT :LIM;"));
    bindLoja(q, loja);
}

QStringList secoes(db::DbConnection &conexao)
{
    db::DbQuery q(&conexao);
    // Leaves out the codes that end in ".00": "01.02.00" is skipped and "01.02.03" is listed.
    q.setSql(QStringLiteral("SELECT id_categoria, descricao FROM public.categorias "
                            "WHERE id_categoria NOT LIKE :SUP ORDER BY id_categoria;"));
    q.ParamByName(QStringLiteral("SUP")).setAsString(QStringLiteral("%.00"));
    return textos(q, [](const db::DbQuery &r)
                  { return campo(r, "id_categoria") + QStringLiteral(" - ") + campo(r, "descricao"); });
}

void produtosDaSecao(db::DbQuery &q, const QString &categoria, int loja)
{
    q.clearSql();
    q.addSql(QStringLiteral("SELECT pr.id_produto, pr.descricao, pr.categoria, pe.id_loja, pe.id_prod, "
                            "ca.id_categoria, "));
    // Both tables have a descricao; the alias keeps the category's name distinct from the
    // product's.
    q.addSql(QStringLiteral("ca.descricao AS descricao_1, pe.venda, pe.custunit, pe.custmed, pe.qtest "
                            "FROM public.produtos pr, "));
    q.addSql(QStringLiteral("public.prodext pe, public.categorias ca WHERE pr.id_produto = pe.id_prod "
                            "AND ca.id_categoria "));
    q.addSql(QStringLiteral("= pr.categoria AND pr.categoria = :CAT "));
    if (loja != 0)
        q.addSql(QStringLiteral("AND id_loja = :LOJ "));
    // Keeps a product's stores on neighbouring rows; :LIM counts product and store rows, not
    // products.
    q.addSql(QStringLiteral("ORDER BY id_produto, pe.id_loja LIMIT :LIM;"));
    q.ParamByName(QStringLiteral("CAT")).setAsString(categoria);
    bindLoja(q, loja);
}

// The statement has no parameters, so it can be opened as it is.
void categorias(db::DbQuery &q)
{
    q.setSql(QStringLiteral("SELECT id_categoria, descricao FROM public.categorias ORDER BY id_categoria;"));
}

QStringList familiasMarcadas(db::DbConnection &conexao)
{
    db::DbQuery q(&conexao);
    // Products without a family are left out, so the list holds no empty entry on account of a
    // null.
    q.setSql(QStringLiteral("SELECT DISTINCT familia FROM public.produtos WHERE grupo_familia = :GRF "
                            "AND familia IS NOT NULL;"));
    q.ParamByName(QStringLiteral("GRF")).setAsString(QStringLiteral("1"));
    return textos(q, [](const db::DbQuery &r) { return campo(r, "familia"); });
}

// `familias` must be the text form of a PostgreSQL array, such as {A,B}, because the statement
// casts it to text[]. With {} no family matches and just the products marked "1" remain.
void produtosVinculados(db::DbQuery &q, const QString &familias)
{
    // The OR brings in unmarked products that share a listed family. COALESCE keeps the sort text
    // usable, since joining a null to a text with || gives null.
    q.setSql(QStringLiteral("SELECT id_produto, descricao, familia, grupo_familia FROM public.produtos "
                            "WHERE grupo_familia = :GRF OR familia = ANY (CAST(:FAM AS text[])) "
                            "ORDER BY COALESCE(descricao, '') || COALESCE(familia, ''), id_produto;"));
    q.ParamByName(QStringLiteral("GRF")).setAsString(QStringLiteral("1"));
    q.ParamByName(QStringLiteral("FAM")).setAsString(familias);
}

void produtosCompostos(db::DbQuery &q)
{
    q.clearSql();
    // The item's join is an inner one: a component missing from the catalog drops its row, unlike
    // a missing base.
    q.addSql(QStringLiteral("SELECT co.id_composto, co.id_prodbase, co.id_proditem, pr.descricao, co.qtde, "
                            "co.nivel, co.tipo, "));
    // the base product's name in the same statement; a base missing from the catalog prints without one
    q.addSql(QStringLiteral("co.venda, pb.descricao AS descprobase FROM public.composto co "
                            "JOIN public.produtos pr ON co.id_proditem = pr.id_produto "));
    q.addSql(QStringLiteral("LEFT JOIN public.produtos pb ON pb.id_produto = co.id_prodbase "
                            "ORDER BY co.id_prodbase DESC, co.id_composto LIMIT :LIM;"));
}

void grupamentosEspeciais(db::DbQuery &q)
{
    q.clearSql();
    q.addSql(QStringLiteral("SELECT gr.id_grespec, gr.descgr, gi.id_produto, gi.descproduto, gi.data_inc, "));
    // A group without items does not appear, because the join needs a row on both sides.
    q.addSql(QStringLiteral("gi.usu_inc FROM public.grespec gr, public.grespecitens gi "
                            "WHERE gr.id_grespec = gi.id_grespec "));
    q.addSql(QStringLiteral("ORDER BY gr.id_grespec, gi.id_grespecitem;"));
}

namespace
{
// A numeric(18,4) as the server writes it ("-12.3400"), in ten-thousandths; nullopt for any other form (NaN).
std::optional<qint64> quatroCasas(QByteArrayView b)
{
    // The digits are read as one integer with the point skipped: "-12.3400" has its point at index
    // 3 and gives -123400.
    const bool negativo = b.startsWith('-');
    const qsizetype inicio = negativo ? 1 : 0;
    const qsizetype ponto = b.size() - 5;
    // The first test also protects the index: a text too short would make `ponto` negative, and it
    // must fail before b[ponto] is read. At most 14 digits before the point plus 4 after make 18,
    // which fits a qint64, so the loop below can't overflow.
    if (ponto <= inicio || ponto - inicio > 14 || b[ponto] != '.')
        return std::nullopt;
    qint64 n = 0;
    for (qsizetype i = inicio; i < b.size(); ++i)
    {
        if (i == ponto)
            continue;
        if (b[i] < '0' || b[i] > '9')
            return std::nullopt;
        n = n * 10 + (b[i] - '0');
    }
    return negativo ? -n : n;
}

// A sum of products of two numeric(18,4) values as the server writes it: eight decimals, "0." below one.
QByteArray oitoCasas(__int128 soma)
{
    const bool negativo = soma < 0;
    // The sign is removed in unsigned arithmetic, where even the lowest __int128 has a magnitude
    // that fits.
    unsigned __int128 n = negativo ? -static_cast<unsigned __int128>(soma) : static_cast<unsigned __int128>(soma);
    char texto[64];
    int i = sizeof texto;
    // Digits are written from the end of the buffer backwards. At least ten passes are made: eight
    // decimals, the point and one whole digit. So 5 gives "0.00000005" and 2468000000 gives
    // "24.68000000". The pass that writes the point consumes no digit.
    for (int casa = 0; casa < 10 || n > 0; ++casa)
    {
        if (casa == 8)
            texto[--i] = '.';
        else
        {
            texto[--i] = char('0' + int(n % 10));
            n /= 10;
        }
    }
    if (negativo)
        texto[--i] = '-';
    return QByteArray(texto + i, qsizetype(sizeof texto) - i);
}

// The two totals of the positions, summed from the rows the statement brought as the server's SUM would give them
// (exact, NULL products left out, NULL when there is none), and put on every row. False, with nothing put, when a
// value is not of the plain form or a sum would not fit: the server then sums them.
bool somaTotais(db::DbQuery &q, int custunit, int custmed, int qtest, int custo, int medio)
{
    __int128 somaUnit = 0, somaMedio = 0;
    bool algumUnit = false, algumMedio = false;
    // Adds one product to a total and returns false when the value can't be read or the sum
    // overflows. A null cost succeeds without adding, as SUM ignores it.
    const auto soma = [&](int coluna, qint64 qtd, __int128 &total, bool &algum)
    {
        if (q.isNull(coluna))
            return true;
        const auto v = quatroCasas(q.bytes(coluna));
        algum = true;
        // Two values of up to 18 digits multiply to less than 10^36, which fits __int128; it is
        // the running total that needs the overflow check.
        return v && !__builtin_add_overflow(total, __int128(*v) * qtd, &total);
    };
    for (q.First(); !q.Eof(); q.Next())
    {
        // A null quantity makes both products null, so the row counts in neither total.
        if (q.isNull(qtest))
            continue;
        const auto qtd = quatroCasas(q.bytes(qtest));
        if (!qtd || !soma(custunit, *qtd, somaUnit, algumUnit) || !soma(custmed, *qtd, somaMedio, algumMedio))
            return false;
    }
    // Returns to the first row, because the report reads the same open query next.
    q.First();
    // With no product to add, the column keeps the NULL from the statement, which is what SUM
    // would return.
    if (algumUnit)
        q.setColumn(custo, oitoCasas(somaUnit));
    if (algumMedio)
        q.setColumn(medio, oitoCasas(somaMedio));
    return true;
}
} // namespace

void abreEstaticos(TDataModule1R &relatorio, const QString &ini, const QString &fim, bool faixa,
                   const QString &primeiro, const QString &ultimo, int filtro)
{
    // Product ids are bigint: the key's first ten digits are read so.
    static const QString Selecao = QStringLiteral("FROM public.prod_estatico e LEFT JOIN public.produtos p "
                                                  "ON (CAST(substring(e.id_estatico, 1, 10) AS bigint) = p.id_produto) "
                                                  "WHERE e.dat_fim >= :DI AND e.dat_fim <= :DF ");
    // `filtro` is the index: 0 all, 1 zero stock, 2 negative, 3 positive. value() gives an empty
    // text for an index outside the list, so that also means no filter.
    static const QStringList filtros = {QString(), QStringLiteral("AND e.qtest = 0 "),
                                        QStringLiteral("AND e.qtest < 0 "), QStringLiteral("AND e.qtest > 0 ")};
    db::DbQuery &q = relatorio.Qry1;
    // The totals are summed here from the rows: as a window of the statement they made the server keep and send
    // them all again; only for values of another form does it sum them.
    for (const bool noServidor : {false, true})
    {
        q.Close();
        // The column order is tied to the positions given to somaTotais: custunit 2, custmed 3,
        // qtest 4, custo 7, medio 8. The first pass selects NULL totals as places to fill; the
        // second lets the server compute them.
        q.setSql(QStringLiteral("SELECT e.id_estatico, p.descricao, e.custunit, e.custmed, e.qtest, e.dat_fim, "
                                "e.dat_encerra, ") +
                 (noServidor ? QStringLiteral("SUM(e.custunit * e.qtest) OVER () AS custo, "
                                              "SUM(e.custmed * e.qtest) OVER () AS medio ")
                             : QStringLiteral("CAST(NULL AS numeric) AS custo, CAST(NULL AS numeric) AS medio ")) +
                 Selecao + (faixa ? QStringLiteral("AND p.descricao >= :PI AND p.descricao <= :PF ") : QString()) +
                 filtros.value(filtro) + QStringLiteral("ORDER BY p.descricao, e.id_loja, e.dat_fim;"));
        q.ParamByName(QStringLiteral("DI")).setAsString(ini);
        q.ParamByName(QStringLiteral("DF")).setAsString(fim);
        // :PI and :PF are in the text just when `faixa` is set. With it, rows whose product is
        // missing drop out too, since their description is null.
        if (faixa)
        {
            q.ParamByName(QStringLiteral("PI")).setAsString(primeiro);
            q.ParamByName(QStringLiteral("PF")).setAsString(ultimo);
        }
        q.Open();
        // Leaves the query open for the report. If the local sum fails, the next pass closes it
        // and runs the statement again with the server's totals.
        if (noServidor || somaTotais(q, 2, 3, 4, 7, 8))
            return;
    }
}

namespace
{
// Expects the products table under the alias `a`, and ends inside the WHERE so that further
// conditions can follow with AND. A product without stock rows stays in the result until a store
// is chosen; the condition on c.id_loja then removes it.
const QString JuncoesFaixa = QStringLiteral("LEFT JOIN public.categorias b ON (a.categoria = b.id_categoria) "
                                            "LEFT JOIN public.prodext c ON (a.id_produto = c.id_prod) "
                                            "WHERE categoria >= :CI AND categoria <= :CF ");

QString juncoesFaixa(const FaixaCategorias &f)
{
    return JuncoesFaixa + (f.loja.isEmpty() ? QString() : QStringLiteral("AND c.id_loja = :LOJ "));
}

// The range and the store, bound; the store only when one is chosen.
void bindFaixa(db::DbQuery &q, const FaixaCategorias &f)
{
    q.ParamByName(QStringLiteral("CI")).setAsString(f.ini);
    q.ParamByName(QStringLiteral("CF")).setAsString(f.fim);
    // The same emptiness test that adds :LOJ in juncoesFaixa; the code is converted to a number,
    // so "03" binds 3.
    if (!f.loja.isEmpty())
        q.ParamByName(QStringLiteral("LOJ")).setAsInteger(f.loja.toInt());
}

// The statement `prepara` sets, read in big blocks on the report module's query.
void abreNoModulo(TDataModule1R &relatorio, const std::function<void(db::DbQuery &)> &prepara)
{
    db::DbQuery &q = relatorio.Qry1;
    // The module's query is shared, so an earlier result must be closed before the text changes.
    // The block size is set before opening, ahead of the first read.
    q.Close();
    prepara(q);
    q.setFetchBlock(80000);
    q.Open();
}
} // namespace

int contaEstoqueFaixa(db::DbConnection &conexao, const FaixaCategorias &faixa)
{
    db::DbQuery q(&conexao);
    // Uses the same joins, conditions and binding as abreEstoqueFaixa, so the count is of the rows
    // that report would list.
    q.setSql(QStringLiteral("SELECT count(*) AS nregs FROM public.produtos a ") + juncoesFaixa(faixa));
    bindFaixa(q, faixa);
    q.Open();
    return q.Eof() ? 0 : int(q.Fields(0).AsInteger());
}

void abreEstoqueFaixa(TDataModule1R &relatorio, const FaixaCategorias &faixa)
{
    // The lambda's references are good because abreNoModulo runs it before returning.
    abreNoModulo(relatorio,
                 [&](db::DbQuery &q)
                 {
                     q.setSql(QStringLiteral("SELECT c.id_loja, b.descricao, id_produto, a.descricao AS descricao_1, "
                                             "categoria, qtdcaixa, c.qtest, custunit, venda, custimpo "
                                             "FROM public.produtos a ") +
                              juncoesFaixa(faixa) + QStringLiteral("ORDER BY categoria, a.descricao, c.id_loja"));
                     bindFaixa(q, faixa);
                 });
}

void abreCmvFaixa(TDataModule1R &relatorio, const FaixaCategorias &faixa, const QString &diaIni, const QString &diaFim)
{
    abreNoModulo(relatorio,
                 [&](db::DbQuery &q)
                 {
                     q.clearSql();
                     // Rounding comes after the sum, so cents are rounded once per category and
                     // not once per sale.
                     q.addSql(QStringLiteral("SELECT categoria, c.descricao, round(sum(val_vend), 2) AS vendas, "
                                             "round(sum(custmed * qtd_unid), 2) AS medio, "
                                             "round(sum(custunit * qtd_unid), 2) AS custo "));
                     q.addSql(QStringLiteral("FROM public.vendas LEFT JOIN public.produtos AS p ON "
                                             "(id_prod = id_produto) "
                                             "LEFT JOIN public.categorias AS c ON (p.categoria = c.id_categoria) "));
                     // The store condition is fixed here, unlike in the stock listing, so
                     // `faixa.loja` must be filled: bindFaixa leaves :LOJ unbound for an empty
                     // store. Sales whose product has no category fail the range test and are left
                     // out.
                     q.addSql(QStringLiteral("WHERE (dat_vend >= :DI AND dat_vend <= :DF) AND (categoria >= :CI AND "
                                             "categoria <= :CF) AND id_loja = :LOJ "));
                     q.addSql(QStringLiteral("GROUP BY p.categoria, c.descricao ORDER BY p.categoria;"));
                     q.ParamByName(QStringLiteral("DI")).setAsString(diaIni);
                     q.ParamByName(QStringLiteral("DF")).setAsString(diaFim);
                     bindFaixa(q, faixa);
                 });
}
} // namespace estoque::sql
