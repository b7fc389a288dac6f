/*
 * Throws the list's out-of-range error, naming the index and count.
 */
#include "nfe/DOVaObjectList.h"

#include "nfe/DOVaException.h"

void throwDOVaListIndexError(int index, int count)
{
    throw EDOVaException(QStringLiteral("Índice da lista fora dos limites (%1 de %2)").arg(index).arg(count));
}
