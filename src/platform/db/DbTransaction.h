#pragma once

#include <QString>
#include <QStringView>

namespace db
{
class DbConnection;
class DbStoredProc;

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

// A server function's answer in `retorno`. Only the success form counts as success (as a rule text beginning
// with "Ok"); anything else, an empty answer included, is the function's refusal, shown to the user as it is.
struct FunctionAnswer
{
    QString text;
    bool ok = false;

    explicit operator bool() const { return ok; }
    // The text after the success form, e.g. "Ok - 15 - gravado" gives " - 15 - gravado".
    QString rest(QStringView success = u"Ok") const { return ok ? text.mid(success.size()) : QString(); }
};

FunctionAnswer answerOf(const QString &retorno, QStringView success = u"Ok");
FunctionAnswer answerOf(const DbStoredProc &proc, QStringView success = u"Ok");
// A function whose success is exactly one word ("OK"): a text that only begins with it is a refusal too.
FunctionAnswer wholeAnswerOf(const QString &retorno, QStringView success);
} // namespace db
