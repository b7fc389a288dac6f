#pragma once

#include "nfe/model/pcnNFe.h"
#include "nfe/xml/NFeXmlReader.h"

// The reference sale, its four items repeated to 990 (the layout's maximum); false when the fixture does not read.
inline bool lerNotaGrande(TNFe &n)
{
    TNFeXmlReader reader(&n);
    if (!reader.CarregarArquivo(QStringLiteral(VELQUOR_FIXTURE_DIR "/nfe/nfe-normal-400.xml")) || !reader.LerXml())
        return false;
    const int base = n.Det.Count();
    for (int i = base; i < 990; ++i)
    {
        n.Det.New() = n.Det[i % base];
        n.Det[i].Prod.nItem = i + 1;
    }
    return true;
}
