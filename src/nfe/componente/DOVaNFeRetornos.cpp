#include "nfe/componente/DOVaNFeRetornos.h"

#include "nfe/DOVaException.h"
#include "nfe/pcnConversao.h"
#include "nfe/pcnConversaoNFe.h"
#include "nfe/xml/DOVaXmlDom.h"
#include "nfe/xml/DOVaXmlReader.h"

#include <QFile>
#include <QRegularExpression>

namespace
{
const QString kNs = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

QString ambienteNFeRetornos(TDOVaTipoAmbiente a)
{
    return a == taProducao ? QStringLiteral("1") : QStringLiteral("2");
}

TDOVaTipoAmbiente lerAmbiente(const TDOVaXmlNode &grupo)
{
    return dovaretorno::LerTexto(grupo, "tpAmb") == u"1" ? taProducao : taHomologacao;
}

QString atributo(const TDOVaXmlNode &no, const char *nome)
{
    return no ? ObterConteudoTag(no.attribute(QLatin1String(nome))) : QString();
}

QString elemento(const char *nome, const QString &valor)
{
    const QLatin1String n(nome);
    return QLatin1Char('<') + n + QLatin1Char('>') + valor + QStringLiteral("</") + n + QLatin1Char('>');
}

// The text's one document; a text without a root raises.
void carregar(TDOVaXmlDocument &doc, const QString &texto)
{
    doc.parse(texto);
    if (!doc.root())
        throw EDOVaException(QStringLiteral("XML sem elemento raiz"));
}

template <typename F> bool lendo(const QString &texto, F &&ler)
{
    if (texto.trimmed().isEmpty())
        return false;
    try
    {
        TDOVaXmlDocument doc;
        carregar(doc, texto);
        ler(doc.root());
        return true;
    }
    catch (const std::exception &)
    {
        return false;
    }
}

TDOVaTipoEvento tipoEventoNFeRetornos(const QString &codigo)
{
    bool ok = false;
    const TDOVaTipoEvento t = pcnConversaoNFe::StrToTpEventoNFe(ok, codigo);
    return ok ? t : teNaoMapeado;
}

// The status every answer group carries, in the order the groups hold it.
template <typename R> void lerSituacao(const TDOVaXmlNode &grupo, R &r)
{
    r.tpAmb = lerAmbiente(grupo);
    r.verAplic = dovaretorno::LerTexto(grupo, "verAplic");
    r.cStat = dovaretorno::LerInteiro(grupo, "cStat");
    r.xMotivo = dovaretorno::LerTexto(grupo, "xMotivo");
    r.cUF = dovaretorno::LerInteiro(grupo, "cUF");
}

// The infProt of a protNFe into a protocol holder (a query's or a receipt's item).
template <typename P> void lerInfProt(const TDOVaXmlNode &inf, P &p)
{
    using namespace dovaretorno;
    p.Id = atributo(inf, "Id");
    p.tpAmb = lerAmbiente(inf);
    p.verAplic = LerTexto(inf, "verAplic");
    p.chDFe = LerTexto(inf, "chNFe");
    p.dhRecbto = LerDataHora(inf, "dhRecbto");
    p.nProt = LerTexto(inf, "nProt");
    p.digVal = LerTexto(inf, "digVal");
    p.cStat = LerInteiro(inf, "cStat");
    p.xMotivo = LerTexto(inf, "xMotivo");
    p.cMsg = LerInteiro(inf, "cMsg");
    p.xMsg = LerTexto(inf, "xMsg");
}

void lerProcEvento(const TDOVaXmlNode &proc, TEventoDaConsulta &ev)
{
    using namespace dovaretorno;
    ev.XML = TDOVaXmlDocument::toString(proc);
    ev.versao = atributo(proc, "versao");
    const TDOVaXmlNode inf = proc.childByLocalName("evento").childByLocalName("infEvento");
    if (inf)
    {
        ev.Id = atributo(inf, "Id");
        ev.CNPJ = ObterConteudoTagCNPJCPF(inf);
        ev.chNFe = LerTexto(inf, "chNFe");
        ev.dhEvento = LerDataHora(inf, "dhEvento");
        ev.tpEventoCodigo = LerTexto(inf, "tpEvento");
        ev.tpEvento = tipoEventoNFeRetornos(ev.tpEventoCodigo);
        ev.nSeqEvento = LerInteiro(inf, "nSeqEvento");
        ev.versaoEvento = LerTexto(inf, "verEvento");
        const TDOVaXmlNode det = inf.childByLocalName("detEvento");
        ev.nProt = LerTexto(det, "nProt");
        ev.xJust = LerTexto(det, "xJust");
    }
    for (const TDOVaXmlNode &ret : proc.childrenByLocalName("retEvento"))
    {
        const TDOVaXmlNode i = ret.childByLocalName("infEvento");
        if (!i)
            continue;
        TEventoDaConsulta::TRetEvento r;
        r.Id = atributo(i, "Id");
        r.tpAmb = lerAmbiente(i);
        r.verAplic = LerTexto(i, "verAplic");
        r.cOrgao = LerInteiro(i, "cOrgao");
        r.cStat = LerInteiro(i, "cStat");
        r.xMotivo = LerTexto(i, "xMotivo");
        r.chNFe = LerTexto(i, "chNFe");
        r.tpEvento = tipoEventoNFeRetornos(LerTexto(i, "tpEvento"));
        r.xEvento = LerTexto(i, "xEvento");
        r.nSeqEvento = LerInteiro(i, "nSeqEvento");
        r.dhRegEvento = LerDataHora(i, "dhRegEvento");
        r.nProt = LerTexto(i, "nProt");
        ev.retEvento << r;
    }
}
} // namespace

