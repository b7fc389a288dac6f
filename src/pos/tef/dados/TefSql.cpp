/*
 * Runs the card statements and turns their rows into plain structs or text. The reads made on a
 * connection walk their query to the end and hand back a list, so no cursor leaves them. The
 * exception is abreVendasPorCartao, which leaves the report module's query open for printing until
 * fechaRelatorio closes it. The two sales totals share vendas and the two transaction lists share
 * leTransacoes, so each pair binds its parameters in one place.
 */
#include "pos/tef/dados/TefSql.h"

#include "core/Data_Module1R.h"
#include "platform/db/DbQuery.h"

namespace tef
{
namespace
{
const QString SqlTaxas = QStringLiteral("SELECT cartao, venc_dias, taxa FROM cartaotaxas ORDER BY cartao");
const QString SqlGravaTaxas = QStringLiteral("select ins_taxas_001(:tripa);");
const QString SqlCartoesTef =
    QStringLiteral("SELECT desc_cartao, sum(vl_fin) AS totcard FROM ope_fecha_filho LEFT JOIN ope_fecha ON "
                   "(id_opfecha = id_opfecha_fk) WHERE id_lj = :idlj AND data_fecha = :defe GROUP BY desc_cartao ORDER "
                   "BY desc_cartao");
const QString SqlTransacoes = QStringLiteral(
    "SELECT pdv, cartao, autorizacao, data_efe, data_vencto, nota, valor, id_lj, nsu FROM cartaoanalitico "
    "WHERE id_lj = :loja AND cartao = :cart AND data_efe = :defe");
const QString SqlTransacoesLoja = QStringLiteral(
    "SELECT ca.pdv, ca.cartao, ca.autorizacao, ca.data_efe, ca.data_vencto, ca.nota, ca.valor, ca.id_lj, ca.nsu, "
    "lo.cnpj, lo.id_loja FROM cartaoanalitico ca, lojas lo WHERE ca.id_lj = lo.id_loja AND ca.id_lj = :loja AND "
    "ca.cartao = :cart AND ca.data_efe = :defe");

// Leaves the query open on its first row, for the caller to walk or to print from. The statement
// must be set before the parameters, which are found by the names in it.
void vendas(db::DbQuery &q, int loja, const QString &data)
{
    q.setSql(SqlCartoesTef);
    q.ParamByName(QStringLiteral("idlj")).setAsInteger(loja);
    q.ParamByName(QStringLiteral("defe")).setAsString(data);
    q.Open();
}

// Expects a statement already set, with the parameters loja, cart and defe. Columns are read by
// name, so both transaction statements fit although one selects more. The cursor ends past the
// last row.
QList<Transacao> leTransacoes(db::DbQuery &q, int loja, const QString &cartao, const QString &data)
{
    q.ParamByName(QStringLiteral("loja")).setAsInteger(loja);
    q.ParamByName(QStringLiteral("cart")).setAsString(cartao);
    q.ParamByName(QStringLiteral("defe")).setAsString(data);
    q.Open();
    QList<Transacao> lidas;
    for (; !q.Eof(); q.Next())
    {
        const auto c = [&](const char *nome) { return q.FieldByName(QLatin1String(nome)).AsString(); };
        lidas << Transacao{
            c("pdv"),         c("cartao"), c("autorizacao"), c("data_efe"),
            c("data_vencto"), c("nota"),   c("nsu"),         q.FieldByName(QStringLiteral("valor")).AsCurrency()};
    }
    return lidas;
}
} // namespace

QList<Taxa> taxas(db::DbConnection &conn)
{
    db::DbQuery q(&conn);
    q.Open(SqlTaxas);
    QList<Taxa> lidas;
    // Fields are taken by position, so SqlTaxas must keep its column order: card, days, fee.
    for (; !q.Eof(); q.Next())
        lidas << Taxa{q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).AsCurrency()};
    return lidas;
}

// Opened like a read, because the function's answer comes back as the first column of the select's
// row.
QString gravaTaxas(db::DbConnection &conn, const QString &tripa)
{
    db::DbQuery q(&conn);
    q.setSql(SqlGravaTaxas);
    q.ParamByName(QStringLiteral("tripa")).setValue(tripa);
    q.Open();
    return q.Fields(0).AsString();
}

QList<VendaCartao> vendasPorCartao(db::DbConnection &conn, int loja, const QString &data)
{
    db::DbQuery q(&conn);
    vendas(q, loja, data);
    QList<VendaCartao> lidas;
    for (; !q.Eof(); q.Next())
        lidas << VendaCartao{q.FieldByName(QStringLiteral("desc_cartao")).AsString(),
                             q.FieldByName(QStringLiteral("totcard")).AsCurrency()};
    return lidas;
}

bool abreVendasPorCartao(TDataModule1R &relatorio, int loja, const QString &data)
{
    relatorio.Conecta();
    db::DbQuery &q = relatorio.Qry1;
    // Qry1 belongs to the module and outlives each print, so an earlier result is closed before
    // the new statement is set.
    q.Close();
    vendas(q, loja, data);
    return !q.Eof();
}

void fechaRelatorio(TDataModule1R &relatorio)
{
    relatorio.Qry1.Close();
    relatorio.Desconecta();
}

QList<Transacao> transacoes(db::DbConnection &conn, int loja, const QString &cartao, const QString &data)
{
    db::DbQuery q(&conn);
    q.setSql(SqlTransacoes);
    return leTransacoes(q, loja, cartao, data);
}

QList<Transacao> transacoesDaLoja(db::DbConnection &conn, int loja, const QString &cartao, const QString &data,
                                  QString &cnpj)
{
    db::DbQuery q(&conn);
    q.setSql(SqlTransacoesLoja);
    const QList<Transacao> lidas = leTransacoes(q, loja, cartao, data);
    // The reading loop left the cursor past the last row; the CNPJ is taken from the first one.
    // Without rows Eof still holds, and whatever text the caller passed in is emptied.
    q.First();
    cnpj = q.Eof() ? QString() : q.FieldByName(QStringLiteral("cnpj")).AsString();
    return lidas;
}
} // namespace tef
