/*
 * Holds the protocol data of a fiscal document and joins the document text and the protocol text
 * into one processed XML. The constructor fixes the wrapping texts, Assign or direct field writes
 * supply the two XML texts, and GerarXML combines them and parses the result before returning it.
 */
#include "nfe/model/pcnProcDFe.h"

#include "nfe/DOVaException.h"
#include "nfe/xml/DOVaXmlDom.h"

// All four parameters are strings, so a swapped pair still compiles; the document tag comes before
// the group tag. ANameSpace is a whole attribute, since GerarXML writes it as it stands.
TProcDFe::TProcDFe(const QString &AVersao, const QString &AtagDFe, const QString &AtagGrupo,
                   const QString &ANameSpace)
    : pVersao(AVersao), pNameSpace(ANameSpace), ptagGrupo(AtagGrupo), ptagDFe(AtagDFe)
{
}

// Copies the public fields one by one, so a new field must be added here too. A later GerarXML
// wraps the copied texts in this holder's own tags and version.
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

QString TProcDFe::GerarXML()
{
    if (XML_DFe.isEmpty() && XML_prot.isEmpty())
        throw EDOVaException(QStringLiteral("Arquivo não encontrado"));
    // With just one text present the result is an empty string, not an exception, so callers must
    // test for it.
    if (XML_DFe.isEmpty() || XML_prot.isEmpty())
        return {};

    // The document is copied byte for byte, so its signature still holds; without its namespaced start tag there
    // is nothing to copy, and an empty document must never replace a signed one.
    const QString abertura = QLatin1Char('<') + ptagDFe + QStringLiteral(" xmlns");
    const QString fechamento = QStringLiteral("</") + ptagDFe + QLatin1Char('>');
    const qsizetype ini = XML_DFe.indexOf(abertura);
    // The end tag is searched from ini onward, so an earlier one cannot be matched; a missing
    // start leaves fim at -1.
    const qsizetype fim = ini < 0 ? -1 : XML_DFe.indexOf(fechamento, ini);
    if (ini < 0 || fim < 0)
        throw EDOVaException(QStringLiteral("O XML do documento não contém o elemento <") + ptagDFe +
                             QStringLiteral("> com o seu namespace; o documento processado não foi gerado."));

    // Whatever surrounds the document element, such as an XML declaration, is left out, as it
    // could not stand inside the group. With ini 10, fim 50 and the 6 characters of "</NFe>", mid
    // copies 46.
    const QString xml = QLatin1Char('<') + ptagGrupo + QLatin1Char(' ') + pNameSpace + QStringLiteral(" versao=\"") +
                        pVersao + QStringLiteral("\">") + XML_DFe.mid(ini, fim + fechamento.size() - ini) + XML_prot +
                        QStringLiteral("</") + ptagGrupo + QLatin1Char('>');
    try
    {
        // The parsed tree is thrown away; parsing only proves that the joined text is well formed.
        // XML_prot was added unchecked, so a broken protocol shows up here.
        TDOVaXmlDocument doc;
        doc.parse(xml);
    }
    catch (const EDOVaException &e)
    {
        throw EDOVaException(QStringLiteral("O documento processado gerado não é um XML válido: ") + e.Message());
    }
    return xml;
}