namespace dovaretorno
{
QString LerTexto(const TDOVaXmlNode &grupo, const char *nome)
{
    if (!grupo)
        return {};
    const TDOVaXmlNode no = grupo.childByLocalName(nome);
    return no ? no.textContent().trimmed() : QString();
}

int LerInteiro(const TDOVaXmlNode &grupo, const char *nome)
{
    const QString t = LerTexto(grupo, nome);
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok)
        throw EDOVaException(QStringLiteral("Valor inválido em ") + QLatin1String(nome) + QStringLiteral(": ") + t);
    return v;
}

QDateTime LerDataHora(const TDOVaXmlNode &grupo, const char *nome)
{
    const QString t = LerTexto(grupo, nome);
    if (t.isEmpty())
        return {};
    static const QRegularExpression comFuso(QStringLiteral("(Z|[+-]\\d{2}:\\d{2})$"));
    if (comFuso.match(t).hasMatch())
    {
        const QDateTime dh = QDateTime::fromString(t, Qt::ISODate);
        if (!dh.isValid())
            throw EDOVaException(QStringLiteral("Data inválida em ") + QLatin1String(nome) + QStringLiteral(": ") + t);
        return dh;
    }
    return dovaxml::ConteudoTipado(t, tcDatHor).toDateTime();
}

QString DataHoraBr(const QDateTime &dh)
{
    return dh.isValid() ? dh.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString();
}
} // namespace dovaretorno

// Requests

QString TConsStatServ::GerarXML() const
{
    return QStringLiteral("<consStatServ xmlns=\"") + kNs + QStringLiteral("\" versao=\"") + Versao +
           QStringLiteral("\">") + elemento("tpAmb", ambienteNFeRetornos(tpAmb)) +
           elemento("cUF", QString::number(cUF)) + QStringLiteral("<xServ>STATUS</xServ></consStatServ>");
}

QString TConsReciDFe::GerarXML() const
{
    return QStringLiteral("<consReciNFe xmlns=\"") + kNs + QStringLiteral("\" versao=\"") + Versao +
           QStringLiteral("\">") + elemento("tpAmb", ambienteNFeRetornos(tpAmb)) + elemento("nRec", nRec) +
           QStringLiteral("</consReciNFe>");
}

QString TConsSitNFe::GerarXML() const
{
    return QStringLiteral("<consSitNFe xmlns=\"") + kNs + QStringLiteral("\" versao=\"") + Versao +
           QStringLiteral("\">") + elemento("tpAmb", ambienteNFeRetornos(tpAmb)) +
           QStringLiteral("<xServ>CONSULTAR</xServ>") + elemento("chNFe", chNFe) + QStringLiteral("</consSitNFe>");
}

// Answers

bool TRetConsStatServ::LerXml()
{
    return lendo(XmlRetorno,
                 [this](const TDOVaXmlNode &r)
                 {
                     versao = atributo(r, "versao");
                     lerSituacao(r, *this);
                     dhRecbto = dovaretorno::LerDataHora(r, "dhRecbto");
                     tMed = dovaretorno::LerInteiro(r, "tMed");
                     dhRetorno = dovaretorno::LerDataHora(r, "dhRetorno");
                     xObs = dovaretorno::LerTexto(r, "xObs");
                 });
}

