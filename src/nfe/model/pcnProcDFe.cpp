#include "nfe/model/pcnProcDFe.h"

TProcDFe::TProcDFe(const QString &AVersao, const QString &AtagDFe, const QString &AtagGrupo,
                   const QString &ANameSpace)
    : pVersao(AVersao), pNameSpace(ANameSpace), ptagGrupo(AtagGrupo), ptagDFe(AtagDFe)
{
}

void TProcDFe::Assign(const TProcDFe &Source)
{
    PathDFe = Source.PathDFe;
    PathRetConsReciDFe = Source.PathRetConsReciDFe;
    PathRetConsSitDFe = Source.PathRetConsSitDFe;
    Id = Source.Id;
    tpAmb = Source.tpAmb;
    verAplic = Source.verAplic;
    chDFe = Source.chDFe;
    dhRecbto = Source.dhRecbto;
    nProt = Source.nProt;
    digVal = Source.digVal;
    cStat = Source.cStat;
    xMotivo = Source.xMotivo;
    cMsg = Source.cMsg;
    xMsg = Source.xMsg;
    XML_DFe = Source.XML_DFe;
    XML_prot = Source.XML_prot;
}
