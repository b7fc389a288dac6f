/*
 * Reads products, stocks and production orders, and stores new orders through a database function.
 * Quantities, weights and costs are held as integers scaled by Escala: le turns typed text into
 * them, vezes and pesoFinal calculate, and texto writes them for the server. For a checked save,
 * tripa packs the items into the order's text, then gravaConferida reads the stocks, asks the
 * caller's check and calls grava, all in one transaction. Searches take their conditions from
 * filtro and run in ordens.
 */
#include "stock/producao/dados/Producao.h"

#include "core/Data_Module1R.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"

namespace producao
{
namespace
{
// Four decimal places: 1.5 is held as 15000.
constexpr Decimos Escala = 10000;

const QString SqlProduto = QStringLiteral("SELECT id_produto, descricao, tipo_produto, espec_produto, tipo_perda, "
                                          "perda_ganho, tempo_prod FROM produtos WHERE id_produto = :id");
// The store is tested in the join and not in the WHERE, so a product without a prodext row for
// that store still gives a row.
const QString SqlPesoCusto = QStringLiteral("SELECT peso_liq, custunit FROM produtos LEFT JOIN prodext ON "
                                            "id_produto = id_prod AND id_loja = :loja WHERE id_produto = :id");
const QString SqlComposicao = QStringLiteral("SELECT retcomposto FROM sel_produtos_005(:codigo, :loja)");
const QString SqlOrdens =
    QStringLiteral("SELECT id_ordem, id_prod, descricao, tempo, ganho_perda, data_prod, "
                   "hora_prod, custo_tot, peso_tot, quant, id_loja, obs, id_usu FROM ordem_prod ");
// The order's own columns repeat on each item row, and the left joins keep an order that has no
// items as a single row. The item's weight and cost need aliases because the order has columns of
// the same names.
const QString SqlOrdem = QStringLiteral(
    "SELECT a.id_ordem, a.id_prod, a.descricao, a.tempo, a.ganho_perda, a.data_prod, a.hora_prod, a.id_usu, "
    "a.custo, a.peso, a.custo_tot, a.peso_tot, a.obs, a.id_loja, a.quant, b.id_prod AS id_item, b.qtde, "
    "b.peso AS peso_item, b.pesotot, b.custo AS custo_item, b.custotot, b.qtesta, b.qtestf, b.tipo, "
    "c.descricao AS desc_item FROM ordem_prod a LEFT JOIN ordem_prod_itens b ON b.id_ordem_fk = a.id_ordem "
    "LEFT JOIN produtos c ON b.id_prod = c.id_produto WHERE a.id_ordem = :ordem ORDER BY b.id_prod");

// The named columns of the first row, as text; nullopt without a row.
std::optional<QStringList> primeira(db::DbQuery &q, const QStringList &colunas)
{
    q.Open();
    if (q.Eof())
        return std::nullopt;
    QStringList valores;
    for (const QString &c : colunas)
        valores << q.FieldByName(c).AsString();
    return valores;
}
} // namespace

std::optional<QStringList> produto(db::DbConnection &conn, qint64 id)
{
    db::DbQuery q(&conn);
    q.setSql(SqlProduto);
    q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    return primeira(q, {QStringLiteral("id_produto"), QStringLiteral("descricao"), QStringLiteral("tipo_produto"),
                        QStringLiteral("espec_produto"), QStringLiteral("tipo_perda"), QStringLiteral("perda_ganho"),
                        QStringLiteral("tempo_prod")});
}

std::optional<QStringList> pesoCusto(db::DbConnection &conn, int loja, qint64 item)
{
    db::DbQuery q(&conn);
    q.setSql(SqlPesoCusto);
    q.ParamByName(QStringLiteral("loja")).setAsInteger(loja);
    q.ParamByName(QStringLiteral("id")).setAsInteger(item);
    return primeira(q, {QStringLiteral("peso_liq"), QStringLiteral("custunit")});
}

QString composicao(db::DbConnection &conn, qint64 produto, int loja)
{
    db::DbQuery q(&conn);
    q.setSql(SqlComposicao);
    q.ParamByName(QStringLiteral("codigo")).setAsInteger(produto);
    q.ParamByName(QStringLiteral("loja")).setAsInteger(loja);
    q.Open();
    return q.FieldByName(QStringLiteral("retcomposto")).AsString();
}

namespace
{
// "dd/mm/yy" or "dd/mm/yyyy" as yymmdd; empty when it is no date.
QString diaGravado(const QString &d)
{
    const QStringList p = d.trimmed().split(u'/');
    if (p.size() != 3 || p[2].size() < 2)
        return {};
    // Year first and padded parts make text order follow date order within a century: 5/3/2024
    // becomes 240305.
    return p[2].right(2) + p[1].rightJustified(2, u'0') + p[0].rightJustified(2, u'0');
}
} // namespace

// Builds the search condition from criteria whose field is k[0], operator k[2] and value k[3].
// Values are bound, but the field name goes into the SQL as it stands, so tipoDoCampo must return
// a null QChar for whatever is not a known column. Such criteria, and those with an operator
// outside the list, are dropped; if none is left the condition is empty and ordens searches
// without a WHERE.
Filtro filtro(const QList<std::array<QString, 5>> &criterios, const std::function<QChar(const QString &)> &tipoDoCampo)
{
    static const QStringList Operadores{"=", ">", "<", "<>", ">=", "<="};
    Filtro f;
    QStringList partes;
    for (const std::array<QString, 5> &k : criterios)
    {
        const QChar tipo = tipoDoCampo(k[0]);
        const QString op = k[2].trimmed();
        if (tipo.isNull() || !Operadores.contains(op))
            continue;
        // Numbered by the binds so far, not by the criterion. Each branch below adds exactly one
        // bind, so names stay unique when criteria are skipped.
        const QString nome = QStringLiteral("p%1").arg(f.binds.size());
        const QString &campo = k[0];
        if (tipo == u'N')
        {
            // Typed numbers are normalised first, so "1.234,50" is bound as "1234.5"; text that is
            // no number is bound as "0".
            f.binds << std::pair{nome, QVariant(texto(le(k[3])))};
            partes << campo + u' ' + op + QStringLiteral(" CAST(:") + nome + QStringLiteral(" AS numeric)");
        }
        else if (tipo == u'D')
        {
            f.binds << std::pair{nome, QVariant(diaGravado(k[3]))};
            partes << campo + u' ' + op + QStringLiteral(" :") + nome;
        }
        else if (op == u"=")
        {
            // Equality on a text field means "starts with", ignoring case: "par" also finds
            // "Parafuso". The other operators compare the text as typed.
            f.binds << std::pair{nome, QVariant(k[3] + u'%')};
            partes << QStringLiteral("upper(") + campo + QStringLiteral(") LIKE upper(:") + nome + u')';
        }
        else
        {
            f.binds << std::pair{nome, QVariant(k[3])};
            partes << campo + u' ' + op + QStringLiteral(" :") + nome;
        }
    }
    f.condicoes = partes.join(QStringLiteral(" and "));
    return f;
}

// Lists the highest order numbers first, up to limite rows. Names in campos must be columns
// selected by SqlOrdens, and the condition and binds must come from the same Filtro, as the
// parameter names have to match.
QList<QStringList> ordens(db::DbConnection &conn, const QStringList &campos, const Filtro &filtro, int limite)
{
    db::DbQuery q(&conn);
    QString sql = SqlOrdens;
    // The parentheses keep the whole condition together as one term.
    if (!filtro.condicoes.isEmpty())
        sql += QStringLiteral("WHERE (") + filtro.condicoes + QStringLiteral(") ");
    q.setSql(sql + QStringLiteral("ORDER BY id_ordem DESC LIMIT ") + QString::number(limite));
    for (const auto &[nome, valor] : filtro.binds)
        q.ParamByName(nome).setValue(valor);
    q.Open();
    QList<QStringList> linhas;
    for (; !q.Eof(); q.Next())
    {
        QStringList l;
        for (const QString &campo : campos)
            l << q.FieldByName(campo).AsString();
        linhas << l;
    }
    return linhas;
}

// Leaves Qry1 open on the order for the report to read, and returns the order's store, or 0 when
// there is no such order. Call fechaOrdem once the report is done.
int abreOrdem(TDataModule1R &relatorio, int ordem)
{
    db::DbQuery &q = relatorio.Qry1;
    // Qry1 belongs to the report module and may still be open from an earlier use.
    q.Close();
    q.setSql(SqlOrdem);
    q.ParamByName(QStringLiteral("ordem")).setAsInteger(ordem);
    q.Open();
    return q.Eof() ? 0 : int(q.FieldByName(QStringLiteral("id_loja")).AsInteger());
}

void fechaOrdem(TDataModule1R &relatorio)
{
    relatorio.Qry1.Close();
    relatorio.Desconecta();
}

// Reads a number typed with a decimal comma and dots between thousands: "1.234,56789" gives
// 12345678, the digits past the fourth decimal being cut, not rounded. Text that cannot be read
// gives 0. A text with a decimal point must have it changed to a comma first, or the point is
// dropped as a thousands mark.
Decimos le(const QString &texto)
{
    QString t = texto.trimmed();
    t.remove(u'.');
    t.replace(u',', u'.');
    // The sign is taken off and put back at the end, because the whole part of "-0,5" is zero and
    // would lose it.
    const bool negativo = t.startsWith(u'-');
    if (negativo)
        t.remove(0, 1);
    const qsizetype ponto = t.indexOf(u'.');
    const QString inteira = ponto < 0 ? t : t.left(ponto);
    QString fracao = ponto < 0 ? QString() : t.mid(ponto + 1);
    // Padding on the right gives the digits their place value: "5" becomes "5000", which is 0.5.
    fracao = fracao.left(4).leftJustified(4, u'0');
    bool ok1 = true, ok2 = true;
    const Decimos v = (inteira.isEmpty() ? 0 : inteira.toLongLong(&ok1)) * Escala + fracao.toLongLong(&ok2);
    if (!ok1 || !ok2)
        return 0;
    return negativo ? -v : v;
}

// Writes a decimal point and no trailing zeros: 15000 gives "1.5", 10000 gives "1". This is the
// server's form and not what le reads, which would take "1.5" as 15.
QString texto(Decimos v)
{
    const bool negativo = v < 0;
    const Decimos a = negativo ? -v : v;
    QString t = QString::number(a / Escala);
    // Zeros on the left must be kept: 500 gives "0500", then "05", so the result is "0.05".
    QString fracao = QStringLiteral("%1").arg(a % Escala, 4, 10, QLatin1Char('0'));
    while (fracao.endsWith(u'0'))
        fracao.chop(1);
    if (!fracao.isEmpty())
        t += u'.' + fracao;
    return negativo && a != 0 ? u'-' + t : t;
}

// Multiplies two scaled values and removes the extra scale. The product is held in 128 bits so
// that it cannot overflow before the division; the result must still fit a Decimos. 1.5 times
// 0.3333 is 49995000, which gives 4999 when truncated and 5000 when rounded.
Decimos vezes(Decimos a, Decimos b, bool trunca)
{
    const __int128 p = static_cast<__int128>(a) * b;
    if (trunca)
        return static_cast<Decimos>(p / Escala);
    // Division cuts towards zero, so the half takes the sign of the product and ties round away
    // from zero on both sides.
    const __int128 meio = p >= 0 ? Escala / 2 : -Escala / 2;
    return static_cast<Decimos>((p + meio) / Escala);
}

// Applies a percentage to a weight: type 0 takes it off, 1 adds it, 2 leaves the weight alone and
// other types give 0. With weight 10 (100000) and 2.5 percent (25000), the part is 2500, so type 0
// gives 97500, or 9.75.
Decimos pesoFinal(Decimos peso, int tipoPerda, Decimos percentual)
{
    // W x p / 100 rounded once to the fourth decimal: rounding the product first and then dividing would cut it
    const __int128 p = static_cast<__int128>(peso) * percentual;
    const __int128 divisor = static_cast<__int128>(Escala) * 100;
    const Decimos parte = static_cast<Decimos>((p + (p >= 0 ? divisor / 2 : -divisor / 2)) / divisor);
    switch (tipoPerda)
    {
    case 0:
        return peso - parte;
    case 1:
        return peso + parte;
    case 2:
        return peso;
    default:
        return 0;
    }
}

// Stock equal to the need is enough: 10 in stock covers 5 per unit for a lot of 2. Both texts are
// read by le, so they need the decimal comma.
bool falta(const QString &estoque, const QString &quantidade, Decimos lote)
{
    return le(estoque) < vezes(le(quantidade), lote);
}

// Packs the items into one text of eight fields each. The same bar separates fields and items, so
// a reader has to count in eights, and adding or dropping a field shifts everything after it.
// Items with a blank id are left out.
QString tripa(const QList<Item> &itens, Decimos lote, int loja)
{
    QStringList campos;
    for (const Item &i : itens)
    {
        const QString id = i.id.trimmed();
        if (id.isEmpty())
            continue;
        const Decimos peso = le(i.peso);
        const Decimos custo = le(i.custo);
        QString digitos;
        for (const QChar c : id)
            if (c.isDigit())
                digitos += c;
        // Totals for the lot are truncated, unlike the rounded product in falta. The last field
        // joins the id's digits, padded to ten, with the store in two: id 123 in store 1 gives
        // 000000012301.
        campos << id << i.quantidade.trimmed().replace(u',', u'.') << texto(peso) << texto(vezes(peso, lote, true))
               << texto(custo) << texto(vezes(custo, lote, true)) << i.tipo.left(1)
               << digitos.rightJustified(10, u'0') + QStringLiteral("%1").arg(loja, 2, 10, QLatin1Char('0'));
    }
    return campos.join(u'|');
}

// Calls trava_estoque for the items and then reads their stocks in a second statement, so the
// reading starts after that call has returned. It opens no transaction of its own; gravaConferida
// runs it inside the one that also covers the save. An item without a prodext row for the store is
// missing from the map, while a null stock comes as 0.
QMap<qint64, Decimos> estoquesTravados(db::DbConnection &conn, int loja, const QList<qint64> &itens)
{
    QStringList ids;
    for (const qint64 i : itens)
        ids << QString::number(i);
    // Array literal for the cast to bigint[], such as {3,7}; an empty list gives {} and matches no
    // row.
    const QString lista = u'{' + ids.join(u',') + u'}';
    db::DbQuery q(&conn);
    q.setSql(QStringLiteral("SELECT trava_estoque(CAST(:loja AS integer), CAST(:itens AS bigint[]))"));
    q.ParamByName(QStringLiteral("loja")).setAsInteger(loja);
    q.ParamByName(QStringLiteral("itens")).setAsString(lista);
    q.Open();
    q.Close();
    q.setSql(QStringLiteral("SELECT id_prod, coalesce(qtest, 0)::text FROM prodext "
                            "WHERE id_loja = :loja AND id_prod = ANY (CAST(:itens AS bigint[]))"));
    q.ParamByName(QStringLiteral("loja")).setAsInteger(loja);
    q.ParamByName(QStringLiteral("itens")).setAsString(lista);
    QMap<qint64, Decimos> out;
    // The server writes a decimal point, which le would drop: "12.5" must become "12,5" or it
    // would be read as 125.
    for (q.Open(); !q.Eof(); q.Next())
        out.insert(q.Fields(0).AsInteger(), le(q.Fields(1).AsString().replace(u'.', u',')));
    q.Close();
    return out;
}

// Returns nullopt when confere refuses the stocks, otherwise the text from grava. confere runs
// inside the open transaction, between the stock reading and the save.
std::optional<QString> gravaConferida(db::DbConnection &conn, const Ordem &o, const QList<qint64> &itens,
                                      const std::function<bool(const QMap<qint64, Decimos> &)> &confere)
{
    db::DbTransaction tx(conn);
    if (!confere(estoquesTravados(conn, o.loja, itens)))
        return std::nullopt; // rolled back: nothing stored
    const QString r = grava(conn, o);
    // Commits whatever text grava returned, so the caller has to read it; an exception from grava
    // leaves without reaching this point.
    tx.commit();
    return r;
}

// Stores the order and its packed items in one call and returns the function's own text. It does
// not commit, so a caller with a transaction decides that; o.itens is expected in the form tripa
// builds.
QString grava(db::DbConnection &conn, const Ordem &o)
{
    // Values travel as exact decimal texts and are cast by the server.
    db::DbQuery q(&conn);
    q.setSql(QStringLiteral(
        "SELECT retorno FROM ins_producao_001(:produto, :descricao, CAST(:tempo AS time), :ganho, :data, :hora, :usuario, "
        "CAST(:custo AS numeric), CAST(:peso AS numeric), CAST(:custot AS numeric), CAST(:pesot AS numeric), :obs, :loja, CAST(:quant AS numeric), :tripa)"));
    q.ParamByName(QStringLiteral("produto")).setAsInteger(o.produto);
    q.ParamByName(QStringLiteral("descricao")).setAsString(o.descricao.trimmed());
    q.ParamByName(QStringLiteral("tempo")).setAsString(o.tempo.toString(QStringLiteral("HH:mm:ss")));
    q.ParamByName(QStringLiteral("ganho")).setAsString(o.ganhoPerda.left(25));
    q.ParamByName(QStringLiteral("data")).setAsString(o.data);
    q.ParamByName(QStringLiteral("hora")).setAsString(o.hora);
    q.ParamByName(QStringLiteral("usuario")).setAsInteger(o.usuario);
    q.ParamByName(QStringLiteral("custo")).setAsString(texto(o.custo));
    q.ParamByName(QStringLiteral("peso")).setAsString(texto(o.peso));
    q.ParamByName(QStringLiteral("custot")).setAsString(texto(o.custoTotal));
    q.ParamByName(QStringLiteral("pesot")).setAsString(texto(o.pesoTotal));
    q.ParamByName(QStringLiteral("obs")).setAsString(o.obs);
    q.ParamByName(QStringLiteral("loja")).setAsInteger(o.loja);
    q.ParamByName(QStringLiteral("quant")).setAsString(texto(o.quantidade));
    q.ParamByName(QStringLiteral("tripa")).setAsString(o.itens);
    q.Open();
    const QString r = q.FieldByName(QStringLiteral("retorno")).AsString();
    q.Close();
    return r;
}

// Picks the message for a save that stored no order. If the product no longer exists with
// tipo_produto 4 the message says so; otherwise it is the general failure text.
QString semOrdem(db::DbConnection &conn, qint64 produto)
{
    const QString falha = QStringLiteral("Problemas na Gravação do Banco. Tente novamente em Instantes");
    // Starts as true so that a failed query ends in the general text and does not claim that the
    // product changed.
    bool composto = true;
    try
    {
        db::DbQuery q(&conn);
        q.setSql(QStringLiteral("SELECT count(*) FROM produtos WHERE id_produto = :produto AND tipo_produto = 4"));
        q.ParamByName(QStringLiteral("produto")).setAsInteger(produto);
        q.Open();
        composto = q.Fields(0).AsInteger() > 0;
        q.Close();
    }
    catch (const db::DbError &)
    {
        // the reason cannot be read: the save's own text stands
    }
    if (composto)
        return falha;
    return QStringLiteral("O Produto %1 foi Excluído ou deixou de ser Composto em Outra Estação. Nenhuma Ordem de "
                          "Produção foi Gravada")
        .arg(produto);
}
} // namespace producao
