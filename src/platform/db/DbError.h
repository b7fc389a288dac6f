#pragma once

#include <QString>
#include <stdexcept>

namespace db
{
// Every database failure: the server's SQLSTATE (or a client-side one: "08001" cannot connect, "08006" connection
// lost, "42P02" unknown parameter, "42703" unknown field, "55000" wrong state) and its message.
class DbError : public std::runtime_error
{
public:
    DbError(QString sqlState, QString message, QString detail = {});

    const QString &sqlState() const { return m_sqlState; }
    const QString &message() const { return m_message; }
    const QString &detail() const { return m_detail; }

    bool isConnectionError() const { return m_sqlState.startsWith(QLatin1String("08")); }
    bool isUniqueViolation() const { return m_sqlState == QLatin1String("23505"); }
    bool isForeignKeyViolation() const { return m_sqlState == QLatin1String("23503"); }
    // A refusal the user reads in Portuguese while the server's own words are only the detail, which the error
    // log keeps.
    bool isWorded() const
    {
        return isUniqueViolation() || m_sqlState == QLatin1String("40P01") || m_sqlState == QLatin1String("40001") ||
               m_sqlState == QLatin1String("55P03");
    }

private:
    QString m_sqlState;
    QString m_message;
    QString m_detail;
};
}
