/*
 * Builds and runs the search behind a grid of notes. filtroNotas turns the criteria into a
 * condition text and, beside it, a list of named values; notasDaGrade sets that text into the
 * fixed SELECT and binds the same list. The two halves of FiltroNotas therefore belong together: a
 * placeholder in the text without its entry in the list, or the reverse, breaks the statement.
 */
#include "invoicing/gestao/dados/NotasGradeSql.h"

#include "core/FuncoesGerais.h"
#include "platform/db/DbLike.h"
#include "platform/db/DbQuery.h"

namespace gestao
{
namespace
{
// A note whose store text is no number joins no store instead of failing the whole list.
const QString SqlListaNotas = QStringLiteral(
    "SELECT tpnf, c.fantasia, a.cnpj, b.razaosocial, a.nota, a.serie, a.modelo, a.vltotal, a.emissao, natop, "
    "chave_nfe, a.crt, tipo_nf, b.endereco, a.loja FROM nota a "
    "LEFT JOIN fornecclientes b ON b.id_cnpj = a.cnpj "
    "LEFT JOIN lojas c ON c.id_loja::text = ltrim(trim(a.loja), '0') ");
// The limit applies after the WHERE, so a search returns the 54 latest matches of the whole table,
// not the matches among the 54 latest notes.
const QString SqlOrdemNotas = QStringLiteral("ORDER BY a.dtdg DESC LIMIT 54");
} // namespace

FiltroNotas filtroNotas(const QList<std::array<QString, 5>> &criterios,
                        const std::function<std::optional<ColunaBusca>(const QString &)> &colunaDe)
{
    static const QStringList Operadores{"=", ">", "<", "<>", ">=", "<="};
    FiltroNotas f;
    QStringList partes;
    for (const std::array<QString, 5> &k : criterios)
    {
        const std::optional<ColunaBusca> c = colunaDe(k[0]);
        const QString op = k[2].trimmed();
        // The operator goes into the SQL text itself, so only listed ones may pass. A criterion
        // with an unknown column or operator is dropped, which widens the result instead of
        // failing.
        if (!c || !Operadores.contains(op))
            continue;
        // Numbered by the binds so far, not by the criterion, so a skipped criterion leaves no
        // gap: p0, p1 and so on. Each branch below must add exactly one bind, or names would
        // repeat.
        const QString nome = QStringLiteral("p%1").arg(f.binds.size());
        const QString &coluna = c->coluna;
        if (c->tipo == u'N')
        {
            const QString n = TFuncGerais::So_Numerosv(k[3]).replace(u',', u'.');
            bool ok = false;
            n.toDouble(&ok);
            f.binds << std::pair{nome, QVariant(ok ? n : QStringLiteral("0"))};
            partes << coluna + u' ' + op + QStringLiteral(" CAST(:") + nome + QStringLiteral(" AS numeric)");
        }
        else if (c->tipo == u'D')
        {
            f.binds << std::pair{nome, QVariant(TFuncGerais::StrToDataInv(k[3].trimmed()))};
            partes << coluna + u' ' + op + QStringLiteral(" :") + nome;
        }
        else if (c->tipo == u'C' && op == u"=")
        {
            // For a text column "=" becomes a LIKE with a pattern on the upper-cased column; the
            // other five operators fall to the last branch and compare the value as typed.
            f.binds << std::pair{nome, QVariant(db::prefixoLike(k[3]))};
            partes << QStringLiteral("Upper(") + coluna + QStringLiteral(") LIKE :") + nome +
                          QStringLiteral(" ESCAPE '\\'");
        }
        else
        {
            f.binds << std::pair{nome, QVariant(k[3])};
            partes << coluna + u' ' + op + QStringLiteral(" :") + nome;
        }
    }
    f.condicoes = partes.join(QStringLiteral(" and "));
    return f;
}

QList<QStringList> notasDaGrade(db::DbConnection &conexao, const FiltroNotas &filtro, const QStringList &colunas)
{
    QList<QStringList> linhas;
    if (!conexao.connected())
        conexao.open();
    db::DbQuery q(&conexao);
    QString sql = SqlListaNotas;
    if (!filtro.condicoes.isEmpty())
        sql += QStringLiteral("WHERE (") + filtro.condicoes + QStringLiteral(") ");
    q.setSql(sql + SqlOrdemNotas);
    for (const auto &[nome, valor] : filtro.binds)
        q.ParamByName(nome).setValue(valor);
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
    {
        QStringList l;
        // The names must be output columns of SqlListaNotas, such as fantasia or vltotal; each row
        // keeps the order of colunas.
        for (const QString &c : colunas)
            l << q.FieldByName(c).AsString();
        linhas << l;
    }
    return linhas;
}
} // namespace gestao
