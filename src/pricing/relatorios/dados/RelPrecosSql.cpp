/*
 * Keeps the SQL of the price reports and turns their rows into template values. Most functions
 * only set a statement and bind its values, leaving the caller to connect, open and close;
 * cnpjLoja does all of that itself. For the last-changes report, registroUltimaAlteracao copies a
 * row into seven texts and elemento later picks and formats one by name, so the order of the list
 * is a contract between the two.
 */
#include "pricing/relatorios/dados/RelPrecosSql.h"

#include "platform/sys/Money.h"

#include <QLocale>

namespace relprecos
{
namespace
{
// The change date as the templates print it (dd/mm/yyyy), beside the stored yymmdd.
const QString DataMostrada = QStringLiteral(
    "CASE WHEN %1 ~ '^[0-9]{6}$' THEN substr(%1, 5, 2) || '/' || substr(%1, 3, 2) || '/20' || substr(%1, 1, 2) "
    "ELSE %1 END AS data");
// DataMostrada turns 240315 into 15/03/2024 and leaves any text that is not six digits as it is.
// The left joins keep a change whose product, store or user no longer exists. An empty :prod
// becomes null, which switches the product filter off and also spares the cast to bigint an empty
// text.
const QString SqlAlteracoes =
    QStringLiteral("SELECT a.id_prod, b.descricao, a.id_loja, c.fantasia, a.id_usuario, d.nome_usuario, a.datpreco, "
                   "a.hora, a.preco_ant, a.preco_atu, a.cust_impo, ") +
    DataMostrada.arg(QStringLiteral("a.datpreco")) + QStringLiteral(
    " FROM alt_precos a LEFT JOIN produtos b ON b.id_produto = a.id_prod "
    "LEFT JOIN lojas c ON c.id_loja = a.id_loja LEFT JOIN usuarios d ON d.id_usuario = a.id_usuario "
    "WHERE a.datpreco >= :ini AND a.datpreco <= :fim "
    "AND (nullif(:prod, '') IS NULL OR a.id_prod = nullif(:prod, '')::bigint) "
    "ORDER BY a.datpreco, b.descricao, a.hora");
// The limit applies after the descending order, so a small one keeps the latest changes. The
// period is compared as yymmdd text, which sorts by date within a century.
const QString SqlUltimas = QStringLiteral(
    "SELECT pe.id_prodext, pe.id_prod, pr.id_produto, pr.descricao, pe.venda, pe.dat_preco, pe.custunit, "
    "pr.grupo_familia, pe.id_loja, pe.abc FROM prodext pe, produtos pr WHERE pe.id_prod = pr.id_produto "
    "AND pe.dat_preco >= :ini AND pe.dat_preco <= :fim AND pe.id_loja = :loj AND pr.classificacao = 0 "
    "ORDER BY pe.dat_preco DESC LIMIT :lim");
// Rows are ordered by category first, so the limit cuts off the last categories and not the oldest
// changes. The inner joins leave out products without a matching category.
const QString SqlSecao =
    QStringLiteral("SELECT ap.id_prod, ap.id_loja, ap.datpreco, ap.preco_ant, ap.preco_atu, pr.id_produto, "
                   "pr.descricao, pr.categoria, ca.id_categoria, ca.descricao AS descat, ") +
    DataMostrada.arg(QStringLiteral("ap.datpreco")) + QStringLiteral(
    " FROM alt_precos ap, produtos pr, categorias ca "
    "WHERE ap.id_prod = pr.id_produto AND pr.categoria = ca.id_categoria AND ap.datpreco >= :ini "
    "AND ap.datpreco <= :fim ORDER BY pr.categoria, ap.datpreco DESC, pr.descricao, ap.id_loja LIMIT :lim");
// A price of zero, or a null one, keeps the product out of the list.
const QString SqlProdutosPrecos = QStringLiteral(
    "SELECT pe.id_prodext, pe.id_prod, pr.id_produto, pr.descricao, pe.venda, pe.custunit, pr.grupo_familia, "
    "pe.id_loja, pe.abc FROM prodext pe, produtos pr WHERE pe.id_prod = pr.id_produto AND pe.venda <> 0 "
    "AND pe.id_loja = :loj AND pr.classificacao = 0 ORDER BY pr.descricao LIMIT :lim");
const QString SqlProduto =
    QStringLiteral("SELECT id_produto, descricao, familia, grupo_familia FROM produtos WHERE id_produto = :id");
const QString SqlLojaCnpj = QStringLiteral("SELECT cnpj FROM lojas WHERE id_loja = :loja");

// Both ends of the period are included; a statement passed here must have :ini and :fim.
void periodo(db::DbQuery &q, const QString &sql, const QString &inicio, const QString &fim)
{
    q.setSql(sql);
    q.ParamByName(QStringLiteral("ini")).setAsString(inicio);
    q.ParamByName(QStringLiteral("fim")).setAsString(fim);
}
} // namespace

void alteracoes(db::DbQuery &q, const QString &inicio, const QString &fim, const QString &produto)
{
    periodo(q, SqlAlteracoes, inicio, fim);
    q.ParamByName(QStringLiteral("prod")).setAsString(produto.trimmed());
}

void ultimasAlteracoes(db::DbQuery &q, const QString &inicio, const QString &fim, int loja, int limite)
{
    periodo(q, SqlUltimas, inicio, fim);
    q.ParamByName(QStringLiteral("loj")).setAsInteger(loja);
    q.ParamByName(QStringLiteral("lim")).setAsInteger(limite);
}

void alteracoesPorSecao(db::DbQuery &q, const QString &inicio, const QString &fim, int limite)
{
    periodo(q, SqlSecao, inicio, fim);
    q.ParamByName(QStringLiteral("lim")).setAsInteger(limite);
}

void produtosPrecos(db::DbQuery &q, int loja, int limite)
{
    q.setSql(SqlProdutosPrecos);
    q.ParamByName(QStringLiteral("loj")).setAsInteger(loja);
    q.ParamByName(QStringLiteral("lim")).setAsInteger(limite);
}

void produto(db::DbQuery &q, qint64 id)
{
    q.setSql(SqlProduto);
    q.ParamByName(QStringLiteral("id")).setAsInteger(id);
}

// Opens the connection if needed and leaves it open for its owner; only the local query is closed.
std::optional<QString> cnpjLoja(db::DbConnection &conexao, int loja)
{
    if (!conexao.connected())
        conexao.open();
    db::DbQuery q(&conexao);
    q.setSql(SqlLojaCnpj);
    q.ParamByName(QStringLiteral("loja")).setAsInteger(loja);
    q.Open();
    std::optional<QString> cnpj;
    if (!q.Eof())
        cnpj = q.Fields(0).AsString();
    q.Close();
    return cnpj;
}

// "200" gives 200, while "", "abc", "0", "-5" and a number too large for int all give 50000.
int limite(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok && n > 0 ? n : 50000;
}

QStringList registroUltimaAlteracao(db::DbQuery &q)
{
    const auto c = [&q](const char *n) { return q.FieldByName(QString::fromLatin1(n)).AsString(); };
    const QString abc = c("abc").trimmed();
    // Positions matter: elemento reads element1 from index 0 and element7 from index 6. The date
    // and the cost stay raw here and are formatted there.
    return {c("id_produto"), c("descricao"), c("venda"), c("dat_preco"), c("custunit"),
            c("grupo_familia") == u"0" ? QStringLiteral("NÃO") : QStringLiteral("SIM"),
            abc.isEmpty() ? QStringLiteral("---") : abc};
}

QVariant elemento(const QStringList &registro, const QString &nome)
{
    if (!nome.startsWith(QStringLiteral("element"), Qt::CaseInsensitive))
        return {};
    bool ok = false;
    // "element" has seven characters, so the number starts at index 7: "element4" gives 4 and
    // reads registro[3].
    const int n = nome.mid(7).toInt(&ok);
    if (!ok || n < 1 || n > 7 || registro.size() < 7)
        return {};
    const QString v = registro[n - 1];
    // "240315" becomes "15/03/2024"; a text shorter than six characters gives an empty string.
    if (n == 4)
        return v.size() < 6 ? QString() : v.mid(4, 2) + u'/' + v.mid(2, 2) + QStringLiteral("/20") + v.left(2);
    if (n == 5)
    {
        // rounded half away from zero to cents, written as the workstation writes a number
        const Money custo = Money::fromString(v.trimmed().isEmpty() ? QStringLiteral("0.00") : v).value_or(Money());
        const qint64 raw = custo.raw();
        // The raw value counts ten-thousandths. 1.2350 is 12350; adding 50 gives 12400, and the
        // division gives 124 cents. A negative value subtracts 50 instead, since integer division
        // truncates toward zero.
        const qint64 centavos = (raw + (raw < 0 ? -50 : 50)) / 100;
        // Removing the dots drops the thousands separators, and the 'g' format writes no trailing
        // zeros: 1234.50 comes out as "1234,5".
        return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(double(centavos) / 100.0, 'g', 15).remove(u'.');
    }
    return v;
}
} // namespace relprecos
