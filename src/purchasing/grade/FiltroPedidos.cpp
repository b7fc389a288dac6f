/*
 * Turns search conditions on purchase orders into one SELECT with named binds, runs it and returns
 * the rows as text. consultaPedidos looks each condition up in the column table, picks the
 * comparison by the column's type code and hands back a Consulta, which linhas then binds and
 * reads. Column expressions and operators go into the statement as text, while the typed values
 * travel as binds. Two further functions work on a single order: one reads its dt_rec, the other
 * writes its dat_imp.
 */
#include "purchasing/grade/FiltroPedidos.h"

#include "catalog/grade/FiltroGrade.h"
#include "core/FuncoesGerais.h"
#include "platform/db/DbLike.h"
#include "platform/db/DbQuery.h"

#include <QDate>

namespace purchasing::grade
{
// Rows are read by position, so the column order here matters to whoever uses them. It follows
// pMatriz_Pesquisa up to a.cnpj_forn; f.tipo_id has no entry there, so a.dt_rec is field 30 here
// but index 29 in the table.
const QString pSQL = QStringLiteral(
    "SELECT a.id_pedido_pk, e.nome, f.razaosocial, a.dt_limite, a.prazo_ent, a.tot_pedido, a.obs1, a.obs2, a.dat_imp, "
    "a.tipo_venc, a.qt_parc, a.pr1, a.pr2, a.pr3, a.pr4, a.pr5, a.pr6, a.pr7, a.dtdg, a.dias_giro, a.tip_entrega, "
    "a.id_usu, a.crt, f.estado, f.endereco, f.numero, f.complemento, a.id_comprador, a.cnpj_forn, f.tipo_id, a.dt_rec "
    "FROM pedidos a, compradores e, fornecclientes f ");

namespace
{
// Ties the three tables of pSQL's comma-separated FROM; without it each order would pair with
// every buyer and supplier. An order lacking a matching buyer or supplier drops out of the result.
const QString Juncao = QStringLiteral("a.id_comprador = e.id_comprador AND a.cnpj_forn = f.id_cnpj");
const QString SqlRecebido = QStringLiteral("SELECT dt_rec FROM pedidos WHERE id_pedido_pk = :pedido");
const QString SqlFecha = QStringLiteral("UPDATE pedidos SET dat_imp = :data WHERE id_pedido_pk = :pedido");
}

// Used when no condition is left: the 20 highest order numbers. It is built from pSQL and Juncao
// at start-up, so both must stay defined above it.
const QString pSqlFixo =
    pSQL + QStringLiteral("WHERE ") + Juncao + QStringLiteral(" ORDER BY a.id_pedido_pk DESC LIMIT 20");

const QList<ColunaPesquisa> &pMatriz_Pesquisa()
{
    // Built on the first call and kept, so the returned reference stays valid between calls.
    static const QList<ColunaPesquisa> tabela = [] {
        QList<ColunaPesquisa> t = {
            {"id_pedido_pk", "Pedido Nº", "N100", "a.id_pedido_pk"},
            {"nome", "Comprador", "C030", "e.nome"},
            {"razaosocial", "Fornecedor", "C030", "f.razaosocial"},
            {"dt_limite", "Receber Até ddmmaa", "D", "a.dt_limite"},
            {"prazo_ent", "Prazo Entrega em Dias", "N010", "a.prazo_ent"},
            {"tot_pedido", "Total do Pedido", "N122", "a.tot_pedido"},
            {"obs1", "Observação", "C030", "a.obs1"},
            {"obs2", "Observação Complemento", "C030", "a.obs2"},
            {"dat_imp", "Data Impressão Final", "D", "a.dat_imp"},
            {"tipo_venc", "Tipo Vencto", "N010", "a.tipo_venc"},
            {"qt_parc", "Qtd.Parcelas", "N020", "a.qt_parc"}};
        // Adds pr1 to pr7; i = 3 gives column "pr3" with the expression "a.pr3".
        for (int i = 1; i <= 7; ++i)
            t.append({QStringLiteral("pr%1").arg(i), QStringLiteral("Prazo em dias %1").arg(i), "N020",
                      QStringLiteral("a.pr%1").arg(i)});
        t += QList<ColunaPesquisa>{
            {"dtdg", "Data Digitação ddmmaa", "D", "a.dtdg"},
            {"dias_giro", "Girar em dias", "N020", "a.dias_giro"},
            {"tip_entrega", "Tipo Entrega, 0-Lojas 1-CD", "N010", "a.tip_entrega"},
            {"id_usu", "Id usuário", "N080", "a.id_usu"},
            {"crt", "Enquadramento, 1-Simpes 2-Presumido 3-Real", "N010", "a.crt"},
            {"estado", "Estado, UF", "C002", "f.estado"},
            {"endereco", "Endereço", "C030", "f.endereco"},
            {"numero", "Número", "C003", "f.numero"},
            {"complemento", "Complemento", "C030", "f.complemento"},
            {"id_comprador", "id_comprador", "N080", "a.id_comprador"},
            {"cnpj_forn", "Cnpj Fornecedor", "N014", "a.cnpj_forn"},
            {"dt_rec", "Recebimento", "D", "a.dt_rec"}};
        return t;
    }();
    return tabela;
}

// Index of the column in the table by exact, case-sensitive name, or -1 when it isn't there.
int buscaPesquisa(const QString &coluna)
{
    const QList<ColunaPesquisa> &t = pMatriz_Pesquisa();
    for (qsizetype i = 0; i < t.size(); ++i)
        if (t[i].coluna == coluna)
            return int(i);
    return -1;
}

namespace
{
QString digitos(const QString &valor)
{
    QString d;
    for (const QChar c : valor)
        if (c.isDigit())
            d += c;
    return d;
}

// A number as the statement takes it: digits, one minus sign and a decimal point; "0" when no digit is left.
QString numero(const QString &valor)
{
    QString n = TFuncGerais::So_Numerosv(valor);
    n.replace(u',', u'.');
    // One digit is enough to accept the text; a lone sign or point, or nothing at all, falls
    // through to "0".
    for (const QChar c : n)
        if (c.isDigit())
            return n;
    return QStringLiteral("0");
}

// Six digits typed as ddmmyy (or a dd/mm/yyyy date) as the stored yymmdd; the text as typed when it is no date.
QString dataBanco(const QString &valor)
{
    const QString d = digitos(valor);
    QDate data;
    // The century is written in because Qt reads a two-digit year as 19yy: "150324" becomes
    // "15032024" and is returned as "240315".
    if (d.size() == 6)
        data = QDate::fromString(d.left(4) + QStringLiteral("20") + d.mid(4), QStringLiteral("ddMMyyyy"));
    else if (d.size() == 8)
        data = QDate::fromString(d, QStringLiteral("ddMMyyyy"));
    // An impossible day such as "310224" gives an invalid date, so the typed text is returned.
    // With the year first, text comparison follows date order within a century.
    return data.isValid() ? data.toString(QStringLiteral("yyMMdd")) : valor;
}
} // namespace

Consulta consultaPedidos(const QList<CondicaoPesquisa> &condicoes)
{
    Consulta c;
    QStringList partes;
    for (const CondicaoPesquisa &cond : condicoes)
    {
        const int linha = buscaPesquisa(cond[0]);
        // The operator is pasted into the SQL, so only one accepted by operadorValido may pass. A
        // skipped condition adds neither text nor bind.
        if (linha < 0 || !catalog::grade::operadorValido(cond[2]))
            continue;
        const ColunaPesquisa &col = pMatriz_Pesquisa()[linha];
        const QString tipo = catalog::grade::tipoDoCodigo(col.codigo).tipo;
        // Each accepted condition appends exactly one bind, so the names run f1, f2 and so on
        // without gaps, and a column used twice gets two separate binds.
        const QString nome = QStringLiteral("f") + QString::number(c.binds.size() + 1);
        // Must come before the type tests: this column's code starts with N, and the numeric
        // branch would compare it without chave_parceiro.
        if (col.coluna == u"cnpj_forn")
        {
            // the supplier's document is stored under its registry key
            partes << QStringLiteral("%1 %2 chave_parceiro(:%3)").arg(col.expressao, cond[2], nome);
            c.binds.append({nome, cond[3]});
        }
        else if (tipo == u"D")
        {
            partes << QStringLiteral("%1 %2 :%3").arg(col.expressao, cond[2], nome);
            c.binds.append({nome, dataBanco(cond[3])});
        }
        else if (tipo == u"N")
        {
            const QString v = numero(cond[3]);
            // Values are bound as text, so one with decimals is cast explicitly: "12.5" on
            // tot_pedido with ">" gives "a.tot_pedido > CAST(:f1 AS numeric)".
            partes << (v.contains(u'.') ? QStringLiteral("%1 %2 CAST(:%3 AS numeric)") : QStringLiteral("%1 %2 :%3"))
                          .arg(col.expressao, cond[2], nome);
            c.binds.append({nome, v});
        }
        else if (cond[2] == u"=")
        {
            // On a text column "=" becomes a LIKE on the pattern from prefixoLike; the other
            // operators compare with the text as typed.
            partes << QStringLiteral("%1 LIKE :%2 ESCAPE '\\'").arg(col.expressao, nome);
            c.binds.append({nome, db::prefixoLike(cond[3])});
        }
        else
        {
            partes << QStringLiteral("%1 %2 :%3").arg(col.expressao, cond[2], nome);
            c.binds.append({nome, cond[3]});
        }
    }
    // Reached with an empty list and also when every condition was skipped; binds is empty too,
    // matching a statement without parameters.
    if (partes.isEmpty())
    {
        c.sql = pSqlFixo;
        return c;
    }
    c.sql = pSQL + QStringLiteral("WHERE (") + partes.join(QStringLiteral(" and ")) + QStringLiteral(") AND ") + Juncao +
            QStringLiteral(" ORDER BY a.id_pedido_pk DESC LIMIT 30");
    return c;
}
// Runs the query and returns each row as a list of its first colunas fields, so colunas must not
// exceed the number of columns selected. A closed connection is opened and left open.
QList<QStringList> linhas(db::DbConnection &conexao, const Consulta &consulta, int colunas)
{
    QList<QStringList> lidas;
    if (!conexao.connected())
        conexao.open();
    db::DbQuery q(&conexao);
    q.setSql(consulta.sql);
    // Every bind name must occur in the statement, which holds for a Consulta from consultaPedidos
    // since it adds both together.
    for (const auto &[nome, valor] : consulta.binds)
        q.ParamByName(nome).setAsString(valor.toString());
    q.Open();
    for (; !q.Eof(); q.Next())
    {
        QStringList l;
        for (int c = 0; c < colunas; ++c)
            l << q.Fields(c).AsString();
        lidas << l;
    }
    q.Close();
    return lidas;
}

// No value means that no order has this number; an order that exists gives a value, whatever its
// dt_rec holds.
std::optional<QString> recebido(db::DbConnection &conexao, qint64 pedido)
{
    if (!conexao.connected())
        conexao.open();
    db::DbQuery q(&conexao);
    q.setSql(SqlRecebido);
    q.ParamByName(QStringLiteral("pedido")).setAsInteger(pedido);
    q.Open();
    std::optional<QString> dia;
    if (!q.Eof())
        dia = q.Fields(0).AsString();
    q.Close();
    return dia;
}

// Binds dia as given, without dataBanco, so the caller passes it in the stored form. A number with
// no order changes no row, and unlike the two reads above the connection isn't opened here.
void fecha(db::DbConnection &conn, const QString &pedido, const QString &dia)
{
    db::DbQuery q(&conn);
    q.setSql(SqlFecha);
    q.ParamByName(QStringLiteral("data")).setAsString(dia);
    q.ParamByName(QStringLiteral("pedido")).setAsString(pedido);
    q.ExecSQL();
}
} // namespace purchasing::grade
