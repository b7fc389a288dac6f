#include "platform/db/FunctionAnswer.h"

#include "platform/db/DbQuery.h"

namespace db
{
FunctionAnswer answerOf(const QString &retorno, QStringView success)
{
    return {retorno, !success.isEmpty() && retorno.startsWith(success)};
}

FunctionAnswer answerOf(const DbStoredProc &proc, QStringView success)
{
    return answerOf(proc.retorno(), success);
}

FunctionAnswer wholeAnswerOf(const QString &retorno, QStringView success)
{
    return {retorno, !success.isEmpty() && retorno == success};
}
} // namespace db
