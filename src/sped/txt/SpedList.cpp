#include "sped/txt/SpedList.h"

void spedListIndexError(int index)
{
    throw EDOVaSpedException(QStringLiteral("Índice da lista fora dos limites (%1)").arg(index));
}
