// The check every NF-e of the fixtures passes, for the notes the tests build as well.

#include "support/ConfereNFe.h"

#include "nfe/xml/NFeConferenciaTotais.h"
#include "platform/dfessl/DFeSSL.h"
#include "platform/fiscal/CheckDigits.h"
#include "platform/fiscal/StateRegistration.h"
#include "support/TestCertificados.h"

#include <QHash>
#include <QRegularExpression>
#include <exception>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace testsupport
{
namespace
{
QString nome(xmlNodePtr no)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(no->name));
}

QString texto(xmlNodePtr no)
{
    xmlChar *t = xmlNodeGetContent(no);
    const QString s = QString::fromUtf8(reinterpret_cast<const char *>(t)).trimmed();
    xmlFree(t);
    return s;
}

xmlNodePtr filho(xmlNodePtr pai, const char *tag)
{
    for (xmlNodePtr n = pai ? pai->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, reinterpret_cast<const xmlChar *>(tag)))
            return n;
    return nullptr;
}

xmlNodePtr achar(xmlNodePtr no, const char *tag)
{
    for (; no; no = no->next)
        if (no->type == XML_ELEMENT_NODE)
        {
            if (xmlStrEqual(no->name, reinterpret_cast<const xmlChar *>(tag)))
                return no;
            if (xmlNodePtr n = achar(no->children, tag))
                return n;
        }
    return nullptr;
}

QString atributo(xmlNodePtr no, const char *nomeAtributo)
{
    xmlChar *v = no ? xmlGetProp(no, reinterpret_cast<const xmlChar *>(nomeAtributo)) : nullptr;
    const QString s = QString::fromUtf8(reinterpret_cast<const char *>(v));
    xmlFree(v);
    return s;
}

QString valor(xmlNodePtr pai, const char *tag)
{
    xmlNodePtr n = filho(pai, tag);
    return n ? texto(n) : QString();
}

// The state of a registration: its group's own UF, or that of the group's address.
QString ufDe(xmlNodePtr grupo, const QString &cUF)
{
    if (QString uf = valor(grupo, "UF"); !uf.isEmpty())
        return uf;
    for (const char *endereco : {"enderEmit", "enderDest"})
        if (QString uf = valor(filho(grupo, endereco), "UF"); !uf.isEmpty())
            return uf;
    static const QHash<QString, QString> porCodigo{{"33", "RJ"}, {"35", "SP"}, {"31", "MG"}, {"41", "PR"},
                                                   {"43", "RS"}, {"52", "GO"}, {"53", "DF"}};
    const QString codigo = valor(grupo, "cUF");
    return porCodigo.value(codigo.isEmpty() ? cUF : codigo);
}

// Check digits of every CNPJ, CPF, state registration and barcode (GTIN) in the subtree.
void numerosFiscais(xmlNodePtr no, const QString &cUF, QStringList &erros)
{
    for (; no; no = no->next)
    {
        if (no->type != XML_ELEMENT_NODE)
            continue;
        const QString tag = nome(no);
        const QString v = texto(no);
        if (tag == QLatin1String("CNPJ") && !v.isEmpty() && !fiscal::cnpjValido(v))
            erros << QStringLiteral("CNPJ %1").arg(v);
        else if (tag == QLatin1String("CPF") && !v.isEmpty() && !fiscal::cpfValido(v))
            erros << QStringLiteral("CPF %1").arg(v);
        else if ((tag == QLatin1String("cEAN") || tag == QLatin1String("cEANTrib")) && !v.isEmpty() &&
                 v != QLatin1String("SEM GTIN") && !fiscal::gtinValido(v))
            erros << QStringLiteral("GTIN %1").arg(v);
        else if ((tag == QLatin1String("IE") || tag == QLatin1String("IEST")) && v != QLatin1String("ISENTO"))
        {
            // The substitute's registration (IEST) is one of the destination's state.
            const QString uf =
                tag == QLatin1String("IEST") ? ufDe(filho(no->parent->parent, "dest"), cUF) : ufDe(no->parent, cUF);
            if (!fiscal::inscricaoEstadualValida(v, uf))
                erros << QStringLiteral("IE %1 (%2) em %3").arg(v, uf, nome(no->parent));
        }
        numerosFiscais(no->children, cUF, erros);
    }
}

