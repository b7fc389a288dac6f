#include "sped/execucao/comum/dados/LeituraSped.h"

#include "platform/db/DbTransaction.h"

#include <QRegularExpression>

namespace sped::geracao
{
namespace
{
const QString Cursor = QStringLiteral("leitura_sped");
const QString SqlIsolamento = QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY");
// The month's notes are one plain scan, join and sort: compiling it to machine code costs more than it saves.
const QString SqlSemJit = QStringLiteral("SET LOCAL jit = off");
QString sqlBusca(int linhas)
{
    return QStringLiteral("FETCH FORWARD %1 FROM leitura_sped").arg(linhas);
}
const QString SqlFecha = QStringLiteral("CLOSE leitura_sped");
} // namespace

QString LeituraSped::comValores(const QString &sql, const Binds &binds)
{
    QString out = sql;
    for (const auto &[nome, valor] : binds)
    {
        const bool numero = valor.typeId() == QMetaType::Int || valor.typeId() == QMetaType::LongLong;
        QString literal = valor.toString();
        if (!numero)
            literal = u'\'' + literal.replace(u'\'', QStringLiteral("''")) + u'\'';
        out.replace(QRegularExpression(QStringLiteral("(?<!:):%1(?![A-Za-z0-9_])").arg(nome)), literal);
    }
    return out;
}

LeituraSped::LeituraSped(db::DbConnection &conexao) : m_conexao(conexao), m_q(&conexao) {}

LeituraSped::~LeituraSped() { termina(); }

void LeituraSped::abre(const QString &sql, const Binds &binds)
{
    fecha();
    if (!m_tx || !m_tx->active())
    {
        m_tx.reset();
        m_tx = std::make_unique<db::DbTransaction>(m_conexao);
        m_q.ExecSQL(SqlIsolamento);
        m_q.ExecSQL(SqlSemJit);
    }
    m_literais.fill({});
    m_colunas.clear();
    m_q.setSql(QStringLiteral("DECLARE ") + Cursor + QStringLiteral(" NO SCROLL CURSOR FOR ") + sql);
    for (const auto &[nome, valor] : binds)
        m_q.ParamByName(nome).setValue(valor);
    m_q.ExecSQL();
    m_aberto = true;
    m_q.Open(sqlBusca(m_porViagem));
    m_fim = m_q.RecordCount() < m_porViagem;
}

void LeituraSped::proxima()
{
    m_q.Next();
    if (m_q.Eof() && !m_fim && m_aberto)
    {
        m_q.Open(sqlBusca(m_porViagem));
        m_fim = m_q.RecordCount() < m_porViagem;
    }
}

void LeituraSped::fecha()
{
    m_q.Close();
    if (m_aberto)
    {
        m_aberto = false;
        m_q.ExecSQL(SqlFecha);
    }
}

void LeituraSped::termina()
{
    m_q.Close();
    m_aberto = false;
    if (m_tx)
        m_tx->rollback();
    m_tx.reset();
}

int LeituraSped::coluna(const QString &campo) const
{
    const auto it = m_colunas.constFind(campo);
    if (it != m_colunas.constEnd())
        return *it;
    const int c = m_q.indexOf(campo);
    if (c < 0)
        m_q.FieldByName(campo); // the unknown field's error
    m_colunas.insert(campo, c);
    return c;
}

int LeituraSped::coluna(const char *campo) const
{
    const std::size_t inicio = (reinterpret_cast<std::uintptr_t>(campo) >> 3) % m_literais.size();
    for (std::size_t i = inicio, n = 0; n < m_literais.size(); i = (i + 1) % m_literais.size(), ++n)
    {
        Literal &l = m_literais[i];
        if (l.endereco == campo && l.nome == campo)
            return l.coluna;
        if (!l.endereco)
        {
            l = {campo, QByteArray(campo), coluna(QString::fromLatin1(campo))};
            return l.coluna;
        }
    }
    return coluna(QString::fromLatin1(campo));
}

qint64 LeituraSped::inteiro(const QString &campo) const
{
    return m_q.integer(coluna(campo));
}

Money LeituraSped::dinheiro(const QString &campo) const
{
    if (const auto m = m_q.money(coluna(campo)))
        return *m;
    throw LeituraInvalida(QStringLiteral("O campo %1 está sem valor").arg(campo).toStdString());
}

Money LeituraSped::dinheiro(const char *campo) const
{
    if (const auto m = m_q.money(coluna(campo)))
        return *m;
    return dinheiro(QString::fromLatin1(campo));
}
} // namespace sped::geracao
