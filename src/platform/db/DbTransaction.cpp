#include "platform/db/DbTransaction.h"

#include "platform/db/DbConnection.h"

namespace db
{
DbTransaction::DbTransaction(DbConnection &connection) : m_connection(connection)
{
    m_connection.startTransaction();
}

DbTransaction::~DbTransaction()
{
    rollback();
}

void DbTransaction::commit()
{
    if (!m_active)
        return;
    m_active = false;
    m_connection.commit();
}

void DbTransaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    try
    {
        m_connection.rollback();
    }
    catch (...)
    {
        // a lost session has rolled back on the server already
    }
}
} // namespace db
