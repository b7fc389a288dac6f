/*
 * Reads and writes the bancos table, and wraps changes and deletions so that they are logged. The
 * query methods set a SQL text and its parameters on the shared query m_q and let linhas() run it
 * and copy the rows into Conta values. For a logged change, antes() is called first to capture the
 * record, and its result is then passed to alteraComLog.
 */
#include "registries/bancos/dados/BancosSql.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "registries/comum/Exclusao.h"
#include "platform/db/SqlParams.h"

namespace bancos
{
namespace
{
// linhas() reads these columns by position, so their order here must match the field numbers
// there. The constant also has to stay above the ones below, which are built from it at start-up
// in the order written.
const QString Colunas = QStringLiteral(
    "SELECT id_banco, cd_banco, desc_banco, cod_agencia, desc_agencia, cod_conta, cc_debito, cc_credito, tipo_doc "
    "FROM bancos ");
const QString SqlLista = Colunas + QStringLiteral("ORDER BY id_banco");
const QString SqlBanco = Colunas + QStringLiteral("WHERE cd_banco = :banco ORDER BY id_banco");
const QString SqlAgencia =
    Colunas + QStringLiteral("WHERE cd_banco = :banco AND cod_agencia = :agencia ORDER BY id_banco");
const QString SqlConta = Colunas + QStringLiteral("WHERE cod_conta = :conta ORDER BY id_banco");
// Just the column is put in capitals, so the pattern must arrive in capitals too. The backslash is
// the escape character, which lets a typed % or _ be searched for literally when the pattern
// escapes it.
const QString SqlNome = Colunas + QStringLiteral("WHERE upper(desc_banco) LIKE :nome ESCAPE '\\' "
                                                 "ORDER BY cod_agencia, cod_conta, id_banco");
const QString SqlUm = Colunas + QStringLiteral("WHERE id_banco = :id");
const QString SqlInclui = QStringLiteral(
    "INSERT INTO bancos (id_banco, cd_banco, desc_banco, cod_agencia, desc_agencia, cod_conta, cc_debito, "
    "cc_credito, tipo_doc) VALUES (:id, :banco, :nomebanco, :agencia, :nomeagencia, :conta, :debito, :credito, "
    ":tipo)");
// An empty type keeps the stored one: nullif turns '' into null and coalesce then falls back to
// tipo_doc. The cast gives the parameter a definite type inside nullif. Bank, branch and account
// codes aren't changed by this statement.
const QString SqlAltera =
    QStringLiteral("UPDATE bancos SET desc_banco = :nomebanco, desc_agencia = :nomeagencia, cc_debito = :debito, "
                   "cc_credito = :credito, tipo_doc = coalesce(nullif(CAST(:tipo AS text), ''), tipo_doc) "
                   "WHERE id_banco = :id");
} // namespace

// Joins the three codes, trimmed and zero-filled to 4, 5 and 11 places: "1", "123" and "4567" give
// "0001.00123.00000004567".
QString chave(const QString &banco, const QString &agencia, const QString &conta)
{
    return TFuncGerais::ZeroEsquerda(banco.trimmed(), 4) + u'.' + TFuncGerais::ZeroEsquerda(agencia.trimmed(), 5) +
           u'.' + TFuncGerais::ZeroEsquerda(conta.trimmed(), 11);
}

// The same record query as SqlUm, offered to the logging calls, which supply :id themselves. The
// columns are written out again here, so a column added to Colunas has to be added here as well to
// appear in the log.
QString BancosSql::sqlRegistro()
{
    return QStringLiteral("SELECT id_banco, cd_banco, desc_banco, cod_agencia, desc_agencia, cod_conta, cc_debito, "
                          "cc_credito, tipo_doc FROM bancos WHERE id_banco = :id");
}

// Runs whatever SQL and parameters the caller has just set on m_q. The rows are copied out and the
// query closed, so the list remains usable after the next call reuses m_q. No rows gives an empty
// list.
QList<Conta> BancosSql::linhas()
{
    QList<Conta> out;
    m_q.Open();
    for (; !m_q.Eof(); m_q.Next())
    {
        Conta c;
        c.id = m_q.Fields(0).AsString();
        c.banco = m_q.Fields(1).AsString();
        c.nomeBanco = m_q.Fields(2).AsString();
        c.agencia = m_q.Fields(3).AsString();
        c.nomeAgencia = m_q.Fields(4).AsString();
        c.conta = m_q.Fields(5).AsString();
        c.debito = m_q.Fields(6).AsString();
        c.credito = m_q.Fields(7).AsString();
        c.tipoDoc = m_q.Fields(8).AsString();
        out.append(c);
    }
    m_q.Close();
    return out;
}

QList<Conta> BancosSql::lista()
{
    m_q.setSql(SqlLista);
    return linhas();
}

QList<Conta> BancosSql::doBanco(const QString &banco)
{
    m_q.setSql(SqlBanco);
    m_q.ParamByName(QStringLiteral("banco")).setAsString(banco);
    return linhas();
}

QList<Conta> BancosSql::daAgencia(const QString &banco, const QString &agencia)
{
    m_q.setSql(SqlAgencia);
    m_q.ParamByName(QStringLiteral("banco")).setAsString(banco);
    m_q.ParamByName(QStringLiteral("agencia")).setAsString(agencia);
    return linhas();
}

// Searches by account number alone, so equal numbers at different banks or branches come back
// together.
QList<Conta> BancosSql::daConta(const QString &conta)
{
    m_q.setSql(SqlConta);
    m_q.ParamByName(QStringLiteral("conta")).setAsString(conta);
    return linhas();
}

QList<Conta> BancosSql::porNome(const QString &nome)
{
    m_q.setSql(SqlNome);
    m_q.ParamByName(QStringLiteral("nome")).setAsString(db::likeContaining(nome));
    return linhas();
}

// Returns false and leaves c untouched when the id isn't found, so a caller can keep earlier
// contents.
bool BancosSql::le(const QString &id, Conta &c)
{
    m_q.setSql(SqlUm);
    m_q.ParamByName(QStringLiteral("id")).setAsString(id);
    const QList<Conta> l = linhas();
    if (l.isEmpty())
        return false;
    c = l.first();
    return true;
}

// Reads the whole record through le() and discards it; the answer is just whether a row came back.
bool BancosSql::existe(const QString &id)
{
    Conta c;
    return le(id, c);
}

// The id comes from the caller in c.id; nothing here generates it or checks whether it is already
// taken.
void BancosSql::inclui(const Conta &c)
{
    m_q.setSql(SqlInclui);
    m_q.ParamByName(QStringLiteral("id")).setAsString(c.id);
    m_q.ParamByName(QStringLiteral("banco")).setAsString(c.banco);
    m_q.ParamByName(QStringLiteral("nomebanco")).setAsString(c.nomeBanco);
    m_q.ParamByName(QStringLiteral("agencia")).setAsString(c.agencia);
    m_q.ParamByName(QStringLiteral("nomeagencia")).setAsString(c.nomeAgencia);
    m_q.ParamByName(QStringLiteral("conta")).setAsString(c.conta);
    m_q.ParamByName(QStringLiteral("debito")).setAsString(c.debito);
    m_q.ParamByName(QStringLiteral("credito")).setAsString(c.credito);
    m_q.ParamByName(QStringLiteral("tipo")).setAsString(c.tipoDoc);
    m_q.ExecSQL();
}

// Returns the number of rows changed, 0 when the id doesn't exist; alteraComLog depends on that to
// tell success. The bank, branch and account codes in c are ignored.
qint64 BancosSql::altera(const Conta &c)
{
    m_q.setSql(SqlAltera);
    m_q.ParamByName(QStringLiteral("id")).setAsString(c.id);
    m_q.ParamByName(QStringLiteral("nomebanco")).setAsString(c.nomeBanco);
    m_q.ParamByName(QStringLiteral("nomeagencia")).setAsString(c.nomeAgencia);
    m_q.ParamByName(QStringLiteral("debito")).setAsString(c.debito);
    m_q.ParamByName(QStringLiteral("credito")).setAsString(c.credito);
    m_q.ParamByName(QStringLiteral("tipo")).setAsString(c.tipoDoc);
    m_q.ExecSQL();
    return m_q.RowsAffected();
}

db::FunctionAnswer BancosSql::exclui(const QString &id)
{
    return registros::excluiCadastro(*m_q.connection(), QStringLiteral("bancos"), id);
}

// Captures the record as it stands, so it must run before the update; afterwards it would pick up
// the new values as the old ones.
ResultadoLog antes(janelas::Alteracoes &alteracoes, const QString &id, const QString &banco, AntesAlteracao &antes)
{
    return alteracoes.leAntes(QStringLiteral("Bancos"), BancosSql::sqlRegistro(), banco, {{QStringLiteral("id"), id}},
                              antes);
}

ResultadoLog alteraComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes, const Conta &c,
                          const AntesAlteracao &antes, const QString &complemento)
{
    // The update runs as a callback, so the logging code decides when it happens. Zero rows
    // changed counts as failure.
    return alteracoes.alteraRegistrando(
        [&] { return BancosSql(banco.conexao()).altera(c) > 0; }, antes, BancosSql::sqlRegistro(),
        {{QStringLiteral("id"), c.id}}, complemento);
}

ResultadoLog excluiComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes, const QString &id,
                          const QString &codigo, const QString &descricao, db::FunctionAnswer &recusa)
{
    // The assignment inside the return does two jobs: it hands the full answer to the caller
    // through recusa, and its conversion to bool tells the logging code whether the deletion went
    // through.
    return alteracoes.excluiRegistrando(
        [&] { return bool(recusa = BancosSql(banco.conexao()).exclui(id)); }, QStringLiteral("Bancos"),
        codigo, descricao);
}
} // namespace bancos
