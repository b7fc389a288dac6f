#include "support/Corrida.h"

#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"
#include "support/TestDb.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <thread>

namespace testsupport
{
QString valorDe(db::DbConnection &conexao, const QString &sql)
{
    db::DbQuery q(&conexao);
    q.Open(sql);
    return q.Eof() ? QString() : q.Fields(0).AsString();
}

bool esperaBloqueio(const db::ConnectionParams &params, const std::function<bool()> &desiste, int limiteMs)
{
    db::DbConnection olha;
    olha.setParams(params);
    olha.open();
    for (int i = 0; i < limiteMs / 10 && !(desiste && desiste()); ++i)
    {
        if (valorDe(olha, QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                                         "AND wait_event_type = 'Lock'")) != u"0")
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

bool corrida(db::DbConnection &primeira, const db::ConnectionParams &params, const std::function<void()> &primeiro,
             const std::function<void(db::DbConnection &)> &segundo)
{
    bool esperou = false;
    std::atomic<bool> acabou{false};
    std::exception_ptr erro;
    {
        db::DbTransaction tx(primeira);
        primeiro();
        std::thread outra(
            [&]
            {
                try
                {
                    db::DbConnection c;
                    c.setParams(params);
                    c.open();
                    segundo(c);
                }
                catch (...)
                {
                    erro = std::current_exception();
                }
                acabou = true;
            });
        esperou = esperaBloqueio(params, [&] { return acabou.load(); });
        tx.commit();
        outra.join();
    }
    if (erro)
        std::rethrow_exception(erro);
    return esperou;
}

QString corridaNumaBase(const QString &antes, const std::function<QString(db::DbConnection &)> &primeira,
                        const std::function<QString(db::DbConnection &)> &segunda, const QString &guardado)
{
    const testdb::FreshDatabase base;
    db::DbConnection c;
    c.setParams(base.params());
    c.open();
    c.execScript(antes);
    QStringList r{QString(), QString()};
    const bool esperou = corrida(
        c, base.params(), [&] { r[0] = primeira(c); }, [&](db::DbConnection &b) { r[1] = segunda(b); });
    r.prepend(esperou ? QStringLiteral("esperou") : QStringLiteral("não esperou"));
    r << valorDe(c, guardado);
    return r.join(QStringLiteral(" / "));
}
} // namespace testsupport
