#include "sped/execucao/comum/dados/LeituraSped.h"

#include "platform/db/DbTransaction.h"
#include "platform/db/LinhasCopia.h"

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
// While the server sorts the statement opened ahead, the run's other reads of the month scan it without parallel
// workers: they end before the sort does either way, and workers would only take processors from it.
const QString SqlSemParalelo = QStringLiteral("SET LOCAL max_parallel_workers_per_gather = 0");
QString sqlBusca(int linhas)
{
    return QStringLiteral("FETCH FORWARD %1 FROM leitura_sped").arg(linhas);
}
const QString SqlFecha = QStringLiteral("CLOSE leitura_sped");

// The statement with each value written in as the session quotes it.
QString comLiterais(db::DbConnection &conexao, const QString &sql, const LeituraSped::Binds &binds)
{
    QString out = sql;
    for (const auto &[nome, valor] : binds)
    {
        const bool numero = valor.typeId() == QMetaType::Int || valor.typeId() == QMetaType::LongLong;
        const QString literal = numero ? valor.toString() : conexao.literal(db::DbParam::encode(valor));
        const QRegularExpression marca(QStringLiteral("(?<!:):%1(?![A-Za-z0-9_])").arg(nome));
        QString feito;
        qsizetype de = 0;
        for (auto it = marca.globalMatch(out); it.hasNext();)
        {
            const QRegularExpressionMatch m = it.next();
            feito += QStringView(out).sliced(de, m.capturedStart() - de);
            feito += literal;
            de = m.capturedEnd();
        }
        feito += QStringView(out).sliced(de);
        out = std::move(feito);
    }
    return out;
}

// The name kept for a literal's address and the text at that address, compared with their ends: a short loop,
// cheaper on names of a few letters than a library call on every read.
bool mesmoNome(const char *a, const char *b)
{
    for (; *a && *a == *b; ++a, ++b)
    {
    }
    return *a == *b;
}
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

// A batch of rows, of the cursor (or an answer held whole) or read through COPY, read from its first row to its last:
// each read of a value is written here once for both kinds. The amounts the run reads on most rows may come
// decoded beforehand (on the fetching thread), each exactly as the batch's own read gives it.
class LeituraSped::Lote
{
public:
    // A flag per column of the answer: the amounts to decode.
    using Mascara = std::vector<char>;

    // No rows and no columns: the reads before the first statement, which find no field.
    Lote() : q(std::make_unique<db::DbQuery>()) {}
    // An answer already opened.
    explicit Lote(std::unique_ptr<db::DbQuery> consulta) : q(std::move(consulta)), m_linhas(q->RecordCount()) {}
    explicit Lote(std::unique_ptr<db::LinhasCopia> linhas) : copia(std::move(linhas)), m_linhas(copia->linhas()) {}

    int linhas() const { return m_linhas; }
    int colunas() const { return copia ? copia->colunas() : q->FieldCount(); }
    bool eof() const { return m_linha >= m_linhas; }
    int linha() const { return m_linha; }
    void proxima()
    {
        if (eof())
            return;
        ++m_linha;
        if (q)
            q->Next();
    }

    // The current row's values; past the last row, as NULL.
    bool nulo(int c) const { return eof() || (copia ? copia->nulo(m_linha, c) : q->isNull(c)); }
    QByteArrayView bytes(int c) const
    {
        return eof() ? QByteArrayView() : copia ? copia->bytes(m_linha, c) : q->bytes(c);
    }
    QString texto(int c) const { return eof() ? QString() : copia ? copia->texto(m_linha, c) : q->text(c); }
    qint64 inteiro(int c) const { return eof() ? 0 : copia ? copia->inteiro(m_linha, c) : q->integer(c); }
    std::optional<Money> dinheiro(int c) const
    {
        return eof() ? std::nullopt : copia ? copia->dinheiro(m_linha, c) : q->money(c);
    }
    // The column of a field's name, -1 when none; campo() throws the read's error for a name the rows do not have.
    int indice(const QString &nome) const { return copia ? copia->indice(nome) : q->indexOf(nome); }
    void campo(const QString &nome) const
    {
        if (copia)
            copia->campo(nome);
        else
            q->FieldByName(nome);
    }