// The access key against the note it names.
void chave(xmlNodePtr inf, QStringList &erros)
{
    const QString id = atributo(inf, "Id");
    static const QRegularExpression forma(QStringLiteral("^NFe\\d{44}$"));
    if (!forma.match(id).hasMatch())
    {
        erros << QStringLiteral("Id %1").arg(id);
        return;
    }
    const QString k = id.mid(3);
    xmlNodePtr ide = filho(inf, "ide");
    xmlNodePtr grupoEmit = filho(inf, "emit");
    const QString emitente = valor(grupoEmit, "CNPJ").isEmpty() ? valor(grupoEmit, "CPF") : valor(grupoEmit, "CNPJ");
    const QString dhEmi = valor(ide, "dhEmi");
    const struct
    {
        const char *parte;
        QString naChave, naNota;
    } partes[] = {
        {"digito", k.right(1), QString::number(fiscal::digitoModulo11(k.left(43)))},
        {"cDV", k.right(1), valor(ide, "cDV")},
        {"cUF", k.mid(0, 2), valor(ide, "cUF")},
        {"AAMM", k.mid(2, 4), dhEmi.mid(2, 2) + dhEmi.mid(5, 2)},
        {"emitente", k.mid(6, 14), emitente.rightJustified(14, u'0')},
        {"mod", k.mid(20, 2), valor(ide, "mod")},
        {"serie", k.mid(22, 3), valor(ide, "serie").rightJustified(3, u'0')},
        {"nNF", k.mid(25, 9), valor(ide, "nNF").rightJustified(9, u'0')},
        {"tpEmis", k.mid(34, 1), valor(ide, "tpEmis")},
        {"cNF", k.mid(35, 8), valor(ide, "cNF").rightJustified(8, u'0')},
    };
    for (const auto &p : partes)
        if (p.naChave != p.naNota)
            erros << QStringLiteral("chave %1: %2, nota %3").arg(QLatin1String(p.parte), p.naChave, p.naNota);
    // The authority refuses a code equal to the note's number, one digit repeated, or a run of rising digits.
    static const QStringList recusados{
        "00000000", "11111111", "22222222", "33333333", "44444444", "55555555", "66666666",
        "77777777", "88888888", "99999999", "12345678", "23456789", "34567890", "45678901",
        "56789012", "67890123", "78901234", "89012345", "90123456", "01234567"};
    // an NFC-e is always an exit
    if (valor(ide, "mod") == QLatin1String("65") && valor(ide, "tpNF") != QLatin1String("1"))
        erros << QStringLiteral("NFC-e de entrada (tpNF %1)").arg(valor(ide, "tpNF"));
    const QString cNF = valor(ide, "cNF").rightJustified(8, u'0');
    if (recusados.contains(cNF) || cNF.toLongLong() == valor(ide, "nNF").toLongLong())
        erros << QStringLiteral("código numérico %1 recusado").arg(cNF);
}

