#include "support/Piso.h"

#include "support/TestDb.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>
#include <cstdio>

namespace piso
{
double psql(const QString &database, const QString &script)
{
    QTemporaryFile arquivo;
    if (!arquivo.open())
        return -1;
    arquivo.write(script.toUtf8());
    arquivo.flush();
    const db::ConnectionParams p = testdb::serverParams(database);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGHOST"), p.server);
    env.insert(QStringLiteral("PGPORT"), p.port);
    env.insert(QStringLiteral("PGUSER"), p.user);
    env.insert(QStringLiteral("PGPASSWORD"), p.password);
    QProcess run;
    run.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    run.start(QStringLiteral("psql"),
              {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
               QStringLiteral("-d"), p.database, QStringLiteral("-f"), arquivo.fileName()});
    run.waitForFinished(-1);
    const double segundos = double(t.nsecsElapsed()) / 1e9;
    if (run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
    {
        std::fprintf(stderr, "psql: %s\n", run.readAllStandardError().constData());
        return -1;
    }
    return segundos;
}

qint64 memoriaKb(const char *campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith(campo))
            return l.mid(qstrlen(campo)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

void zeraPico()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}
} // namespace piso
