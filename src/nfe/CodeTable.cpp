#include "nfe/CodeTable.h"

namespace codetable
{
void throwInvalid(const char *typeName, const QString &text)
{
    throw EDOVaException(QStringLiteral("Valor string inválido para %1: %2").arg(QLatin1String(typeName), text));
}
}