bool TretEnvDFe::LerXml()
{
    return lendo(XmlRetorno,
                 [this](const TDOVaXmlNode &r)
                 {
                     versao = atributo(r, "versao");
                     tpAmb = lerAmbiente(r);
                     cUF = dovaretorno::LerInteiro(r, "cUF");
                     verAplic = dovaretorno::LerTexto(r, "verAplic");
                     cStat = dovaretorno::LerInteiro(r, "cStat");
                     xMotivo = dovaretorno::LerTexto(r, "xMotivo");
                     const TDOVaXmlNode rec = r.childByLocalName("infRec");
                     if (rec)
                     {
                         infRec.nRec = dovaretorno::LerTexto(rec, "nRec");
                         infRec.dhRecbto = dovaretorno::LerDataHora(rec, "dhRecbto");
                         infRec.tMed = dovaretorno::LerInteiro(rec, "tMed");
                     }
                 });
}

bool TRetConsReciDFe::LerXml()
{
    if (XmlRetorno.trimmed().isEmpty())
        return true;
    return lendo(XmlRetorno,
                 [this](const TDOVaXmlNode &r)
                 {
                     versao = atributo(r, "versao");
                     lerSituacao(r, *this);
                     nRec = dovaretorno::LerTexto(r, "nRec");
                     cMsg = dovaretorno::LerInteiro(r, "cMsg");
                     xMsg = dovaretorno::LerTexto(r, "xMsg");
                     ProtDFe.clear();
                     for (const TDOVaXmlNode &p : r.childrenByLocalName("protNFe"))
                     {
                         TProtDFeCollectionItem item;
                         item.XMLprotDFe = TDOVaXmlDocument::toString(p);
                         const TDOVaXmlNode inf = p.childByLocalName("infProt");
                         if (inf)
                             lerInfProt(inf, item);
                         ProtDFe << item;
                     }
                 });
}

TRetConsSitNFe::TRetConsSitNFe(const QString &AVersao)
    : protNFe(AVersao, QStringLiteral("NFe"), QStringLiteral("nfeProc"),
              QStringLiteral("xmlns=\"") + kNs + QLatin1Char('"'))
{
}

bool TRetConsSitNFe::LerXml()
{
    return lendo(
        XmlRetorno,
        [this](const TDOVaXmlNode &r)
        {
            versao = atributo(r, "versao");
            verAplic = dovaretorno::LerTexto(r, "verAplic");
            tpAmb = lerAmbiente(r);
            cUF = dovaretorno::LerInteiro(r, "cUF");
            nRec = dovaretorno::LerTexto(r, "nRec");
            cStat = dovaretorno::LerInteiro(r, "cStat");
            xMotivo = dovaretorno::LerTexto(r, "xMotivo");
            dhRecbto = dovaretorno::LerDataHora(r, "dhRecbto");
            chNFe = dovaretorno::LerTexto(r, "chNFe");

            static const int comProtocolo[] = {100, 101, 104, 150, 151, 155};
            const TDOVaXmlNode prot = r.childByLocalName("protNFe");
            if (prot && std::find(std::begin(comProtocolo), std::end(comProtocolo), cStat) != std::end(comProtocolo))
            {
                XMLprotNFe = TDOVaXmlDocument::toString(prot);
                const TDOVaXmlNode inf = prot.childByLocalName("infProt");
                if (inf)
                    lerInfProt(inf, protNFe);
            }

            retCancNFe.cStat = 0;
            const TDOVaXmlNode canc = r.childByLocalName("retCancNFe").childByLocalName("infCanc");
            if ((cStat == 101 || cStat == 151 || cStat == 155) && canc)
            {
                retCancNFe.versao = atributo(canc.parent(), "versao");
                lerSituacao(canc, retCancNFe);
                retCancNFe.chNFE = dovaretorno::LerTexto(canc, "chNFe");
                retCancNFe.dhRecbto = dovaretorno::LerDataHora(canc, "dhRecbto");
                retCancNFe.nProt = dovaretorno::LerTexto(canc, "nProt");
            }

            procEventoNFe.clear();
            for (const TDOVaXmlNode &p : r.childrenByLocalName("procEventoNFe"))
            {
                TEventoDaConsulta ev;
                lerProcEvento(p, ev);
                procEventoNFe << ev;
            }
        });
}

bool TRetInutNFe::LerXml()
{
    return lendo(XmlRetorno,
                 [this](const TDOVaXmlNode &r)
                 {
                     versao = atributo(r, "versao");
                     const TDOVaXmlNode ret = r.childByLocalName("retInutNFe");
                     const TDOVaXmlNode inf = (ret ? ret : r).childByLocalName("infInut");
                     if (!inf)
                         return;
                     Id = atributo(inf, "Id");
                     lerSituacao(inf, *this);
                     ano = dovaretorno::LerInteiro(inf, "ano");
                     CNPJ = ObterConteudoTagCNPJCPF(inf);
                     Modelo = dovaretorno::LerInteiro(inf, "mod");
                     Serie = dovaretorno::LerInteiro(inf, "serie");
                     nNFIni = dovaretorno::LerInteiro(inf, "nNFIni");
                     nNFFin = dovaretorno::LerInteiro(inf, "nNFFin");
                     dhRecbto = dovaretorno::LerDataHora(inf, "dhRecbto");
                     nProt = dovaretorno::LerTexto(inf, "nProt");
                     xJust = dovaretorno::LerTexto(inf, "xJust");
                 });
}