// An authorised event: its schema, signature, the key it names and its Id, and the answer naming the same key.
QStringList recusasDoEvento(const QString &xml)
{
    QStringList erros;
    const QByteArray b = xml.toUtf8();
    xmlDocPtr doc = xmlReadMemory(b.constData(), int(b.size()), nullptr, nullptr, XML_PARSE_NONET);
    if (!doc)
        return {QStringLiteral("XML ilegível")};
    xmlNodePtr raiz = xmlDocGetRootElement(doc);
    xmlNodePtr inf = achar(raiz, "infEvento");
    const QString tpEvento = valor(inf, "tpEvento");
    const QString chNFe = valor(inf, "chNFe");
    static const QHash<QString, QString> esquemas{{"110111", "procEventoCancNFe_v1.00.xsd"}};
    TDFeSSL ssl;
    QString erro;
    if (!esquemas.contains(tpEvento))
        erros << QStringLiteral("evento sem esquema aqui: ") + tpEvento;
    else if (!ssl.Validar(xml, QStringLiteral(VELQUOR_CONFERE_SCHEMAS "/") + esquemas.value(tpEvento), erro))
        erros << QStringLiteral("esquema: ") + erro;
    if (!ssl.VerificarAssinatura(xml, erro, QStringLiteral("infEvento")))
        erros << QStringLiteral("assinatura: ") + erro;
    if (chNFe.size() != 44 || QString::number(fiscal::digitoModulo11(chNFe.left(43))) != chNFe.right(1))
        erros << QStringLiteral("chave ") + chNFe;
    if (atributo(inf, "Id") !=
        QStringLiteral("ID") + tpEvento + chNFe + valor(inf, "nSeqEvento").rightJustified(2, u'0'))
        erros << QStringLiteral("Id ") + atributo(inf, "Id");
    numerosFiscais(inf ? inf->children : nullptr, chNFe.left(2), erros);
    xmlNodePtr resposta = achar(filho(raiz, "retEvento"), "infEvento");
    if (valor(resposta, "chNFe") != chNFe)
        erros << QStringLiteral("resposta de outra chave: ") + valor(resposta, "chNFe");
    xmlFreeDoc(doc);
    return erros;
}
} // namespace

QString raizNFe(const QString &xml)
{
    static const QRegularExpression raiz(
        QStringLiteral("^\\s*(?:<\\?xml[^>]*\\?>\\s*)?(?:<!--.*?-->\\s*)*<(NFe|nfeProc|procEventoNFe)[\\s>]"),
        QRegularExpression::DotMatchesEverythingOption);
    return raiz.match(xml).captured(1);
}

QStringList recusasNFe(const QString &xml)
{
    const QString raizDoc = raizNFe(xml);
    if (raizDoc.isEmpty())
        return {QStringLiteral("não é NFe, nfeProc nem procEventoNFe")};
    if (raizDoc == QLatin1String("procEventoNFe"))
        return recusasDoEvento(xml);
    QStringList erros;
    TDFeSSL ssl;
    QString erro;
    const QString esquema = QStringLiteral(VELQUOR_CONFERE_FIXTURES) +
                            (raizDoc == QLatin1String("nfeProc") ? QStringLiteral("/nfe/schemas/nfeProc_v4.00.xsd")
                                                                 : QStringLiteral("/nfe/schemas/PL_010_V1.30/nfe_v4.00.xsd"));
    if (!ssl.Validar(xml, esquema, erro))
        erros << QStringLiteral("esquema: ") + erro;
    if (!ssl.VerificarAssinatura(xml, erro, QStringLiteral("infNFe")))
        erros << QStringLiteral("assinatura: ") + erro;
    try
    {
        if (const QString soma = NFeConferenciaTotais::Divergencia(xml); !soma.isEmpty())
            erros << QStringLiteral("totais: ") + soma;
    }
    catch (const std::exception &e)
    {
        return erros << QStringLiteral("XML ilegível: ") + QString::fromUtf8(e.what());
    }

    const QByteArray b = xml.toUtf8();
    xmlDocPtr doc = xmlReadMemory(b.constData(), int(b.size()), nullptr, nullptr, XML_PARSE_NONET);
    if (!doc)
        return erros << QStringLiteral("XML ilegível");
    xmlNodePtr raiz = xmlDocGetRootElement(doc);
    xmlNodePtr inf = achar(raiz, "infNFe");
    if (inf)
    {
        chave(inf, erros);
        numerosFiscais(inf->children, valor(filho(inf, "ide"), "cUF"), erros);
    }
    if (raizDoc == QLatin1String("nfeProc"))
    {
        xmlNodePtr prot = achar(raiz, "infProt");
        const QString id = atributo(inf, "Id");
        if (valor(prot, "chNFe") != id.mid(3))
            erros << QStringLiteral("protocolo de outra chave: ") + valor(prot, "chNFe");
        xmlNodePtr digest = achar(raiz, "DigestValue");
        if (!digest || valor(prot, "digVal") != texto(digest))
            erros << QStringLiteral("digVal do protocolo difere da assinatura");
    }
    xmlFreeDoc(doc);
    return erros;
}

