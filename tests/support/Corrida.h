#pragma once

#include "platform/db/DbConnection.h"

#include <QString>
#include <functional>

// Two workstations at once on one database.
namespace testsupport
{
// Runs `primeiro` on `primeira` inside a transaction left open, then `segundo` on a connection of its own (another
// thread, opened with `params`), and commits the first only once the second waits on a lock of the database (or
// after five seconds). Answers whether the second waited; an error of the second is rethrown here.
bool corrida(db::DbConnection &primeira, const db::ConnectionParams &params, const std::function<void()> &primeiro,
             const std::function<void(db::DbConnection &)> &segundo);

// Waits until some session of the database waits on a lock (the other workstation has reached the row this one
// holds), polling every 10 ms for at most `limiteMs`, or until `desiste` says the other ended without waiting.
// True when one waited.
bool esperaBloqueio(const db::ConnectionParams &params, const std::function<bool()> &desiste = {},
                    int limiteMs = 5000);

// One race on a database of its own made with `antes`: `primeira` runs on a connection in a transaction left open,
// `segunda` on another, as corrida() runs them. Answers whether the second waited, each one's answer and the first
// column of `guardado` read afterwards, joined by " / ".
QString corridaNumaBase(const QString &antes, const std::function<QString(db::DbConnection &)> &primeira,
                        const std::function<QString(db::DbConnection &)> &segunda, const QString &guardado);

// The first column of the first row of `sql` on `conexao` as text ("" when no row).
QString valorDe(db::DbConnection &conexao, const QString &sql);
} // namespace testsupport
