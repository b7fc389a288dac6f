#pragma once

// The requests the NF-e services send and the readers of the authorities' answers. Answers are parsed by the
// component's XML document (no DTD, no network, size limit); elements are found among the direct children of the
// node named, by local name. A reader answers false for an empty text or one it cannot read.

#include "nfe/DOVaDFe.Conversao.h"
#include "nfe/model/pcnProcDFe.h"
#include "nfe/model/pcnSignature.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

class TDOVaXmlNode;

namespace dovaretorno
{
// The date-time of an answer: the offset it carries is kept; a text without one is wall time of the machine.
QDateTime LerDataHora(const TDOVaXmlNode &grupo, const char *nome);
QString LerTexto(const TDOVaXmlNode &grupo, const char *nome);
int LerInteiro(const TDOVaXmlNode &grupo, const char *nome);
// "DD/MM/YYYY hh:nn:ss"; empty for a null date-time.
QString DataHoraBr(const QDateTime &dh);
} // namespace dovaretorno

// Request consStatServ.
struct TConsStatServ
{
    TDOVaTipoAmbiente tpAmb = taHomologacao;
    int cUF = 0;
    QString Versao;
    QString GerarXML() const;
};

// Request consReciNFe.
struct TConsReciDFe
{
    TDOVaTipoAmbiente tpAmb = taHomologacao;
    QString nRec;
    QString Versao;
    QString GerarXML() const;
};

// Request consSitNFe.
struct TConsSitNFe
{
    TDOVaTipoAmbiente tpAmb = taHomologacao;
    QString chNFe;
    QString Versao;
    QString GerarXML() const;
};

class TRetConsStatServ
{
public:
    QString versao;
    TDOVaTipoAmbiente tpAmb = taHomologacao;
    QDateTime dhRecbto;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    QString verAplic;
    int tMed = 0;
    QDateTime dhRetorno;
    QString xObs;
    QString XmlRetorno;
    bool LerXml();
};

// Answer retEnviNFe of an asynchronous batch.
class TretEnvDFe
{
public:
    QString versao;
    TDOVaTipoAmbiente tpAmb = taHomologacao;
    int cStat = 0;
    int cUF = 0;
    QString verAplic;
    QString xMotivo;
    struct TInfRec
    {
        QString nRec;
        QDateTime dhRecbto;
        int tMed = 0;
    } infRec;
    QString XmlRetorno;
    bool LerXml();
};

// One protNFe of an answer.
struct TProtDFeCollectionItem
{
    QString Id;
    TDOVaTipoAmbiente tpAmb = taHomologacao;
    QString verAplic;
    QString chDFe;
    QDateTime dhRecbto;
    QString nProt;
    QString digVal;
    int cStat = 0;
    QString xMotivo;
    QString XMLprotDFe;
    int cMsg = 0;
    QString xMsg;
};

// Answer retConsReciNFe.
class TRetConsReciDFe
{
public:
    QString versao;
    TDOVaTipoAmbiente tpAmb = taHomologacao;
    QString verAplic;
    QString nRec;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    int cMsg = 0;
    QString xMsg;
    QList<TProtDFeCollectionItem> ProtDFe;
    QString XmlRetorno;
    bool LerXml();
};

// An old-style cancellation in a query answer.
struct TRetCancNFe
{
    QString versao;
    TDOVaTipoAmbiente tpAmb = taHomologacao;
    QDateTime dhRecbto;
    int cStat = 0;
    int cUF = 0;
    QString chNFE;
    QString verAplic;
    QString nProt;
    QString xMotivo;
};

// What the query keeps of one procEventoNFe of its answer: the event's identification and each of its replies
// (what the query and the event files need, not the whole event model).
struct TEventoDaConsulta
{
    struct TRetEvento
    {
        QString Id;
        TDOVaTipoAmbiente tpAmb = taHomologacao;
        QString verAplic;
        int cOrgao = 0;
        int cStat = 0;
        QString xMotivo;
        QString chNFe;
        TDOVaTipoEvento tpEvento = teNaoMapeado;
        QString xEvento;
        int nSeqEvento = 0;
        QDateTime dhRegEvento;
        QString nProt;
    };
    QString XML;
    QString versao;
    QString Id;
    QString CNPJ;
    QString chNFe;
    QDateTime dhEvento;
    TDOVaTipoEvento tpEvento = teNaoMapeado;
    QString tpEventoCodigo;
    int nSeqEvento = 0;
    QString versaoEvento;
    QString nProt;
    QString xJust;
    QList<TRetEvento> retEvento;
};

// Answer retConsSitNFe; also reads a synchronous authorisation answer whose root was renamed to it.
class TRetConsSitNFe
{
public:
    explicit TRetConsSitNFe(const QString &AVersao);

    QString versao;
    TDOVaTipoAmbiente tpAmb = taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    QDateTime dhRecbto;
    QString chNFe;
    TProcDFe protNFe;
    TRetCancNFe retCancNFe;
    QString nRec;
    QString XMLprotNFe;
    QList<TEventoDaConsulta> procEventoNFe;
    QString XmlRetorno;
    bool LerXml();
};

// Answer retInutNFe, alone or inside a stored processed voiding.
class TRetInutNFe
{
public:
    QString versao;
    QString Id;
    TDOVaTipoAmbiente tpAmb = taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    QString xJust;
    int cUF = 0;
    int ano = 0;
    QString CNPJ;
    int Modelo = 0;
    int Serie = 0;
    int nNFIni = 0;
    int nNFFin = 0;
    QDateTime dhRecbto;
    QString nProt;
    QString XmlRetorno;
    bool LerXml();
};

// The voiding request inutNFe.
class TinutNFe
{
public:
    TDOVaTipoAmbiente tpAmb = taHomologacao;
    int cUF = 0;
    int ano = 0;
    QString CNPJ;
    int modelo = 0;
    int serie = 0;
    int nNFIni = 0;
    int nNFFin = 0;
    QString xJust;
    QString ID;
    QString Versao;
    TRetInutNFe RetInutNFe;
    TSignature signature;
    QString XML;

    // Computes ID and the request text; ano above 2000 loses 2000.
    QString GerarXML();
    bool LerXML(const QString &CaminhoArquivo);
    bool LerXMLFromString(const QString &AXML);
};
