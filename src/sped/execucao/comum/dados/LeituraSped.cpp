#include "sped/execucao/comum/dados/LeituraSped.h"

#include "platform/db/DbTransaction.h"

#include <QRegularExpression>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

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

// The cursor's batches after the first, fetched on a thread of their own while the run reads the batch before.
// The connection is the thread's until it stops; a failure is handed over where its batch would have been.
class LeituraSped::Buscas
{
public:
    Buscas(db::DbConnection &conexao, int linhas) : m_linhas(linhas)
    {
        m_thread = std::thread([this, &conexao] { corre(conexao); });
    }
    ~Buscas() { para(); }

    // The next batch, null when the rows are over; rethrows the fetch's failure.
    std::unique_ptr<db::DbQuery> proxima()
    {
        std::unique_lock<std::mutex> trava(m_mutex);
        m_cond.wait(trava, [this] { return !m_fila.empty() || m_fim; });
        if (!m_fila.empty())
        {
            std::unique_ptr<db::DbQuery> lote = std::move(m_fila.front());
            m_fila.pop_front();
            m_cond.notify_all();
            return lote;
        }
        if (m_erro)
            std::rethrow_exception(std::exchange(m_erro, nullptr));
        return nullptr;
    }

    // Waits for the fetch under way and ends the thread; the connection is the caller's again.
    void para()
    {
        {
            const std::lock_guard<std::mutex> trava(m_mutex);
            m_parar = true;
        }
        m_cond.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    static constexpr std::size_t Retidos = 2; // batches fetched ahead

    void corre(db::DbConnection &conexao)
    {
        try
        {
            for (;;)
            {
                {
                    std::unique_lock<std::mutex> trava(m_mutex);
                    m_cond.wait(trava, [this] { return m_parar || m_fila.size() < Retidos; });
                    if (m_parar)
                        return;
                }
                auto lote = std::make_unique<db::DbQuery>(&conexao);
                lote->Open(sqlBusca(m_linhas));
                const bool ultimo = lote->RecordCount() < m_linhas;
                {
                    const std::lock_guard<std::mutex> trava(m_mutex);
                    m_fila.push_back(std::move(lote));
                    m_fim = ultimo;
                }
                m_cond.notify_all();
                if (ultimo)
                    return;
            }
        }
        catch (...)
        {
            const std::lock_guard<std::mutex> trava(m_mutex);
            m_erro = std::current_exception();
            m_fim = true;
        }
        m_cond.notify_all();
    }

    const int m_linhas;
    std::mutex m_mutex;
    std::condition_variable m_cond;
    std::deque<std::unique_ptr<db::DbQuery>> m_fila;
    std::exception_ptr m_erro;
    bool m_fim = false;
    bool m_parar = false;
    std::thread m_thread;
};

LeituraSped::LeituraSped(db::DbConnection &conexao) : m_conexao(conexao), m_comandos(&conexao), m_q(&m_comandos) {}

LeituraSped::~LeituraSped() { termina(); }

void LeituraSped::iniciaTransacao()
{
    if (m_tx && m_tx->active())
        return;
    m_tx.reset();
    m_tx = std::make_unique<db::DbTransaction>(m_conexao);
    m_comandos.ExecSQL(SqlIsolamento);
    m_comandos.ExecSQL(SqlSemJit);
}

std::unique_ptr<db::DbQuery> LeituraSped::consulta(const QString &sql, const Binds &binds)
{
    auto q = std::make_unique<db::DbQuery>(&m_conexao);
    q->setSql(sql);
    for (const auto &[nome, valor] : binds)
        q->ParamByName(nome).setValue(valor);
    return q;
}

void LeituraSped::abre(const QString &sql, const Binds &binds)
{
    fecha();
    iniciaTransacao();
    m_literais.fill({});
    m_colunas.clear();
    consulta(QStringLiteral("DECLARE ") + Cursor + QStringLiteral(" NO SCROLL CURSOR FOR ") + sql, binds)->ExecSQL();
    m_aberto = true;
    // the first batch here, so a read that fails at once fails in its opening; a full one has more behind it
    m_lote = std::make_unique<db::DbQuery>(&m_conexao);
    m_lote->Open(sqlBusca(m_porViagem));
    m_q = m_lote.get();
    if (m_lote->RecordCount() >= m_porViagem)
        m_buscas = std::make_unique<Buscas>(m_conexao, m_porViagem);
}

void LeituraSped::abreInteira(const QString &sql, const Binds &binds)
{
    fecha();
    iniciaTransacao();
    m_literais.fill({});
    m_colunas.clear();
    m_lote = consulta(sql, binds);
    m_lote->Open();
    m_q = m_lote.get();
}

void LeituraSped::proxima()
{
    m_q->Next();
    if (!m_q->Eof() || !m_buscas)
        return;
    std::unique_ptr<db::DbQuery> lote;
    try
    {
        lote = m_buscas->proxima();
    }
    catch (...)
    {
        m_buscas.reset();
        throw;
    }
    if (!lote)
    {
        m_buscas.reset();
        return;
    }
    m_lote = std::move(lote);
    m_q = m_lote.get();
    // an empty batch after a full one: the rows are over
    if (m_q->Eof())
        m_buscas.reset();
}

void LeituraSped::paraBuscas()
{
    m_buscas.reset();
}

void LeituraSped::fecha()
{
    paraBuscas();
    m_q = &m_comandos;
    m_lote.reset();
    m_comandos.Close();
    if (m_aberto)
    {
        m_aberto = false;
        m_comandos.ExecSQL(SqlFecha);
    }
}

void LeituraSped::termina()
{
    paraBuscas();
    m_q = &m_comandos;
    m_lote.reset();
    m_comandos.Close();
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
    const int c = m_q->indexOf(campo);
    if (c < 0)
        m_q->FieldByName(campo); // the unknown field's error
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
    return m_q->integer(coluna(campo));
}

Money LeituraSped::dinheiro(const QString &campo) const
{
    if (const auto m = m_q->money(coluna(campo)))
        return *m;
    throw LeituraInvalida(QStringLiteral("O campo %1 está sem valor").arg(campo).toStdString());
}

Money LeituraSped::dinheiro(const char *campo) const
{
    if (const auto m = m_q->money(coluna(campo)))
        return *m;
    return dinheiro(QString::fromLatin1(campo));
}
} // namespace sped::geracao