QStringList recusasDoRegistro(const QString &chave, const QString &emitente, const QString &modelo,
                              const QString &serie, const QString &numero)
{
    QStringList erros;
    if (chave.size() != 44 || QString::number(fiscal::digitoModulo11(chave.left(43))) != chave.right(1))
        return {QStringLiteral("chave %1: dígito").arg(chave)};
    const struct
    {
        const char *parte;
        QString naChave, noRegistro;
    } partes[] = {
        {"emitente", chave.mid(6, 14), emitente.rightJustified(14, u'0')},
        {"mod", chave.mid(20, 2), modelo},
        {"serie", chave.mid(22, 3), serie.rightJustified(3, u'0')},
        {"nNF", chave.mid(25, 9), numero.rightJustified(9, u'0')},
    };
    for (const auto &p : partes)
        if (p.naChave != p.noRegistro)
            erros << QStringLiteral("chave %1 %2: %3, registro %4")
                         .arg(chave, QLatin1String(p.parte), p.naChave, p.noRegistro);
    return erros;
}

QString assinadaDeNovo(const QString &xml)
{
    TDFeSSL ssl;
    ssl.SetArquivoPFX(testsefaz::certificados().clientePfx);
    ssl.SetSenha(testsefaz::certificados().senha);
    const bool evento = raizNFe(xml) == QLatin1String("procEventoNFe");
    QString assinada = ssl.Assinar(xml, evento ? QStringLiteral("evento") : QStringLiteral("NFe"),
                                   evento ? QStringLiteral("infEvento") : QStringLiteral("infNFe"));
    static const QRegularExpression digest(QStringLiteral("<DigestValue>([^<]*)</DigestValue>"));
    static const QRegularExpression digVal(QStringLiteral("<digVal>[^<]*</digVal>"));
    const QString d = digest.match(assinada).captured(1);
    assinada.replace(digVal, QStringLiteral("<digVal>%1</digVal>").arg(d));
    return assinada;
}

QString autorizada(const QString &nfe, const QString &chave, const QString &tpAmb, const QString &verAplic,
                   const QString &dhRecbto, const QString &nProt)
{
    TDFeSSL ssl;
    ssl.SetArquivoPFX(testsefaz::certificados().clientePfx);
    ssl.SetSenha(testsefaz::certificados().senha);
    QString assinada = ssl.Assinar(nfe, QStringLiteral("NFe"), QStringLiteral("infNFe"));
    if (assinada.startsWith(QLatin1String("<?xml")))
        assinada = assinada.mid(assinada.indexOf(QLatin1String("?>")) + 2).trimmed();
    const qsizetype d = assinada.indexOf(QLatin1String("<DigestValue>")) + 13;
    const QString digest = assinada.mid(d, assinada.indexOf(QLatin1String("</DigestValue>"), d) - d);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
           "versao=\"4.00\">" +
           assinada + "<protNFe versao=\"4.00\"><infProt><tpAmb>" + tpAmb + "</tpAmb><verAplic>" + verAplic +
           "</verAplic><chNFe>" + chave + "</chNFe><dhRecbto>" + dhRecbto + "</dhRecbto><nProt>" + nProt +
           "</nProt><digVal>" + digest +
           "</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>";
}

