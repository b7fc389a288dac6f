// Groups of the note that the frame already calls in the layout's order: the item's other taxes and small
// groups, totals, billing, payment, transport, additional information and the closing groups. A group that is
// not built yet answers a null node (an empty list), which the frame appends as nothing.

#include "nfe/xml/DOVaNFe.XmlWriter.h"

// Inside imposto, after ICMS (or in place of it for services).
TDOVaXmlNode TNFeXmlWriter::GerarDetImpostoIPI(int)
{
    return {};
}
TDOVaXmlNode TNFeXmlWriter::GerarDetImpostoII(int)
{
    return {};
}
TDOVaXmlNode TNFeXmlWriter::GerarDetImpostoPIS(int)
{
    return {};
}
TDOVaXmlNode TNFeXmlWriter::GerarDetImpostoPISST(int)
{
    return {};
}
TDOVaXmlNode TNFeXmlWriter::GerarDetImpostoCOFINS(int)
{
    return {};
}
TDOVaXmlNode TNFeXmlWriter::GerarDetImpostoCOFINSST(int)
{
    return {};
}
TDOVaXmlNode TNFeXmlWriter::GerarDetImpostoISSQN(int)
{
    return {};
}
TDOVaXmlNode TNFeXmlWriter::GerarDetImpostoICMSUFDest(int)
{
    return {};
}

// Inside det and prod.
TDOVaXmlNode TNFeXmlWriter::GerarDetDevol(int)
{
    return {};
}
TDOVaXmlNode TNFeXmlWriter::GerarDetObsItem(int)
{
    return {};
}
TDOVaXmlNodeList TNFeXmlWriter::GerarDetProdgCred(int)
{
    return {};
}

// Inside infNFe, after the items.
TDOVaXmlNode TNFeXmlWriter::GerarTotal()
{
    return {};
}
TDOVaXmlNode TNFeXmlWriter::GerarTransp()
{
    return {};
}
TDOVaXmlNode TNFeXmlWriter::GerarCobr()
{
    return {};
}
TDOVaXmlNodeList TNFeXmlWriter::Gerarpag()
{
    return {};
}
TDOVaXmlNode TNFeXmlWriter::GerarInfIntermed()
{
    return {};
}
TDOVaXmlNode TNFeXmlWriter::GerarInfAdic()
{
    return {};
}
TDOVaXmlNode TNFeXmlWriter::GerarExporta()
{
    return {};
}
TDOVaXmlNode TNFeXmlWriter::GerarCompra()
{
    return {};
}
TDOVaXmlNode TNFeXmlWriter::GerarCana()
{
    return {};
}
TDOVaXmlNode TNFeXmlWriter::GerarinfRespTec()
{
    return {};
}

// After NFe inside nfeProc.
TDOVaXmlNode TNFeXmlWriter::GerarProtNFe()
{
    return {};
}
