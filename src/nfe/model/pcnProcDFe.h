#pragma once

#include "nfe/DOVaDFe.Conversao.h"

#include <QDateTime>
#include <QString>

// Authorisation protocol of a fiscal document. The four creation texts (version, document tag, group tag and
// namespace attribute) belong to the holder that made it and are never copied by Assign.
class TProcDFe
{
public:
    TProcDFe() = default;
    TProcDFe(const QString &AVersao, const QString &AtagDFe, const QString &AtagGrupo, const QString &ANameSpace);

    QString PathDFe;
    QString PathRetConsReciDFe;
    QString PathRetConsSitDFe;
    QString Id;
    TDOVaTipoAmbiente tpAmb = taProducao;
    QString verAplic;
    QString chDFe;
    QDateTime dhRecbto;  // null when not informed
    QString nProt;
    QString digVal;
    int cStat = 0;
    QString xMotivo;
    int cMsg = 0;
    QString xMsg;
    QString XML_DFe;
    QString XML_prot;

    void Assign(const TProcDFe &Source);
    // The processed document: the group element, the document element exactly as in XML_DFe, then XML_prot.
    // Only the form from the two texts exists; with both empty it raises "Arquivo não encontrado".
    QString GerarXML();

private:
    QString pVersao;
    QString pNameSpace;
    QString ptagGrupo;
    QString ptagDFe;
};