    // An amount of the current row decoded beforehand: null when its column was not, or the value was refused
    // (the run's own read then fails as it would). Held in 16 bytes: the run's thread reads them from memory
    // the fetching thread wrote.
    struct Decodificado
    {
        enum Estado : quint8
        {
            Refeito, // read again by the run
            Nulo,
            Valido
        };
        Money valor;
        Estado estado = Refeito;
    };
    const Decodificado *decodificado(int c) const
    {
        if (eof() || std::size_t(c) >= m_vaga.size() || m_vaga[std::size_t(c)] < 0)
            return nullptr;
        const Decodificado &v =
            m_valores[std::size_t(m_linha) * m_decodificadas.size() + std::size_t(m_vaga[std::size_t(c)])];
        return v.estado == Decodificado::Refeito ? nullptr : &v;
    }

    // Decodes the amounts of the mask's columns on every row; the batch is left on its first row.
    void decodifica(const Mascara &dinheiros)
    {
        m_vaga.assign(std::size_t(colunas()), -1);
        m_decodificadas.clear();
        for (std::size_t c = 0; c < m_vaga.size() && c < dinheiros.size(); ++c)
            if (dinheiros[c])
            {
                m_vaga[c] = int(m_decodificadas.size());
                m_decodificadas.push_back(int(c));
            }
        if (m_decodificadas.empty())
            return;
        m_valores.resize(std::size_t(m_linhas) * m_decodificadas.size());
        Decodificado *v = m_valores.data();
        for (; !eof(); proxima())
            for (const int c : m_decodificadas)
            {
                try
                {
                    const std::optional<Money> m = dinheiro(c);
                    *v++ = {m.value_or(Money()), m ? Decodificado::Valido : Decodificado::Nulo};
                }
                catch (...)
                {
                    *v++ = {};
                }
            }
        m_linha = 0;
        if (q)
            q->First();
    }

    // One of the two: a batch of the cursor (or an answer held whole), or rows read through COPY.
    std::unique_ptr<db::DbQuery> q;
    std::unique_ptr<db::LinhasCopia> copia;

private:
    int m_linhas = 0;
    int m_linha = 0;
    std::vector<int> m_vaga;          // per column, its place among the decoded ones; -1 when not decoded
    std::vector<int> m_decodificadas; // the decoded columns
    std::vector<Decodificado> m_valores; // row after row, the decoded columns' amounts
};

// The cursor's batches after the first, fetched and decoded on a thread of their own while the run reads the
// batch before; the batches read come back to it to be freed. The connection is the thread's until it stops; a
// failure is handed over where its batch would have been.
class LeituraSped::Buscas
{
public:
    // `copia`: the answer read through COPY on the connection (DbConnection::sendCopyRows), 0 for the cursor.
    Buscas(db::DbConnection &conexao, int linhas, quint64 copia = 0) : m_linhas(linhas), m_copia(copia)
    {
        m_thread = std::thread([this, &conexao] { corre(conexao); });
    }
    ~Buscas() { para(); }

    // The next batch, null when the rows are over; rethrows the fetch's failure.
    std::unique_ptr<Lote> proxima()
    {
        std::unique_lock<std::mutex> trava(m_mutex);
        m_cond.wait(trava, [this] { return !m_fila.empty() || m_fim; });
        if (!m_fila.empty())
        {
            std::unique_ptr<Lote> lote = std::move(m_fila.front());
            m_fila.pop_front();
            m_linhasNaFila -= lote->linhas();
            m_cond.notify_all();
            return lote;
        }
        if (m_erro)
            std::rethrow_exception(std::exchange(m_erro, nullptr));
        return nullptr;
    }

