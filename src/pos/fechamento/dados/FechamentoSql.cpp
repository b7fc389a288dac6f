/*
 * Runs the SQL of the cashier closing over two routes. Cards, the closing function and its
 * receivables go straight through DbQuery on a connection, with fecha tying the writes into one
 * transaction. The store, operator and already-closed reads go through Leituras::acessoSql, which
 * answers in "|"-packed text; acesso and achado turn failures into DbError before the readers cut
 * the text up. Those readers pick fields by position, so a change to a statement's columns has to
 * be matched in its reader.
 */
#include "pos/fechamento/dados/FechamentoSql.h"

#include "core/Meios.h"
#include "platform/db/DbError.h"
#include "pos/fechamento/Fechamento.h"

#include <QJsonDocument>
#include <array>

namespace fechamento::sql
{
namespace
{
// The id settles ties between equal descriptions, which keeps the row order stable for callers
// that take the first matching card.
const QString SqlCartoes = QStringLiteral(
    "SELECT id_cartao, desc_cart, taxa, dia_semana, banco, agencia, conta, cod_receita, cc_credpr, cc_debipr, "
    "cc_credef, cc_debief, vencimento, id_loja_fk, cartao FROM cartoes ORDER BY desc_cart, id_cartao");
// A name's index here is its position in Cartao::colunas, because cartoes() fills the list by
// walking this array.
const std::array<const char *, 15> ColunasCartao{"id_cartao", "desc_cart", "taxa",        "dia_semana", "banco",
                                                 "agencia",   "conta",     "cod_receita", "cc_credpr",  "cc_debipr",
                                                 "cc_credef", "cc_debief", "vencimento",  "id_loja_fk", "cartao"};
// The amounts are bound as text and cast to numeric on the server, so they stay exact decimals.
const QString SqlFecha =
    QStringLiteral("SELECT ins_fechaop_001(:xid_loja, :xdat_vend, :xpdv, CAST(:xvalor AS numeric), "
                   ":xid_op, :xnome_op, :xdata_fecha, :xhora_fecha, :xusu_fecha, "
                   "CAST(:xvalordinheiro AS numeric), CAST(:xdif AS numeric), :tripa_itens) AS retorno");
// One statement per batch: the rows travel as one JSON array, so a batch is a single round trip.
const QString SqlParcelas = QStringLiteral(
    "INSERT INTO parcelas (tipo, cnpj, nota, serie, parcela, vencto, valor, bco, ag, cc, doc, datpag, vlpago, "
    "desp_rec, dat_alt, hora_alt, usuario, id_loja, origem_receita, id_cartao, chave_cartao) "
    "SELECT 'R', '00000000000000', nota, serie, parcela, vencto, valor, bco, ag, cc, ' ', datpag, 0, desp_rec, "
    "dat_alt, hora_alt, usuario, id_loja, 'C', id_cartao, chave_cartao FROM json_to_recordset(CAST(:linhas AS json)) "
    "AS x(nota text, serie text, parcela text, vencto text, valor numeric, bco text, ag text, cc text, datpag text, "
    "desp_rec text, dat_alt text, hora_alt text, usuario text, id_loja integer, id_cartao integer, "
    "chave_cartao text)");
const QString SqlLoja = QStringLiteral("SELECT id_loja, cnpj, leitura, gravacao FROM lojas WHERE id_loja = :loja");
} // namespace

// Finds the position by a linear search, for example 4 for "banco". An unknown name gives an empty
// string, the same as a blank column.
QString Cartao::coluna(const char *nome) const
{
    for (size_t i = 0; i < ColunasCartao.size(); ++i)
        if (qstrcmp(ColunasCartao[i], nome) == 0)
            return colunas.value(qsizetype(i));
    return {};
}

QList<Cartao> cartoes(db::DbConnection &conn)
{
    db::DbQuery q(&conn);
    q.Open(SqlCartoes);
    QList<Cartao> lidos;
    for (; !q.Eof(); q.Next())
    {
        Cartao c;
        for (const char *nome : ColunasCartao)
            c.colunas << q.FieldByName(QString::fromLatin1(nome)).AsString().trimmed();
        // Read a second time as currency, so callers can format the rate without parsing its text.
        c.taxa = q.FieldByName(QStringLiteral("taxa")).AsCurrency();
        lidos << c;
    }
    return lidos;
}

// Neither opens nor commits a transaction; that is left to the caller.
QString fechaOperador(db::DbConnection &conn, const Binds &valores)
{
    db::DbQuery q(&conn);
    q.setSql(SqlFecha);
    for (const auto &[nome, valor] : valores)
        q.ParamByName(nome).setValue(valor);
    q.Open();
    return q.Eof() ? QString() : q.Fields(0).AsString();
}

Parcelas::Parcelas(db::DbConnection &conn) : m_q(&conn)
{
    m_q.setSql(SqlParcelas);
}

// The object keys must match the column names listed in json_to_recordset, since a key that is
// absent arrives as NULL.
void Parcelas::grava(const QJsonArray &linhas)
{
    m_q.ParamByName(QStringLiteral("linhas"))
        .setValue(QString::fromUtf8(QJsonDocument(linhas).toJson(QJsonDocument::Compact)));
    m_q.ExecSQL();
}

db::FunctionAnswer fecha(db::DbConnection &conn, const Binds &valores, const QList<QJsonArray> &lotes,
                         const std::function<void(qsizetype)> &gravadas)
{
    db::DbTransaction tx(conn);
    const db::FunctionAnswer resposta = db::answerOf(fechaOperador(conn, valores));
    // Returning before the commit abandons the transaction, so a refused closing leaves no trace.
    if (!resposta)
        return resposta;
    gravadas(0);
    Parcelas gravacao(conn);
    qsizetype feitas = 0;
    for (const QJsonArray &linhas : lotes)
    {
        gravacao.grava(linhas);
        feitas += linhas.size();
        // Batches of 3000 and 500 rows report 0, 3000 and 3500. These rows are not permanent until
        // the commit below.
        gravadas(feitas);
    }
    tx.commit();
    return resposta;
}

namespace
{
// Acesso_Sql's "|"-packed answer; none when the statement found no row.
std::optional<QString> acesso(janelas::Leituras &leituras, const QString &sql, const QString &tag,
                              const janelas::Leituras::Binds &binds)
{
    // Three outcomes are kept apart: a failed read throws with the facade's text, no row gives
    // nullopt, and a row gives its packed text.
    const ResultadoBanco r = leituras.acessoSql(sql, tag, binds);
    if (!r)
        throw db::DbError(QStringLiteral("XX000"), r.erro);
    if (!r.achou())
        return std::nullopt;
    return r.resposta;
}

QString achado(janelas::Leituras &leituras, const QString &sql, const QString &tag,
               const janelas::Leituras::Binds &binds)
{
    std::optional<QString> r = acesso(leituras, sql, tag, binds);
    if (!r)
        throw db::DbError(QStringLiteral("02000"), QString());
    return *r;
}
} // namespace

LojaPdv lojaDoPdv(janelas::Leituras &leituras, int loja)
{
    // "|cnpj|leitura|gravacao|"
    const QString r = achado(leituras, SqlLoja, QStringLiteral("Loja"), {{QStringLiteral("loja"), loja}});
    // The text starts with a bar, so section 0 is empty and the first field is section 1.
    return {r.section(u'|', 1, 1), r.section(u'|', 2, 2).trimmed(), r.section(u'|', 3, 3).trimmed()};
}

QList<Operador> operadores(janelas::Leituras &leituras, int lj)
{
    // "|id|nome|id|nome|..."
    const QStringList partes =
        achado(leituras, SqlOperadores, QStringLiteral("Operador2"), {{QStringLiteral("lj"), lj}}).split(u'|');
    QList<Operador> lidos;
    // Starts at 1 to skip the empty part before the first bar. "|7|A|9|B|" splits into six parts
    // and yields 7/A and 9/B; the empty last part has no partner and ends the loop.
    for (qsizetype i = 1; i + 1 < partes.size(); i += 2)
        lidos << Operador{partes[i], partes[i + 1]};
    return lidos;
}

std::optional<Fechado> fechado(janelas::Leituras &leituras, int operador, const QString &dataMov)
{
    // "|data_fecha|usu_fecha|"
    const std::optional<QString> r = acesso(leituras, SqlFechado, QStringLiteral("OpeFecha"),
                                            {{QStringLiteral("ope"), operador}, {QStringLiteral("data"), dataMov}});
    if (!r)
        return std::nullopt;
    return Fechado{r->section(u'|', 1, 1), r->section(u'|', 2, 2)};
}
} // namespace fechamento::sql