QString nfceAutorizada(const QString &chave, const QString &vNF)
{
    const bool rj = chave.startsWith(QLatin1String("33"));
    const QString aamm = chave.mid(2, 4);
    const QString dhEmi = QStringLiteral("20%1-%2-10T10:00:00-03:00").arg(aamm.left(2), aamm.mid(2));
    const QString nfe =
        QStringLiteral(
            "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe%1\" versao=\"4.00\"><ide>"
            "<cUF>%2</cUF><cNF>%3</cNF><natOp>VENDA</natOp><mod>65</mod><serie>%4</serie><nNF>%5</nNF>"
            "<dhEmi>%6</dhEmi><tpNF>1</tpNF><idDest>1</idDest><cMunFG>%7</cMunFG><tpImp>4</tpImp><tpEmis>%8</tpEmis>"
            "<cDV>%9</cDV>")
            .arg(chave, chave.left(2), chave.mid(35, 8), QString::number(chave.mid(22, 3).toInt()),
                 QString::number(chave.mid(25, 9).toLongLong()), dhEmi, rj ? QStringLiteral("3304557")
                                                                         : QStringLiteral("3550308"),
                 chave.mid(34, 1), chave.right(1)) +
        QStringLiteral("<tpAmb>2</tpAmb><finNFe>1</finNFe><indFinal>1</indFinal><indPres>1</indPres><procEmi>0</procEmi>"
                       "<verProc>PDV 1.0</verProc></ide><emit><CNPJ>%1</CNPJ><xNome>LOJA TESTE LTDA</xNome><enderEmit>"
                       "<xLgr>RUA A</xLgr><nro>10</nro><xBairro>CENTRO</xBairro><cMun>%2</cMun><xMun>%3</xMun>"
                       "<UF>%4</UF><CEP>%5</CEP></enderEmit><IE>%6</IE><CRT>3</CRT></emit>")
            .arg(chave.mid(6, 14), rj ? QStringLiteral("3304557") : QStringLiteral("3550308"),
                 rj ? QStringLiteral("RIO DE JANEIRO") : QStringLiteral("SAO PAULO"),
                 rj ? QStringLiteral("RJ") : QStringLiteral("SP"),
                 rj ? QStringLiteral("20010000") : QStringLiteral("01001000"),
                 rj ? QStringLiteral("12345674") : QStringLiteral("110042490114")) +
        QStringLiteral("<det nItem=\"1\"><prod><cProd>1</cProd><cEAN>SEM GTIN</cEAN><xProd>NOTA FISCAL EMITIDA EM "
                       "AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xProd><NCM>10063021</NCM><CFOP>5102</CFOP>"
                       "<uCom>UN</uCom><qCom>1.0000</qCom><vUnCom>%1</vUnCom><vProd>%1</vProd><cEANTrib>SEM GTIN"
                       "</cEANTrib><uTrib>UN</uTrib><qTrib>1.0000</qTrib><vUnTrib>%1</vUnTrib><indTot>1</indTot></prod>"
                       "<imposto><ICMS><ICMS40><orig>0</orig><CST>40</CST></ICMS40></ICMS><PIS><PISNT><CST>07</CST>"
                       "</PISNT></PIS><COFINS><COFINSNT><CST>07</CST></COFINSNT></COFINS></imposto></det><total>"
                       "<ICMSTot><vBC>0.00</vBC><vICMS>0.00</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP>"
                       "<vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet>"
                       "<vProd>%1</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII>"
                       "<vIPI>0.00</vIPI><vIPIDevol>0.00</vIPIDevol><vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS>"
                       "<vOutro>0.00</vOutro><vNF>%1</vNF></ICMSTot></total><transp><modFrete>9</modFrete></transp>"
                       "<pag><detPag><tPag>01</tPag><vPag>%1</vPag></detPag></pag></infNFe></NFe>")
            .arg(vNF);
    return autorizada(nfe, chave, QStringLiteral("2"), QStringLiteral("PDV_NFCE_1.0"),
                      dhEmi.left(16) + QStringLiteral(":05-03:00"), QStringLiteral("1") + chave.mid(25, 14));
}
} // namespace testsupport
