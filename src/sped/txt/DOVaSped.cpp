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

void TDOVaSPED::addLine(QString line, const TWriteRegistroEvent &hook)
{
    if (hook)
        hook(line);
    Add(line);
}
