/*
 * Gives a new note its starting country values and copies one note over another, group by group.
 */
#include "nfe/model/pcnNFe.h"

namespace
{
constexpr int CodigoPaisBrasilNFe = 1058;
}

TNFe::TNFe()
{
    // Country name and code are set as a pair; the pick-up and delivery places keep code 0.
    Emit.EnderEmit.xPais = QStringLiteral("BRASIL");
    Emit.EnderEmit.cPais = CodigoPaisBrasilNFe;
    Dest.EnderDest.xPais = QStringLiteral("BRASIL");
    Dest.EnderDest.cPais = CodigoPaisBrasilNFe;
}

void TNFe::Assign(const TNFe &Source)
{
    if (this == &Source)
        return;
    // A group added to TNFe needs a line here too, or the target would keep its old value.
    infNFe = Source.infNFe;
    Ide = Source.Ide;
    Emit = Source.Emit;
    Avulsa = Source.Avulsa;
    Dest = Source.Dest;
    Retirada = Source.Retirada;
    Entrega = Source.Entrega;
    autXML = Source.autXML;
    Det = Source.Det;
    Total = Source.Total;
    Transp = Source.Transp;
    Cobr = Source.Cobr;
    pag = Source.pag;
    infIntermed = Source.infIntermed;
    InfAdic = Source.InfAdic;
    exporta = Source.exporta;
    compra = Source.compra;
    cana = Source.cana;
    infNFeSupl = Source.infNFeSupl;
    signature = Source.signature;
    procNFe.Assign(Source.procNFe);
    infRespTec = Source.infRespTec;
    agropecuario = Source.agropecuario;
    infPAA = Source.infPAA;
}
