#pragma once

// FunctionAnswer and answerOf, read with the transaction a server function runs in
#include "platform/db/FunctionAnswer.h"

namespace db
{
class DbConnection;

// One explicit transaction on a connection for the life of the object. Nothing is kept unless commit() is
// called: leaving the scope by an exception or an early return rolls the transaction back.
//
//     db::DbTransaction tx(conexao);
//     ... statements on conexao ...
//     tx.commit();
class DbTransaction
{
public:
    explicit DbTransaction(DbConnection &connection); // throws DbError when a transaction is already open
    ~DbTransaction();
    DbTransaction(const DbTransaction &) = delete;
    DbTransaction &operator=(const DbTransaction &) = delete;

    void commit();   // throws DbError; the transaction is over either way
    void rollback(); // never throws
    bool active() const { return m_active; }

private:
    DbConnection &m_connection;
    bool m_active = true;
};
} // namespace db
