#pragma once

#include "platform/db/DbConnection.h"
#include "platform/db/DbQuery.h"

#include <chrono>
#include <thread>

namespace testsupport
{
// Waits (up to 5 s) until some session of the database waits on a lock: the other workstation of a two-connection
// test has reached the row this one holds. True when it did.
inline bool esperaBloqueio(const db::ConnectionParams &params)
{
    db::DbConnection olha;
    olha.setParams(params);
    olha.open();
    db::DbQuery q(&olha);
    for (int i = 0; i < 500; ++i)
    {
        q.Open("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND "
               "wait_event_type = 'Lock'");
        const bool esperando = q.Fields(0).AsString() != "0";
        q.Close();
        if (esperando)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}
} // namespace testsupport
