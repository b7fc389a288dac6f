/*
 * Writes a block's opening and closing registers and counts both in its line total.
 */
#include "sped/txt/DOVaSpedBloco.h"

void TDOVaSPEDBloco::WriteAbertura()
{
    const int indMov = IndMov();
    if (indMov < 0)
        return;
    Add(LFill(Letra() + QLatin1String("001")) + LFill(qint64(indMov)));
    if (indMov == 0)
        WriteFilhos();
    ++*QtdLin();
}

void TDOVaSPEDBloco::WriteFechamento()
{
    int *qtd = QtdLin();
    if (!qtd)
        return;
    // Raised before writing: after 5 lines, X990 reports 6.
    ++*qtd;
    Add(LFill(Letra() + QLatin1String("990")) + LFill(qint64(*qtd)));
}

int TDOVaSPEDBloco::Contador(const QString &) const
{
    return 0;
}
