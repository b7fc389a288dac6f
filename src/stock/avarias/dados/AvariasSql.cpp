/*
 * Holds the SQL for the reasons, registrations and write-offs of damaged goods and runs it on the
 * caller's connection. The methods of AvariasSql share one query object, so each statement
 * replaces the one before, and lists are returned as text rows. Storing a registration locks
 * supplier and product, inserts the row and lowers the stock before a single commit. Logged
 * changes of a reason hand the real update or delete to janelas::Alteracoes as a callback. The
 * report functions work on the report module's query instead: abreTrocas opens it and linhasTrocas
 * reads on from there.
 */
#include "stock/avarias/dados/AvariasSql.h"

#include "core/Data_Module1R.h"
#include "core/Meios.h"
#include "platform/db/DbError.h"
#include "platform/db/DbLinhas.h"
#include "platform/db/DbTransaction.h"
#include "registries/comum/Referencias.h"

namespace avarias
{
namespace
{
const QString SqlMotivos = QStringLiteral("SELECT id_troca, desc_troca FROM avariastrocas ORDER BY id_troca");
const QString SqlIncluiMotivo = QStringLiteral("INSERT INTO avariastrocas (desc_troca) VALUES (:descricao)");
const QString SqlAlteraMotivo =
    QStringLiteral("UPDATE avariastrocas SET desc_troca = :descricao WHERE id_troca = :id");
const QString SqlExcluiMotivo = QStringLiteral("DELETE FROM avariastrocas WHERE id_troca = :id");

const QString SqlCusto = QStringLiteral("SELECT p.descricao, x.custunit FROM prodext x "
                                        "JOIN produtos p ON p.id_produto = x.id_prod WHERE x.id_prodext = :chave");
// The exchanged quantity starts at 0, so a new registration of a nonzero quantity counts as open
// in SqlAbertos.
const QString SqlInclui = QStringLiteral(
    "INSERT INTO avariastrocasfornec (id_fornecclientes_fk, id_avarias_troca_fk, id_produto_fk, quantidade, custo, "
    "data_cad, hora_cad, id_usuario_fk, qt_foi_trocado, id_loja) VALUES (:cnpj, :motivo, :produto, :quantidade, "
    ":custo, :data, :hora, :usuario, 0, :loja)");
// A null stock counts as 0, so taking 3 from it leaves -3 rather than null.
const QString SqlBaixaEstoque = QStringLiteral(
    "UPDATE prodext SET qtest = coalesce(qtest, 0) - :quantidade WHERE id_prod = :produto AND id_loja = :loja");

// The 14 columns of the registration grids; the reason's description comes from its table.
const QString Colunas = QStringLiteral(
    "SELECT a.id_avariastrocasfornec, f.id_cnpj, f.razaosocial, p.id_produto, p.descricao, a.id_avarias_troca_fk, "
    "t.desc_troca, trim_scale(a.quantidade), trim_scale(a.custo), a.data_cad, a.hora_cad, u.nome_usuario, "
    "trim_scale(a.qt_foi_trocado), a.id_loja FROM avariastrocasfornec a "
    "JOIN fornecclientes f ON f.id_cnpj = a.id_fornecclientes_fk JOIN produtos p ON p.id_produto = a.id_produto_fk "
    "LEFT JOIN avariastrocas t ON t.id_troca = a.id_avarias_troca_fk "
    "LEFT JOIN usuarios u ON u.id_usuario = a.id_usuario_fk ");
// Colunas ends in a blank so that a WHERE can follow it. Its left joins keep registrations whose
// reason or user is gone. The 1 in ORDER BY is the registration id, which settles ties within the
// same date and time.
const QString SqlDoFornecedor =
    Colunas + QStringLiteral("WHERE a.id_fornecclientes_fk = :cnpj ORDER BY a.data_cad, a.hora_cad, 1");
// IS DISTINCT FROM also compares nulls: a null exchanged quantity against 5 counts as open,
// whereas a plain <> would drop the row.
const QString SqlAbertos = Colunas + QStringLiteral("WHERE a.qt_foi_trocado IS DISTINCT FROM a.quantidade "
                                                    "ORDER BY a.id_fornecclientes_fk, a.data_cad, 1");
const QString SqlBaixas = QStringLiteral(
    "SELECT b.id_avariastrocasbaixas, trim_scale(b.quant_inicial), trim_scale(b.baixas), b.data_cad, b.hora_cad, "
    "u.nome_usuario, b.id_avariastrocasfornec_fk FROM avariastrocasbaixas b "
    "LEFT JOIN usuarios u ON u.id_usuario = b.id_usuario_fk WHERE b.id_avariastrocasfornec_fk = :id "
    "ORDER BY b.data_cad || b.hora_cad, 1");
const QString TabelaMotivos = QStringLiteral("AvariasTrocas");

std::optional<qint64> idMotivo(const QString &texto)
{
    // " 12 " gives 12; empty text or "12a" gives nullopt, which keeps apart a bad id and a real 0.
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}
} // namespace

QString AvariasSql::sqlMotivo()
{
    return QStringLiteral("SELECT id_troca, desc_troca FROM avariastrocas WHERE id_troca = :id");
}

QList<QStringList> AvariasSql::motivos()
{
    m_q.setSql(SqlMotivos);
    // The 2 is the number of columns in SqlMotivos and has to change with it.
    return db::linhasTexto(m_q, 2);
}

void AvariasSql::incluiMotivo(const QString &descricao)
{
    m_q.setSql(SqlIncluiMotivo);
    m_q.ParamByName(QStringLiteral("descricao")).setAsString(descricao);
    m_q.ExecSQL();
}

qint64 AvariasSql::alteraMotivo(qint64 id, const QString &descricao)
{
    m_q.setSql(SqlAlteraMotivo);
    m_q.ParamByName(QStringLiteral("descricao")).setAsString(descricao);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    m_q.ExecSQL();
    // 0 means that no reason has this id any more; the logging overload takes that as nothing
    // changed.
    return m_q.RowsAffected();
}

qint64 AvariasSql::excluiMotivo(qint64 id)
{
    m_q.setSql(SqlExcluiMotivo);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    m_q.ExecSQL();
    return m_q.RowsAffected();
}

std::optional<CustoProduto> AvariasSql::custoNaLoja(qint64 produto, int loja)
{
    m_q.setSql(SqlCusto);
    // The key is the product padded to 10 digits followed by the store padded to 2: product 123 in
    // store 4 gives "000000012304".
    m_q.ParamByName(QStringLiteral("chave"))
        .setAsString(QString::number(produto).rightJustified(10, u'0') + QString::number(loja).rightJustified(2, u'0'));
    m_q.Open();
    std::optional<CustoProduto> r;
    // End of data right after opening means no row. The texts are taken before Close.
    if (!m_q.Eof())
        r = CustoProduto{m_q.Fields(0).AsString(), m_q.Fields(1).AsString()};
    m_q.Close();
    return r;
}

QString AvariasSql::registra(const Registro &r, bool *noEstoque)
{
    // Cleared first, so a refusal or a failure before the insert leaves it false for the caller.
    if (noEstoque)
        *noEstoque = false;
    // Each return above the commit leaves the transaction uncommitted, which is how a refusal
    // keeps nothing.
    db::DbTransaction tx(m_conexao);
    // the supplier and the product held until the registration is stored, so neither is deleted under it
    if (auto recusa = registros::travaParceiro(m_conexao, r.cnpj))
        return *recusa;
    // Locks are taken in a fixed order, supplier and then product; code that took them the other
    // way round could leave two transactions waiting for each other.
    if (auto recusa = registros::travaProdutos(m_conexao, {r.produto}))
        return *recusa;
    m_q.setSql(SqlInclui);
    m_q.ParamByName(QStringLiteral("cnpj")).setAsString(r.cnpj);
    m_q.ParamByName(QStringLiteral("motivo")).setAsInteger(r.motivo);
    m_q.ParamByName(QStringLiteral("produto")).setAsInteger(r.produto);
    m_q.ParamByName(QStringLiteral("quantidade")).setAsCurrency(r.quantidade);
    m_q.ParamByName(QStringLiteral("custo")).setAsCurrency(r.custo);
    m_q.ParamByName(QStringLiteral("data")).setAsString(r.data);
    m_q.ParamByName(QStringLiteral("hora")).setAsString(r.hora);
    m_q.ParamByName(QStringLiteral("usuario")).setAsInteger(r.usuario);
    m_q.ParamByName(QStringLiteral("loja")).setAsInteger(r.loja);
    m_q.ExecSQL();
    // From here on an exception comes from the stock decrease or the commit, and the caller can
    // tell it from a failed insert. The flag is also true when the missing store row is refused
    // below, so it has meaning only after an exception.
    if (noEstoque)
        *noEstoque = true;
    m_q.setSql(SqlBaixaEstoque);
    m_q.ParamByName(QStringLiteral("quantidade")).setAsCurrency(r.quantidade);
    m_q.ParamByName(QStringLiteral("produto")).setAsInteger(r.produto);
    m_q.ParamByName(QStringLiteral("loja")).setAsInteger(r.loja);
    m_q.ExecSQL();
    // The update reports 0 rows when the store has no row for the product. Returning here also
    // gives up the registration just inserted, so stock and registrations stay in step.
    if (m_q.RowsAffected() != 1)
        return QStringLiteral("Produto não cadastrado na loja ") + QString::number(r.loja).rightJustified(2, u'0') +
               QStringLiteral(". Nada foi gravado.");
    tx.commit();
    return {};
}

QList<QStringList> AvariasSql::registrosDoFornecedor(const QString &cnpj)
{
    m_q.setSql(SqlDoFornecedor);
    m_q.ParamByName(QStringLiteral("cnpj")).setAsString(cnpj);
    // The 14 matches the columns in Colunas, which the grid titles follow as well.
    return db::linhasTexto(m_q, 14);
}

QList<QStringList> AvariasSql::abertos()
{
    m_q.setSql(SqlAbertos);
    return db::linhasTexto(m_q, 14);
}

QList<QStringList> AvariasSql::baixas(qint64 registro)
{
    m_q.setSql(SqlBaixas);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(registro);
    return db::linhasTexto(m_q, 7);
}

bool abreTrocas(TDataModule1R &relatorio, const FiltroTrocas &f)
{
    // The first ten columns are the ones linhasTrocas reads by position, so additions belong after
    // a.hora_cad. Unlike the grid lists, this is an inner join with the reasons: a registration
    // whose reason is gone does not appear in the report.
    static const QString Campos = QStringLiteral(
        "SELECT a.id_avariastrocasfornec, a.id_fornecclientes_fk, f.fantasia, a.id_produto_fk, p.descricao, "
        "t.desc_troca, trim_scale(a.quantidade) AS quantidade, trim_scale(a.qt_foi_trocado) AS qt_foi_trocado, "
        "a.data_cad, a.hora_cad, a.id_avarias_troca_fk, trim_scale(a.custo) AS custo, a.id_usuario_fk, a.id_loja, "
        "p.id_produto, f.id_cnpj, t.id_troca FROM avariastrocasfornec a, produtos p, fornecclientes f, "
        "avariastrocas t WHERE ");
    // BETWEEN includes both ends, so an inicio equal to fim selects that single day.
    static const QString Juncoes =
        QStringLiteral("p.id_produto = a.id_produto_fk AND f.id_cnpj = a.id_fornecclientes_fk AND "
                       "t.id_troca = a.id_avarias_troca_fk AND a.data_cad BETWEEN :inicio AND :fim");
    // 08006 is the SQLSTATE for a connection failure, so callers meet a missing connection as the
    // same exception type as a database error.
    if (!relatorio.Conecta())
        throw db::DbError(QStringLiteral("08006"), QStringLiteral("Sem conexão com o servidor de relatórios"));
    db::DbQuery &q = relatorio.Qry1;
    QString sql = Campos;
    // The supplier condition stands before the joins and so ends in AND; the store condition
    // stands after them and so begins with it. With neither, the joins follow WHERE directly.
    if (f.cnpj)
        sql += QStringLiteral("a.id_fornecclientes_fk = :cnpj AND ");
    sql += Juncoes;
    if (f.loja)
        sql += QStringLiteral(" AND a.id_loja = :loja");
    q.setSql(sql);
    // A parameter is bound only when its condition was added, as the statement has no such name
    // otherwise.
    if (f.cnpj)
        q.ParamByName(QStringLiteral("cnpj")).setAsString(*f.cnpj);
    q.ParamByName(QStringLiteral("inicio")).setAsString(f.inicio);
    q.ParamByName(QStringLiteral("fim")).setAsString(f.fim);
    if (f.loja)
        q.ParamByName(QStringLiteral("loja")).setAsInteger(*f.loja);
    q.Open();
    // The query stays open on its first row for whoever reads it next.
    return !q.Eof();
}

QList<QStringList> linhasTrocas(TDataModule1R &relatorio)
{
    db::DbQuery &q = relatorio.Qry1;
    QList<QStringList> linhas;
    // Reads from the current row and leaves the query at its end, so a second call without
    // reopening returns an empty list.
    for (; !q.Eof(); q.Next())
    {
        QStringList l;
        for (int c = 0; c < 10; ++c)
            l << q.Fields(c).AsString();
        linhas << l;
    }
    return linhas;
}

ResultadoLog AvariasSql::antesMotivo(janelas::Alteracoes &alteracoes, const QString &id, AntesAlteracao &antes)
{
    // An id that is no number is looked up as 0.
    return alteracoes.leAntes(TabelaMotivos, sqlMotivo(), id, {{QStringLiteral("id"), idMotivo(id).value_or(0)}},
                              antes);
}

ResultadoLog AvariasSql::alteraMotivo(janelas::Alteracoes &alteracoes, const QString &id, const QString &descricao,
                                      const AntesAlteracao &antes)
{
    // The number test comes first, so the empty optional is never dereferenced and a bad id runs
    // no update. The callback is true only when a row was changed.
    return alteracoes.alteraRegistrando([&] { return idMotivo(id) && alteraMotivo(*idMotivo(id), descricao) > 0; },
                                        antes, sqlMotivo(), {{QStringLiteral("id"), idMotivo(id).value_or(0)}},
                                        QStringLiteral(" Cód.AvariasTrocas: ") + id + QStringLiteral("  Descrição: ") +
                                            descricao);
}

ResultadoLog AvariasSql::excluiMotivo(janelas::Alteracoes &alteracoes, const QString &id, const QString &descricao)
{
    // The log text uses the description handed in by the caller; it is not read again from the
    // table.
    return alteracoes.excluiRegistrando([&] { return idMotivo(id) && excluiMotivo(*idMotivo(id)) > 0; }, TabelaMotivos,
                                        id, QStringLiteral("Id ") + id + QStringLiteral(" Descrição: ") + descricao);
}
} // namespace avarias
