/*
 * Copies the message to the base as UTF-8 before the members move it.
 */
#include "platform/db/DbError.h"

namespace db
{
DbError::DbError(QString sqlState, QString message, QString detail)
    : std::runtime_error(message.toStdString()),
      m_sqlState(std::move(sqlState)),
      m_message(std::move(message)),
      m_detail(std::move(detail))
{
}
}
