#pragma once

// Reads an event reply or event document: retEnvEvento, procEventoNFe, envEvento, a bare signed evento or a
// distribution wrapper NFeDFe.

#include "nfe/model/pcnEventoNFe.h"

class TDOVaXmlNode;

class TRetEventoNFe
{
public:
    qint64 idLote = 0;
    QString versao;
    TDOVaTipoAmbiente tpAmb = taProducao;
    QString verAplic;
    int cStat = 0;
    int cOrgao = 0;
    QString xMotivo;
    TDOVaObjectList<TRetInfEventoCollectionItem> retEvento;
    TInfEvento InfEvento;
    TSignature signature;
    QString XML;
    QString XmlRetorno;

    // False for an empty text or when any step fails; what was read before the failure stays.
    bool LerXml();

private:
    void LerLote(const TDOVaXmlNode &no);
    void LerEvento(const TDOVaXmlNode &infEvento);
};