    // The amounts the batches fetched from now on come decoded with.
    void decodifica(Lote::Mascara dinheiros)
    {
        const std::lock_guard<std::mutex> trava(m_mutex);
        m_dinheiros = std::move(dinheiros);
    }

    // A batch read: freed on the thread, between two fetches.
    void devolve(std::unique_ptr<Lote> lote)
    {
        {
            const std::lock_guard<std::mutex> trava(m_mutex);
            m_lidos.push_back(std::move(lote));
        }
        m_cond.notify_all();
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
    static constexpr int Retidos = 4; // batches of rows fetched ahead: a run thread that falls behind for a moment finds them

    void corre(db::DbConnection &conexao)
    {
        bool ultimo = false;
        try
        {
            for (;;)
            {
                std::vector<std::unique_ptr<Lote>> lidos;
                Lote::Mascara dinheiros;
                bool esperam = true; // the run's thread has no batch left and waits for this one
                {
                    std::unique_lock<std::mutex> trava(m_mutex);
                    m_cond.wait(trava, [this, ultimo]
                                { return m_parar || !m_lidos.empty() || (!ultimo && m_linhasNaFila < Retidos * m_linhas); });
                    if (m_parar)
                        return;
                    lidos.swap(m_lidos);
                    esperam = m_fila.empty();
                    dinheiros = m_dinheiros;
                }
                if (!lidos.empty())
                {
                    // freed here, outside the lock; the memory of a block of COPY rows is kept for the next
                    for (std::unique_ptr<Lote> &lido : lidos)
                        if (lido->copia && m_livres.size() < 2)
                            m_livres.push_back(std::move(lido->copia));
                    continue;
                }
                std::unique_ptr<Lote> lote;
                if (m_copia)
                {
                    // the rows already arrived; none once the answer is over
                    std::unique_ptr<db::LinhasCopia> linhas;
                    if (!m_livres.empty())
                    {
                        linhas = std::move(m_livres.back());
                        m_livres.pop_back();
                    }
                    else
                        linhas = std::make_unique<db::LinhasCopia>();
                    // a whole batch while the run still has rows to read: a batch per arrival of a few
                    // rows costs the run a hand-over for each
                    conexao.nextCopyRows(m_copia, *linhas, m_linhas, esperam ? 1 : m_linhas);
                    lote = std::make_unique<Lote>(std::move(linhas));
                    ultimo = lote->linhas() == 0;
                    if (ultimo)
                    {
                        const std::lock_guard<std::mutex> trava(m_mutex);
                        m_fim = true;
                        m_cond.notify_all();
                        continue;
                    }
                }
                else
                {
                    auto q = std::make_unique<db::DbQuery>(&conexao);
                    q->Open(sqlBusca(m_linhas));
                    lote = std::make_unique<Lote>(std::move(q));
                    ultimo = lote->linhas() < m_linhas;
                }
                lote->decodifica(dinheiros);
                {
                    const std::lock_guard<std::mutex> trava(m_mutex);
                    m_linhasNaFila += lote->linhas();
                    m_fila.push_back(std::move(lote));
                    m_fim = ultimo;
                }
                m_cond.notify_all();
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
    const quint64 m_copia;
    int m_linhasNaFila = 0;
    std::mutex m_mutex;
    std::condition_variable m_cond;
    std::deque<std::unique_ptr<Lote>> m_fila;
    std::vector<std::unique_ptr<Lote>> m_lidos;
    std::vector<std::unique_ptr<db::LinhasCopia>> m_livres; // blocks read, kept for their memory
    Lote::Mascara m_dinheiros;
    std::exception_ptr m_erro;
    bool m_fim = false;
    bool m_parar = false;
    std::thread m_thread;
};

// The statement opened ahead: a thread opens a session of its own, imports the run's snapshot, starts the COPY of
// the statement and takes its first rows (after the server's join and sort). Destroyed before its batch was taken, it cancels the
// statement under way and waits for the thread.
class LeituraSped::Antecipada
{
public:
    Antecipada(const db::ConnectionParams &parametros, const QString &snapshot, QString sql, Binds binds)
        : sql(std::move(sql)), binds(std::move(binds)), m_parametros(parametros)
    {
        m_thread = std::thread([this, snapshot] { corre(snapshot); });
    }

    ~Antecipada()
    {
        {
            const std::lock_guard<std::mutex> trava(m_mutex);
            m_abandonada = true;
            if (!m_pronta && m_pid > 0)
                cancela();
        }
        if (m_thread.joinable())
            m_thread.join();
        // rows left unread are not sent for nothing
        if (m_copia && conexao.readingRows(m_copia))
            cancela();
        m_lote.reset();
        conexao.close(); // the transaction ends with the session
        m_tx.reset();
    }

    // The answer read through COPY on `conexao`.
    quint64 copia() const { return m_copia; }

    // The first batch, null when the read failed (the run then opens the statement itself).
    std::unique_ptr<Lote> primeiro()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_erro ? nullptr : std::move(m_lote);
    }

    const QString sql;
    const Binds binds;
    db::DbConnection conexao;

private:
    void corre(const QString &snapshot)
    {
        try
        {
            conexao.setParams(m_parametros);
            conexao.open();
            db::DbQuery q(&conexao);
            q.Open(QStringLiteral("SELECT pg_backend_pid()"));
            const qint64 pid = q.integer(0);
            q.Close();
            {
                const std::lock_guard<std::mutex> trava(m_mutex);
                m_pid = pid;
                if (m_abandonada)
                    return;
            }
            m_tx = std::make_unique<db::DbTransaction>(conexao);
            q.ExecSQL(SqlIsolamento);
            q.ExecSQL(QStringLiteral("SET TRANSACTION SNAPSHOT ") + conexao.literal(snapshot.toUtf8()));
            q.ExecSQL(SqlSemJit);
            // the copy lasts as long as the run reads the month, which may pass one statement's limit: the run
            // cancels it when it ends, and every wait for the server keeps its own limit
            q.ExecSQL(QStringLiteral("SET LOCAL statement_timeout = 0"));
            // read through COPY: the server sends the rows as it makes them, with no round trip per batch, and
            // waits when the read's batches are all held
            m_copia = conexao.sendCopyRows(comLiterais(conexao, sql, binds));
            auto linhas = std::make_unique<db::LinhasCopia>();
            conexao.nextCopyRows(m_copia, *linhas, LinhasPorBusca);
            m_lote = std::make_unique<Lote>(std::move(linhas));
        }
        catch (...)
        {
            m_erro = true;
        }
        const std::lock_guard<std::mutex> trava(m_mutex);
        m_pronta = true;
    }

    // Asks the server to stop the statement, from a session of its own (the run's may be the one that failed).
    void cancela()
    {
        try
        {
            db::DbConnection outra;
            outra.setParams(m_parametros);
            outra.open();
            outra.execScript(QStringLiteral("SELECT pg_cancel_backend(%1)").arg(m_pid));
        }
        catch (...)
        {
            // the thread then waits for the statement to end
        }
    }

    const db::ConnectionParams m_parametros;
    std::mutex m_mutex;
    qint64 m_pid = 0;
    bool m_abandonada = false;
    bool m_pronta = false;
    bool m_erro = false;
    quint64 m_copia = 0;
    std::unique_ptr<db::DbTransaction> m_tx;
    std::unique_ptr<Lote> m_lote;
    std::thread m_thread;
};

LeituraSped::LeituraSped(db::DbConnection &conexao)
    : m_conexao(conexao), m_comandos(&conexao), m_lote(std::make_unique<Lote>())
{
}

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

void LeituraSped::antecipa(const QString &sql, const Binds &binds)
{
    descartaAntecipada();
    iniciaTransacao();
    m_comandos.ExecSQL(SqlSemParalelo);
    db::DbQuery q(&m_conexao);
    q.Open(QStringLiteral("SELECT pg_export_snapshot()"));
    const QString snapshot = q.text(0);
    q.Close();
    m_antecipada = std::make_unique<Antecipada>(m_conexao.params(), snapshot, sql, binds);
}

void LeituraSped::descartaAntecipada()
{
    if (m_cursor && m_antecipada && m_cursor == &m_antecipada->conexao)
        m_cursor = nullptr;
    m_antecipada.reset();
}

void LeituraSped::abre(const QString &sql, const Binds &binds)
{
    fecha();
    iniciaTransacao();
    m_literais.fill({});
    m_colunas.clear();
    m_ultimos.clear();
    m_decodificados.clear();
    if (m_antecipada && m_antecipada->sql == sql && m_antecipada->binds == binds)
    {
        if (std::unique_ptr<Lote> lote = m_antecipada->primeiro())
        {
            // no cursor to close: the rows come through COPY until they are over
            m_cursor = &m_antecipada->conexao;
            const bool mais = lote->linhas() > 0;
            trocaLote(std::move(lote));
            if (mais)
                m_buscas = std::make_unique<Buscas>(*m_cursor, m_porViagem, m_antecipada->copia());
            return;
        }
        // it failed ahead: opened here, where a failure is the run's own
        descartaAntecipada();
    }
    m_cursor = &m_conexao;
    consulta(QStringLiteral("DECLARE ") + Cursor + QStringLiteral(" NO SCROLL CURSOR FOR ") + sql, binds)->ExecSQL();
    m_aberto = true;
    // the first batch here, so a read that fails at once fails in its opening; a full one has more behind it
    auto q = std::make_unique<db::DbQuery>(&m_conexao);
    q->Open(sqlBusca(m_porViagem));
    const bool cheio = q->RecordCount() >= m_porViagem;
    trocaLote(std::make_unique<Lote>(std::move(q)));
    if (cheio)
        m_buscas = std::make_unique<Buscas>(m_conexao, m_porViagem);
}

void LeituraSped::abreInteira(const QString &sql, const Binds &binds)
{
    fecha();
    iniciaTransacao();
    m_literais.fill({});
    m_colunas.clear();
    m_ultimos.clear();
    std::unique_ptr<db::DbQuery> q = consulta(sql, binds);
    q->Open();
    trocaLote(std::make_unique<Lote>(std::move(q)));
}

void LeituraSped::trocaLote(std::unique_ptr<Lote> lote)
{
    const int colunas = lote->colunas();
    if (m_buscas)
    {
        // the amounts asked on at least half the rows of this batch come decoded from now on (and those that
        // came decoded stay so)
        const int metade = std::max(1, m_lote->linhas() / 2);
        bool muda = false;
        m_decodificados.resize(std::size_t(colunas), 0);
        for (std::size_t c = 0; c < m_decodificados.size() && c < m_pedidosDinheiro.size(); ++c)
            if (!m_decodificados[c] && m_pedidosDinheiro[c] >= metade)
                m_decodificados[c] = muda = true;
        if (muda)
            m_buscas->decodifica(m_decodificados);
        m_buscas->devolve(std::move(m_lote));
    }
    m_pedidosDinheiro.assign(std::size_t(colunas), 0);
    // the texts of the batch before are kept, not its bytes
    m_ultimos.resize(std::size_t(colunas));
    for (UltimoTexto &u : m_ultimos)
        u = {{}, std::move(u.texto), -2};
    m_lote = std::move(lote);
}

bool LeituraSped::eof() const
{
    return m_lote->eof();
}

bool LeituraSped::nuloDe(int c) const
{
    return m_lote->nulo(c);
}

void LeituraSped::proxima()
{
    m_lote->proxima();
    if (!m_lote->eof() || !m_buscas)
        return;
    std::unique_ptr<Lote> lote;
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
    trocaLote(std::move(lote));
    // an empty batch after a full one: the rows are over
    if (m_lote->eof())
        m_buscas.reset();
}

void LeituraSped::paraBuscas()
{
    m_buscas.reset();
}

void LeituraSped::fecha()
{
    paraBuscas();
    m_lote = std::make_unique<Lote>();
    m_comandos.Close();
    db::DbConnection *const cursor = std::exchange(m_cursor, nullptr);
    if (m_aberto)
    {
        m_aberto = false;
        if (cursor && cursor != &m_conexao)
            db::DbQuery(cursor).ExecSQL(SqlFecha);
        else
            m_comandos.ExecSQL(SqlFecha);
    }
    // the session opened ahead ends with its read
    if (cursor && m_antecipada && cursor == &m_antecipada->conexao)
        m_antecipada.reset();
}

void LeituraSped::termina()
{
    paraBuscas();
    m_lote = std::make_unique<Lote>();
    m_comandos.Close();
    m_aberto = false;
    m_cursor = nullptr;
    m_antecipada.reset();
    if (m_tx)
        m_tx->rollback();
    m_tx.reset();
}

int LeituraSped::coluna(const QString &campo) const
{
    const auto it = m_colunas.constFind(campo);
    if (it != m_colunas.constEnd())
        return *it;
    const int c = m_lote->indice(campo);
    if (c < 0)
        m_lote->campo(campo); // the unknown field's error
    m_colunas.insert(campo, c);
    return c;
}

int LeituraSped::coluna(const char *campo) const
{
    const std::size_t inicio = (reinterpret_cast<std::uintptr_t>(campo) >> 3) % m_literais.size();
    for (std::size_t i = inicio, n = 0; n < m_literais.size(); i = (i + 1) % m_literais.size(), ++n)
    {
        Literal &l = m_literais[i];
        if (l.endereco == campo && mesmoNome(l.nome.constData(), campo))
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
    return m_lote->inteiro(coluna(campo));
}

QString LeituraSped::textoDe(int c) const
{
    // made here from the batch's bytes (a text made on the fetching thread costs more to hand over than to make),
    // and the one of the row before when the bytes are the same
    const QByteArrayView b = m_lote->bytes(c);
    if (b.isEmpty() || std::size_t(c) >= m_ultimos.size())
        return m_lote->texto(c);
    UltimoTexto &u = m_ultimos[std::size_t(c)];
    // a block of COPY rows holds a value the same as the row before's in the same place: the bytes are compared
    // only when that does not tell
    const int linha = m_lote->linha();
    const bool mesmoLugar = u.bytes.data() == b.data() && u.bytes.size() == b.size();
    if (!mesmoLugar && ((m_lote->copia && u.linha + 1 == linha) || u.bytes != b))
        u.texto = m_lote->texto(c);
    u.bytes = b;
    u.linha = linha;
    return u.texto;
}

std::optional<Money> LeituraSped::dinheiroDe(int c) const
{
    if (const Lote::Decodificado *d = m_lote->decodificado(c))
        return d->estado == Lote::Decodificado::Nulo ? std::nullopt : std::optional<Money>(d->valor);
    if (std::size_t(c) < m_pedidosDinheiro.size())
        ++m_pedidosDinheiro[std::size_t(c)];
    return m_lote->dinheiro(c);
}

Money LeituraSped::dinheiro(const QString &campo) const
{
    if (const auto m = dinheiroDe(coluna(campo)))
        return *m;
    throw LeituraInvalida(QStringLiteral("O campo %1 está sem valor").arg(campo).toStdString());
}

Money LeituraSped::dinheiro(const char *campo) const
{
    if (const auto m = dinheiroDe(coluna(campo)))
        return *m;
    return dinheiro(QString::fromLatin1(campo));
}

Money LeituraSped::dinheiroEm(int posicao) const
{
    if (const auto m = dinheiroDe(posicao))
        return *m;
    // the name it was looked up by (posicao fills the names)
    const QString campo = m_colunas.key(posicao);
    throw LeituraInvalida(QStringLiteral("O campo %1 está sem valor").arg(campo).toStdString());
}
} // namespace sped::geracao
