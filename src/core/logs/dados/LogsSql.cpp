/*
 * Holds the SQL of the error and change logs and runs it on two paths. The viewers go through
 * LeituraLog, which keeps one query and reuses it for the latest rows, a period or one row's
 * detail, so each new read ends the one before. The error report first asks haErrosNoPeriodo
 * whether there is anything to print, then abreErrosDoPeriodo opens the same statement on the
 * report's query. Parameters are bound by name and must match the :ini, :fim and :id in the texts.
 */
#include "core/logs/dados/LogsSql.h"

#include "core/Data_Module1R.h"
#include "core/Meios.h"
#include "core/ResultadoBanco.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbQuery.h"

namespace logs
{
const ConsultasLog &consultasErros()
{
    // Errors logged before login carry user 0, who has no row in usuarios: they are listed with an empty name.
    static const ConsultasLog consultas{
        QStringLiteral("SELECT e.id_erro, e.data_erro, e.id_usuario, u.nome_usuario, e.hora_erro "
                       "FROM erros e LEFT JOIN usuarios u ON u.id_usuario = e.id_usuario "
                       "ORDER BY e.id_erro DESC LIMIT 50"),
        QStringLiteral("SELECT e.id_erro, e.data_erro, e.id_usuario, u.nome_usuario, e.hora_erro "
                       "FROM erros e LEFT JOIN usuarios u ON u.id_usuario = e.id_usuario "
                       "WHERE e.data_erro BETWEEN :ini AND :fim "
                       "ORDER BY e.id_erro DESC LIMIT 1000"),
        QStringLiteral("SELECT chamada, erro FROM erros WHERE id_erro = :id")};
    // The static lives until the program ends, so the reference that LeituraLog keeps to it stays
    // valid.
    return consultas;
}

// The limits apply after the sort: a period with 2500 changes lists its newest 2000.
const ConsultasLog &consultasAlteracoes()
{
    // Newest first; rows of one second keep the order they were written in.
    static const ConsultasLog consultas{
        QStringLiteral("SELECT id_log, dat_alt, hora, usuario, tabela, campo, operacao FROM log_alteracoes "
                       "ORDER BY dat_alt DESC, hora DESC, id_log DESC LIMIT 50"),
        QStringLiteral("SELECT id_log, dat_alt, hora, usuario, tabela, campo, operacao FROM log_alteracoes "
                       "WHERE dat_alt BETWEEN :ini AND :fim "
                       "ORDER BY dat_alt DESC, hora DESC, id_log DESC LIMIT 2000"),
        QStringLiteral("SELECT codigo, de_para, complemento FROM log_alteracoes WHERE id_log = :id")};
    return consultas;
}

// Connection and statements are kept as references, so both must outlive this object.
LeituraLog::LeituraLog(db::DbConnection &conexao, const ConsultasLog &consultas)
    : m_conexao(conexao), m_consultas(consultas), m_q(&conexao)
{
}

db::DbQuery &LeituraLog::prepara(const QString &sql)
{
    // The windows disconnect after a read, so the next one may find the connection closed.
    if (!m_conexao.connected())
        m_conexao.open();
    m_q.Close();
    m_q.setSql(sql);
    return m_q;
}

db::DbQuery &LeituraLog::ultimos()
{
    prepara(m_consultas.ultimos).Open();
    return m_q;
}

// An `ini` later than `fim` matches nothing and gives an open, empty query.
db::DbQuery &LeituraLog::periodo(const QString &ini, const QString &fim)
{
    prepara(m_consultas.periodo);
    m_q.ParamByName(QStringLiteral("ini")).setAsString(ini);
    m_q.ParamByName(QStringLiteral("fim")).setAsString(fim);
    m_q.Open();
    return m_q;
}

db::DbQuery &LeituraLog::detalhe(qint64 id)
{
    prepara(m_consultas.detalhe);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    m_q.Open();
    return m_q;
}

namespace
{
// Errors of users that no longer exist, or logged before login, are printed with an empty name.
const QString SqlErrosImpressos =
    QStringLiteral("SELECT e.data_erro, e.hora_erro, e.id_usuario, u.nome_usuario, e.chamada, e.erro, "
                   "substr(e.data_erro, 5, 2) || '/' || substr(e.data_erro, 3, 2) || '/20' || "
                   "substr(e.data_erro, 1, 2) AS data_ocorrencia "
                   "FROM erros e LEFT JOIN usuarios u ON u.id_usuario = e.id_usuario "
                   "WHERE e.data_erro BETWEEN :ini AND :fim "
                   "ORDER BY e.data_erro, e.hora_erro, e.id_erro");

// The statement also builds data_ocorrencia from pieces of the yymmdd text: 240315 gives 15, 03
// and 24, joined as 15/03/2024.
void ligaPeriodo(db::DbQuery &q, const QString &ini, const QString &fim)
{
    q.Close();
    q.setSql(SqlErrosImpressos);
    q.ParamByName(QStringLiteral("ini")).setAsString(ini);
    q.ParamByName(QStringLiteral("fim")).setAsString(fim);
}
} // namespace

// `ha` is written only when the read succeeds; after a failure it still holds the caller's value,
// so test the result first.
ResultadoBanco haErrosNoPeriodo(janelas::Banco &banco, janelas::Leituras &leituras, const QString &ini,
                                const QString &fim, bool &ha)
{
    db::DbQuery &q = banco.compartilhada();
    ligaPeriodo(q, ini, fim);
    const ResultadoBanco r = leituras.OpenQry();
    if (r)
    {
        ha = !q.IsEmpty();
        q.Close();
    }
    return r;
}

// Leaves Qry1 open for the report to walk; a failed opening is not caught here.
void abreErrosDoPeriodo(TDataModule1R &relatorio, const QString &ini, const QString &fim)
{
    ligaPeriodo(relatorio.Qry1, ini, fim);
    relatorio.Qry1.Open();
}
} // namespace logs