// Voiding request

namespace
{
QString letrasEDigitosMaiusculos(const QString &s)
{
    QString r;
    for (const QChar c : s)
        if (c.unicode() < 128 && c.isLetterOrNumber())
            r += c.toUpper();
    return r;
}

QString zeros(int valor, int digitos)
{
    return QStringLiteral("%1").arg(valor, digitos, 10, QLatin1Char('0'));
}
} // namespace

QString TinutNFe::GerarXML()
{
    const QString documento = letrasEDigitosMaiusculos(CNPJ);
    const bool cpf = documento.size() == 11 && cUF == 51;
    ID = QStringLiteral("ID") + zeros(cUF, 2) + zeros(ano, 4).right(2) + (cpf ? QStringLiteral("000") : QString()) +
         documento + zeros(modelo, 2) + zeros(serie, 3) + zeros(nNFIni, 9) + zeros(nNFFin, 9);
    if (ano > 2000)
        ano -= 2000;
    QString xml = QStringLiteral("<inutNFe xmlns=\"") + kNs + QStringLiteral("\" versao=\"") + Versao +
                  QStringLiteral("\"><infInut Id=\"") + ID + QStringLiteral("\">") +
                  elemento("tpAmb", ambienteNFeRetornos(tpAmb)) + QStringLiteral("<xServ>INUTILIZAR</xServ>") +
                  elemento("cUF", QString::number(cUF)) + elemento("ano", QString::number(ano)) +
                  elemento(cpf ? "CPF" : "CNPJ", documento) + elemento("mod", QString::number(modelo)) +
                  elemento("serie", QString::number(serie)) + elemento("nNFIni", QString::number(nNFIni)) +
                  elemento("nNFFin", QString::number(nNFFin)) + elemento("xJust", xJust.toHtmlEscaped()) +
                  QStringLiteral("</infInut>");
    if (!signature.URI.isEmpty())
        xml += signature.GerarXML();
    return xml + QStringLiteral("</inutNFe>");
}

bool TinutNFe::LerXML(const QString &CaminhoArquivo)
{
    QFile f(CaminhoArquivo);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return LerXMLFromString(QString::fromUtf8(f.read(TDOVaXmlDocument::DefaultMaxSize + 1)));
}

bool TinutNFe::LerXMLFromString(const QString &AXML)
{
    XML = AXML;
    const bool lido = lendo(AXML,
                            [this](const TDOVaXmlNode &raiz)
                            {
                                TDOVaXmlNode r = raiz;
                                if (r.localName().compare(QLatin1String("procinutnfe"), Qt::CaseInsensitive) == 0)
                                {
                                    Versao = atributo(r, "versao");
                                    r = r.childByLocalName("inutNFe");
                                }
                                const TDOVaXmlNode inf = r ? r.childByLocalName("infInut") : TDOVaXmlNode();
                                if (inf)
                                {
                                    ID = atributo(inf, "Id");
                                    tpAmb = lerAmbiente(inf);
                                    cUF = dovaretorno::LerInteiro(inf, "cUF");
                                    ano = dovaretorno::LerInteiro(inf, "ano");
                                    CNPJ = ObterConteudoTagCNPJCPF(inf);
                                    modelo = dovaretorno::LerInteiro(inf, "mod");
                                    serie = dovaretorno::LerInteiro(inf, "serie");
                                    nNFIni = dovaretorno::LerInteiro(inf, "nNFIni");
                                    nNFFin = dovaretorno::LerInteiro(inf, "nNFFin");
                                    xJust = dovaretorno::LerTexto(inf, "xJust");
                                }
                                if (r)
                                {
                                    signature.Clear();
                                    LerSignature(r.childByLocalName("Signature"), signature);
                                }
                            });
    if (!lido)
        return false;
    TRetInutNFe ret;
    ret.XmlRetorno = AXML;
    if (ret.LerXml())
    {
        if (ID.isEmpty())
            ID = ret.Id;
        tpAmb = ret.tpAmb;
        const QString justificativa = ret.xJust.isEmpty() ? xJust : ret.xJust;
        RetInutNFe = ret;
        RetInutNFe.xJust = justificativa;
        RetInutNFe.XmlRetorno.clear();
    }
    return true;
}
