/*
 * Renews a block's registers and lets optional hooks change or supply the lines added to it.
 */
#include "sped/txt/DOVaSped.h"

void TDOVaSPED::LimpaRegistros()
{
    LiberaRegistros();
    Conteudo.clear();
    CriaRegistros();
}

void TDOVaSPED::hookLine(const TWriteRegistroEvent &hook)
{
    if (!hook)
        return;
    QString text;
    hook(text);
    if (!text.isEmpty())
        Add(text);
}

void TDOVaSPED::addLinha(const TWriteRegistroEvent &hook)
{
    if (!hook)
    {
        AddLinha();
        return;
    }
    QString line = textoLinha();
    descartaLinha();
    hook(line);
    // Unlike in hookLine, a text the hook emptied still goes to Add.
    Add(line);
}
