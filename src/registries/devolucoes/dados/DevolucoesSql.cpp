#include "registries/devolucoes/dados/DevolucoesSql.h"

#include "core/Meios.h"

namespace devolucoes
{
namespace
{
const QString SqlMotivos = QStringLiteral("SELECT id_ddm, desc_ddm, cc_cred, cc_deb FROM devolucoes ORDER BY id_ddm");
const QString SqlExisteMotivo = QStringLiteral("SELECT 1 FROM devolucoes WHERE id_ddm = :id");
const QString SqlIncluiMotivo =
    QStringLiteral("INSERT INTO devolucoes (desc_ddm, cc_cred, cc_deb) VALUES (:descricao, :credito, :debito)");
const QString SqlAlteraMotivo = QStringLiteral(
    "UPDATE devolucoes SET desc_ddm = :descricao, cc_cred = :credito, cc_deb = :debito WHERE id_ddm = :id");
const QString SqlExcluiMotivo = QStringLiteral("DELETE FROM devolucoes WHERE id_ddm = :id");

// a destination whose expense left the chart is still listed
const QString SqlDestinos = QStringLiteral("SELECT d.id_dest, d.desc_dest, d.despesa, p.desc_desp FROM destinos d "
                                           "LEFT JOIN despesas p ON p.id_despesa = d.despesa ORDER BY d.id_dest");
const QString SqlIncluiDestino =
    QStringLiteral("INSERT INTO destinos (desc_dest, despesa) VALUES (:descricao, :despesa)");
const QString SqlAlteraDestino =
    QStringLiteral("UPDATE destinos SET desc_dest = :descricao, despesa = :despesa WHERE id_dest = :id");
const QString SqlExcluiDestino = QStringLiteral("DELETE FROM destinos WHERE id_dest = :id");

const QString TabelaLogMotivos = QStringLiteral("Devolucoes");
const QString TabelaLogDestinos = QStringLiteral("Destinos");

// what an alteration's rows carry beside them
QString complementoDevolucao(qint64 id, const QString &descricao)
{
    return QStringLiteral("Id: ") + QString::number(id) + QStringLiteral(" Desc: ") + descricao;
}
} // namespace

QString DevolucoesSql::sqlMotivo()
{
    return QStringLiteral("SELECT id_ddm, desc_ddm, cc_cred, cc_deb FROM devolucoes WHERE id_ddm = :id");
}

QString DevolucoesSql::sqlDestino()
{
    return QStringLiteral("SELECT id_dest, desc_dest, despesa FROM destinos WHERE id_dest = :id");
}

QList<QStringList> DevolucoesSql::linhas(int colunas)
{
    QList<QStringList> out;
    m_q.Open();
    for (; !m_q.Eof(); m_q.Next())
    {
        QStringList l;
        for (int c = 0; c < colunas; ++c)
            l << m_q.Fields(c).AsString();
        out << l;
    }
    m_q.Close();
    return out;
}

qint64 DevolucoesSql::executa()
{
    m_q.ExecSQL();
    return m_q.RowsAffected();
}

QList<QStringList> DevolucoesSql::motivos()
{
    m_q.setSql(SqlMotivos);
    return linhas(4);
}

bool DevolucoesSql::existeMotivo(qint64 id)
{
    m_q.setSql(SqlExisteMotivo);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    return !linhas(1).isEmpty();
}

void DevolucoesSql::incluiMotivo(const QString &descricao, const QString &credito, const QString &debito)
{
    m_q.setSql(SqlIncluiMotivo);
    m_q.ParamByName(QStringLiteral("descricao")).setAsString(descricao);
    m_q.ParamByName(QStringLiteral("credito")).setAsString(credito);
    m_q.ParamByName(QStringLiteral("debito")).setAsString(debito);
    executa();
}

qint64 DevolucoesSql::alteraMotivo(qint64 id, const QString &descricao, const QString &credito,
                                   const QString &debito)
{
    m_q.setSql(SqlAlteraMotivo);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    m_q.ParamByName(QStringLiteral("descricao")).setAsString(descricao);
    m_q.ParamByName(QStringLiteral("credito")).setAsString(credito);
    m_q.ParamByName(QStringLiteral("debito")).setAsString(debito);
    return executa();
}

qint64 DevolucoesSql::excluiMotivo(qint64 id)
{
    m_q.setSql(SqlExcluiMotivo);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    return executa();
}

QList<QStringList> DevolucoesSql::destinos()
{
    m_q.setSql(SqlDestinos);
    return linhas(4);
}

void DevolucoesSql::incluiDestino(const QString &descricao, const QString &despesa)
{
    m_q.setSql(SqlIncluiDestino);
    m_q.ParamByName(QStringLiteral("descricao")).setAsString(descricao);
    m_q.ParamByName(QStringLiteral("despesa")).setAsString(despesa);
    executa();
}

qint64 DevolucoesSql::alteraDestino(qint64 id, const QString &descricao, const QString &despesa)
{
    m_q.setSql(SqlAlteraDestino);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    m_q.ParamByName(QStringLiteral("descricao")).setAsString(descricao);
    m_q.ParamByName(QStringLiteral("despesa")).setAsString(despesa);
    return executa();
}

qint64 DevolucoesSql::excluiDestino(qint64 id)
{
    m_q.setSql(SqlExcluiDestino);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    return executa();
}

ResultadoLog DevolucoesComLog::antesMotivo(qint64 id, AntesAlteracao &antes)
{
    return m_alteracoes.leAntes(TabelaLogMotivos, DevolucoesSql::sqlMotivo(), QString::number(id),
                                {{QStringLiteral("id"), id}}, antes);
}

ResultadoLog DevolucoesComLog::alteraMotivo(const AntesAlteracao &antes, qint64 id, const QString &descricao,
                                            const QString &credito, const QString &debito)
{
    return m_alteracoes.alteraRegistrando(
        [&] { return DevolucoesSql(m_banco.conexao()).alteraMotivo(id, descricao, credito, debito) > 0; }, antes,
        DevolucoesSql::sqlMotivo(), {{QStringLiteral("id"), id}}, complementoDevolucao(id, descricao));
}

ResultadoLog DevolucoesComLog::excluiMotivo(qint64 id, const QString &descricao)
{
    return m_alteracoes.excluiRegistrando(
        [&] { return DevolucoesSql(m_banco.conexao()).excluiMotivo(id) > 0; }, TabelaLogMotivos,
        QString::number(id), QStringLiteral("Id ") + QString::number(id) + QStringLiteral(" Desc: ") + descricao);
}

ResultadoLog DevolucoesComLog::antesDestino(qint64 id, AntesAlteracao &antes)
{
    return m_alteracoes.leAntes(TabelaLogDestinos, DevolucoesSql::sqlDestino(), QString::number(id),
                                {{QStringLiteral("id"), id}}, antes);
}

ResultadoLog DevolucoesComLog::alteraDestino(const AntesAlteracao &antes, qint64 id, const QString &descricao,
                                             const QString &despesa)
{
    return m_alteracoes.alteraRegistrando(
        [&] { return DevolucoesSql(m_banco.conexao()).alteraDestino(id, descricao, despesa) > 0; },
        antes, DevolucoesSql::sqlDestino(), {{QStringLiteral("id"), id}}, complementoDevolucao(id, descricao));
}

ResultadoLog DevolucoesComLog::excluiDestino(qint64 id, const QString &descricao, const QString &despesa)
{
    return m_alteracoes.excluiRegistrando(
        [&] { return DevolucoesSql(m_banco.conexao()).excluiDestino(id) > 0; }, TabelaLogDestinos,
        QString::number(id),
        QStringLiteral("Id ") + QString::number(id) + QStringLiteral(" Descrição: ") + descricao +
            QStringLiteral(" Desp.") + despesa);
}
} // namespace devolucoes
