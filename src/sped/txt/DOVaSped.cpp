#include "sped/txt/DOVaSped.h"

#include "platform/sys/CodePage.h"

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
    const std::string &bytes = linha();
    QString line = codepage::decode(QByteArray(bytes.data(), qsizetype(bytes.size())), CodePage::Windows1252);
    hook(line);
    Add(line);
}
