/*
 * Reads the label rows, offers, products and suppliers from the database, marks price rows as
 * labelled, and decides how a barcode prints. The statements run one after another on the shared
 * query m_q: a method sets the text, then the parameters, then opens it, and closes it before
 * returning. Methods that answer label rows leave the reading to etiquetas(), which goes by column
 * position, so their statements must keep one column order. The list read this way can come back
 * to marcaEtiquetados, which compares it with the stored prices. simboloDoEan works on the text
 * alone and needs no connection.
 */
#include "pricing/etiquetas/dados/EtiquetasSql.h"

#include "platform/sys/BrFormat.h"

namespace etiquetas
{
namespace
{
const QString SqlPromocoes = QStringLiteral(
    "SELECT id_oferta, desc_grup, data_ini, data_fim FROM grupoofertas ORDER BY id_oferta DESC LIMIT 35");
// The store condition stands in WHERE, so the left join to prodext acts as an inner one: a barcode
// whose product has no row in the store finds nothing.
const QString SqlEan = QStringLiteral(
    "SELECT a.ean, b.venda, c.descricao, a.id_prod AS idprod FROM ean a "
    "LEFT JOIN prodext b ON a.id_prod = b.id_prod LEFT JOIN produtos c ON a.id_prod = c.id_produto "
    "WHERE a.ean = :ean AND b.id_loja = :loja LIMIT 1");
// Every list statement answers: barcode, description, category, price, product id.
const QString SqlProduto = QStringLiteral(
    "SELECT c.ean, b.descricao, d.descricao AS descat, a.venda, a.id_prod FROM prodext a "
    "LEFT JOIN produtos b ON a.id_prod = b.id_produto LEFT JOIN ean c ON a.id_prod = c.id_prod "
    "LEFT JOIN categorias d ON b.categoria = d.id_categoria "
    "WHERE a.id_prod = :id AND a.id_loja = :loja ORDER BY c.ean DESC NULLS LAST LIMIT 1");
// A row never labelled may hold a null mark: it is not labelled either.
const QString SqlAlterados = QStringLiteral(
    "SELECT DISTINCT ON (a.id_prod) c.ean, b.descricao AS desc, d.descricao AS descat, a.venda, a.id_prod "
    "FROM prodext a LEFT JOIN produtos b ON a.id_prod = b.id_produto "
    "LEFT JOIN categorias d ON b.categoria = d.id_categoria LEFT JOIN ean c ON a.id_prod = c.id_prod "
    "WHERE a.id_loja = :loja AND a.dat_preco >= :ini AND a.dat_preco <= :fim "
    "AND coalesce(a.dat_exc, '') <> '010101' ORDER BY a.id_prod, c.ean DESC NULLS LAST");
// The log only tells which products changed; the price is the store's current one. As the store is
// tested in the join and not in WHERE, a logged product without a prodext row is still listed,
// with a null price. DISTINCT ON folds several changes of one product into a single row, the one
// with the highest barcode.
const QString SqlAlteradosLog = QStringLiteral(
    "SELECT DISTINCT ON (a.id_prod) c.ean, b.descricao AS desc, d.descricao AS descat, e.venda, a.id_prod "
    "FROM alt_precos a LEFT JOIN produtos b ON a.id_prod = b.id_produto "
    "LEFT JOIN categorias d ON b.categoria = d.id_categoria LEFT JOIN ean c ON a.id_prod = c.id_prod "
    "LEFT JOIN prodext e ON e.id_prod = a.id_prod AND e.id_loja = a.id_loja "
    "WHERE a.id_loja = :loja AND a.datpreco BETWEEN :ini AND :fim ORDER BY a.id_prod, c.ean DESC NULLS LAST");
// The prices are those of the offer's items, with no store involved. The CASE keeps the price in
// fourth place whichever of the two is asked for.
const QString SqlPromo = QStringLiteral(
    "SELECT DISTINCT ON (a.id_produto) c.ean, b.descricao AS desc, d.descricao AS descat, "
    "CASE WHEN :retorno THEN a.venda_retorno ELSE a.venda_promo END, a.id_produto "
    "FROM itensoferta a LEFT JOIN produtos b ON a.id_produto = b.id_produto "
    "LEFT JOIN categorias d ON b.categoria = d.id_categoria LEFT JOIN ean c ON a.id_produto = c.id_prod "
    "WHERE a.id_grupooferta_fk = :grupo ORDER BY a.id_produto, c.ean DESC NULLS LAST");
// The store's rows of the period are locked first in product order (trava_estoque), as every writer of stock rows
// takes them: never a deadlock with an end of day or a note writing some of them.
const QString SqlMarca = QStringLiteral(
    "WITH trava AS (SELECT trava_estoque(array_agg(x.id_loja), array_agg(x.id_prod)) FROM prodext x "
    "WHERE x.id_loja = :loja AND x.dat_preco BETWEEN :ini AND :fim) "
    "UPDATE prodext x SET dat_exc = '010101' FROM trava "
    "WHERE x.id_loja = :loja AND x.dat_preco BETWEEN :ini AND :fim "
    "AND (EXISTS (SELECT 1 FROM unnest(CAST(:eans AS text[]), CAST(:precos AS numeric[])) v(ean, preco) "
    "JOIN ean e ON e.ean = v.ean WHERE e.id_prod = x.id_prod AND round(x.venda, 2) = v.preco) "
    "OR NOT EXISTS (SELECT 1 FROM ean e WHERE e.id_prod = x.id_prod))");
// The key passes through the database's chave_parceiro before the comparison. fornecedor() reads
// columns 0 and 2 by position, so new columns belong at the end.
const QString SqlFornecedor = QStringLiteral(
    "SELECT id_cnpj, inscricao, razaosocial, fantasia, endereco, tipo_id FROM fornecclientes "
    "WHERE id_cnpj = chave_parceiro(:cnpj)");
// An item's key begins with the 26 characters of its note's key, which is what joins the two
// tables.
const QString SqlNota = QStringLiteral(
    "SELECT DISTINCT ON (b.id_prod) ea.ean, c.descricao, ct.descricao AS descat, g.venda AS venda2, b.id_prod AS id "
    "FROM nota a JOIN nota_items b ON a.id_nf = substr(b.id_nfi, 1, 26) "
    "JOIN produtos c ON c.id_produto = b.id_prod JOIN prodext g ON g.id_prod = b.id_prod AND g.id_loja = :loja "
    "JOIN categorias ct ON c.categoria = ct.id_categoria JOIN ean ea ON ea.id_prod = b.id_prod "
    "WHERE a.id_nf = :nf ORDER BY b.id_prod, ea.ean DESC");

// Puts one blank in place of an empty text, as the label list expects for a missing barcode or
// category.
QString ouBranco(const QString &t)
{
    return t.isEmpty() ? QStringLiteral(" ") : t;
}
} // namespace

EtiquetasSql::EtiquetasSql(db::DbConnection &conexao) : m_q(&conexao) {}

// Runs the statement already set in m_q with its parameters. Columns are taken as 0 barcode, 1
// description, 2 category, 3 price, 4 product id; the struct holds price before category, hence 3
// is read ahead of 2.
QList<Etiqueta> EtiquetasSql::etiquetas()
{
    m_q.Open();
    QList<Etiqueta> out;
    for (; !m_q.Eof(); m_q.Next())
        out << Etiqueta{ouBranco(m_q.Fields(0).AsString()), m_q.Fields(1).AsString(),
                        br::formatMoney(m_q.Fields(3).AsCurrency()), ouBranco(m_q.Fields(2).AsString()),
                        m_q.Fields(4).AsString()};
    m_q.Close();
    return out;
}

QList<Promocao> EtiquetasSql::promocoes()
{
    m_q.setSql(SqlPromocoes);
    m_q.Open();
    QList<Promocao> out;
    for (; !m_q.Eof(); m_q.Next())
        out << Promocao{m_q.Fields(0).AsString(), m_q.Fields(1).AsString(), m_q.Fields(2).AsString(),
                        m_q.Fields(3).AsString()};
    m_q.Close();
    return out;
}

// The barcode is compared as given, so it must come in the 14-digit form that is stored. Answers
// nullopt when no row matches.
std::optional<ProdutoEan> EtiquetasSql::porEan(const QString &ean14, int loja)
{
    m_q.setSql(SqlEan);
    m_q.ParamByName(QStringLiteral("ean")).setAsString(ean14);
    m_q.ParamByName(QStringLiteral("loja")).setAsInteger(loja);
    m_q.Open();
    std::optional<ProdutoEan> p;
    if (!m_q.Eof())
        p = ProdutoEan{m_q.FieldByName(QStringLiteral("idprod")).AsString(),
                       m_q.FieldByName(QStringLiteral("descricao")).AsString()};
    m_q.Close();
    return p;
}

std::optional<Etiqueta> EtiquetasSql::produto(qint64 id, int loja)
{
    m_q.setSql(SqlProduto);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    m_q.ParamByName(QStringLiteral("loja")).setAsInteger(loja);
    const QList<Etiqueta> l = etiquetas();
    return l.isEmpty() ? std::nullopt : std::optional<Etiqueta>(l.first());
}

// Both ends of the period count. With the year first, yymmdd texts sort as their dates do: 240131
// comes before 240201.
QList<Etiqueta> EtiquetasSql::alterados(int loja, const QString &inicio, const QString &fim)
{
    m_q.setSql(SqlAlterados);
    m_q.ParamByName(QStringLiteral("loja")).setAsInteger(loja);
    m_q.ParamByName(QStringLiteral("ini")).setAsString(inicio);
    m_q.ParamByName(QStringLiteral("fim")).setAsString(fim);
    return etiquetas();
}

QList<Etiqueta> EtiquetasSql::alteradosNoLog(int loja, const QString &inicio, const QString &fim)
{
    m_q.setSql(SqlAlteradosLog);
    m_q.ParamByName(QStringLiteral("loja")).setAsInteger(loja);
    m_q.ParamByName(QStringLiteral("ini")).setAsString(inicio);
    m_q.ParamByName(QStringLiteral("fim")).setAsString(fim);
    return etiquetas();
}

QList<Etiqueta> EtiquetasSql::promocao(int grupo, bool retorno)
{
    m_q.setSql(SqlPromo);
    m_q.ParamByName(QStringLiteral("grupo")).setAsInteger(grupo);
    m_q.ParamByName(QStringLiteral("retorno")).setAsBoolean(retorno);
    return etiquetas();
}

// Sends the list as two parallel arrays, which unnest pairs again by position: the first barcode
// with the first price, and so on. An empty list gives two empty arrays, and then just the
// products without any barcode are marked.
qint64 EtiquetasSql::marcaEtiquetados(int loja, const QString &inicio, const QString &fim, const QList<Etiqueta> &lista)
{
    QStringList eans, precos;
    for (const Etiqueta &e : lista)
    {
        const std::optional<Money> preco = br::parseMoney(e.valor);
        // Skipping the whole row keeps both arrays the same length. A blank barcode needs no
        // entry, since the statement finds products without barcodes by itself.
        if (e.ean.trimmed().isEmpty() || !preco)
            continue;
        // The quotes make the barcode one element of a PostgreSQL array literal, even if it held a
        // comma or a brace.
        eans << u'"' + e.ean.trimmed() + u'"';
        precos << preco->toString();
    }
    m_q.setSql(SqlMarca);
    m_q.ParamByName(QStringLiteral("eans")).setAsString(u'{' + eans.join(u',') + u'}');
    m_q.ParamByName(QStringLiteral("precos")).setAsString(u'{' + precos.join(u',') + u'}');
    m_q.ParamByName(QStringLiteral("loja")).setAsInteger(loja);
    m_q.ParamByName(QStringLiteral("ini")).setAsString(inicio);
    m_q.ParamByName(QStringLiteral("fim")).setAsString(fim);
    m_q.ExecSQL();
    // Rows of the period that already carried the mark count too when they match, as the statement
    // does not test for it.
    return m_q.RowsAffected();
}

std::optional<Fornecedor> EtiquetasSql::fornecedor(const QString &cnpj)
{
    m_q.setSql(SqlFornecedor);
    m_q.ParamByName(QStringLiteral("cnpj")).setAsString(cnpj);
    m_q.Open();
    std::optional<Fornecedor> f;
    if (!m_q.Eof())
        f = Fornecedor{m_q.Fields(0).AsString(), m_q.Fields(2).AsString()};
    m_q.Close();
    return f;
}

QList<Etiqueta> EtiquetasSql::itensNota(const QString &idNf, int loja)
{
    m_q.setSql(SqlNota);
    m_q.ParamByName(QStringLiteral("nf")).setAsString(idNf);
    m_q.ParamByName(QStringLiteral("loja")).setAsInteger(loja);
    return etiquetas();
}

Simbolo simboloDoEan(const QString &ean)
{
    const QString t = ean.trimmed();
    if (t.isEmpty() || t.size() > 14)
        return {Simbolo::Texto, t};
    for (QChar c : t)
        if (!c.isDigit())
            return {Simbolo::Texto, t};
    // Zeros on the left bring shorter codes to 14 places, so one set of weights serves all
    // lengths.
    const QString g = t.rightJustified(14, u'0');
    // GTIN check digit: weights 3 and 1 from the right, the check digit excluded
    int soma = 0;
    for (int i = 0; i < 13; ++i)
        soma += g[i].digitValue() * ((i % 2 == 0) ? 3 : 1);
    // The outer remainder turns 10 into 0 when the sum is a multiple of ten. For 04006381333931
    // the sum is 89, 10 - 9 gives 1, and the last digit is 1, so the code is valid.
    if ((10 - soma % 10) % 10 != g[13].digitValue())
        return {Simbolo::Texto, t};
    // the encoder takes an EAN-8 without its check digit (eight digits would be read as an EAN-13's)
    if (g.startsWith(QStringLiteral("000000")))
        return {Simbolo::Ean8, g.mid(6, 7)};
    // Must follow the EAN-8 test, because a code with six leading zeros also starts with one.
    // 96385074 has already left above as 9638507; 04006381333931 leaves here as 4006381333931.
    if (g.startsWith(u'0'))
        return {Simbolo::Ean13, g.right(13)};
    return {Simbolo::Texto, t};
}
} // namespace etiquetas
