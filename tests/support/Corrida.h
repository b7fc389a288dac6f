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

// The first column of the first row of `sql` on `conexao` as text ("" when no row).
QString valorDe(db::DbConnection &conexao, const QString &sql);
} // namespace testsupport
