// Every NF-e file under the fixtures, and every authorised event, is one the authority would take: valid against
// the layout's schema, its access key's check digit right and its parts those of the note, the tax numbers' check
// digits right, its numeric code one the authority takes, its totals adding up (the signing's own check), the
// signature holding and, when authorised, the protocol naming the note and its digest. A file
// that is wrong on purpose says so in its name ("negativa"). With VELQUOR_UPDATE_GOLDEN set, a file whose
// signature does not hold is signed again with the tests' certificate.

#include "nfe/xml/NFeConferenciaTotais.h"
#include "platform/dfessl/DFeSSL.h"
#include "platform/fiscal/CheckDigits.h"
#include "platform/fiscal/StateRegistration.h"
#include "support/TestCertificados.h"
#include "support/TestFiles.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace
{
QString fixtures()
{
    return qEnvironmentVariable("VELQUOR_FIXTURES");
}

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
    const QString cNF = valor(ide, "cNF").rightJustified(8, u'0');
    if (recusados.contains(cNF) || cNF.toLongLong() == valor(ide, "nNF").toLongLong())
        erros << QStringLiteral("código numérico %1 recusado").arg(cNF);
}

struct Nota
{
    QString caminho;
    QString raiz; // NFe, nfeProc or procEventoNFe
};

QList<Nota> notasDasFixtures()
{
    QList<Nota> out;
    QDirIterator it(fixtures(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        const QString caminho = it.next();
        if (!caminho.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
            continue;
        const QByteArray b = testfiles::readBytes(caminho);
        static const QRegularExpression raiz(
            QStringLiteral("^\\s*(?:<\\?xml[^>]*\\?>\\s*)?(?:<!--.*?-->\\s*)*<(NFe|nfeProc|procEventoNFe)[\\s>]"),
            QRegularExpression::DotMatchesEverythingOption);
        const auto m = raiz.match(QString::fromUtf8(b));
        if (m.hasMatch())
            out.append({caminho, m.captured(1)});
    }
    std::sort(out.begin(), out.end(), [](const Nota &a, const Nota &b) { return a.caminho < b.caminho; });
    return out;
}

bool negativa(const QString &caminho)
{
    return QFileInfo(caminho).fileName().contains(QLatin1String("negativa"), Qt::CaseInsensitive);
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
    else if (!ssl.Validar(xml, QStringLiteral(VELQUOR_RESOURCES_DIR "/Schemas/") + esquemas.value(tpEvento), erro))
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

// What the authority would refuse in the file; empty when nothing.
QStringList recusas(const Nota &nota)
{
    if (nota.raiz == QLatin1String("procEventoNFe"))
        return recusasDoEvento(QString::fromUtf8(testfiles::readBytes(nota.caminho)));
    QStringList erros;
    const QString xml = QString::fromUtf8(testfiles::readBytes(nota.caminho));
    TDFeSSL ssl;
    QString erro;
    const QString esquema = fixtures() + (nota.raiz == QLatin1String("nfeProc")
                                              ? QStringLiteral("/nfe/schemas/nfeProc_v4.00.xsd")
                                              : QStringLiteral("/nfe/schemas/PL_010_V1.30/nfe_v4.00.xsd"));
    if (!ssl.Validar(xml, esquema, erro))
        erros << QStringLiteral("esquema: ") + erro;
    if (!ssl.VerificarAssinatura(xml, erro, QStringLiteral("infNFe")))
        erros << QStringLiteral("assinatura: ") + erro;
    if (const QString soma = NFeConferenciaTotais::Divergencia(xml); !soma.isEmpty())
        erros << QStringLiteral("totais: ") + soma;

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
    if (nota.raiz == QLatin1String("nfeProc"))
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

// Signs the file's note again, keeping its text; the protocol's digest follows.
void assinarDeNovo(const Nota &nota)
{
    TDFeSSL ssl;
    ssl.SetArquivoPFX(testsefaz::certificados().clientePfx);
    ssl.SetSenha(testsefaz::certificados().senha);
    const bool evento = nota.raiz == QLatin1String("procEventoNFe");
    QString xml = ssl.Assinar(QString::fromUtf8(testfiles::readBytes(nota.caminho)),
                              evento ? QStringLiteral("evento") : QStringLiteral("NFe"),
                              evento ? QStringLiteral("infEvento") : QStringLiteral("infNFe"));
    static const QRegularExpression digest(QStringLiteral("<DigestValue>([^<]*)</DigestValue>"));
    static const QRegularExpression digVal(QStringLiteral("<digVal>[^<]*</digVal>"));
    const QString d = digest.match(xml).captured(1);
    xml.replace(digVal, QStringLiteral("<digVal>%1</digVal>").arg(d));
    if (const qsizetype fim = xml.startsWith(QLatin1String("<?xml")) ? xml.indexOf(QLatin1String("?>")) + 2 : -1;
        fim > 0 && xml.mid(fim, 1) != QLatin1String("\n"))
        xml.insert(fim, u'\n');
    ASSERT_TRUE(testfiles::writeBytes(nota.caminho, xml.toUtf8() + '\n'));
}

TEST(FixturesNFe, CadaNotaEUmaQueAAutoridadeAceitaria)
{
    const QList<Nota> notas = notasDasFixtures();
    ASSERT_GE(notas.size(), 10);
    for (const Nota &nota : notas)
    {
        if (negativa(nota.caminho))
        {
            EXPECT_NE(recusas(nota), QStringList()) << nota.caminho.toStdString() << " is named a negative";
            continue;
        }
        if (qEnvironmentVariableIsSet("VELQUOR_UPDATE_GOLDEN"))
        {
            QString erro;
            if (!TDFeSSL().VerificarAssinatura(QString::fromUtf8(testfiles::readBytes(nota.caminho)), erro,
                                               nota.raiz == QLatin1String("procEventoNFe") ? QStringLiteral("infEvento")
                                                                                           : QStringLiteral("infNFe")))
                assinarDeNovo(nota);
        }
        EXPECT_EQ(recusas(nota), QStringList()) << nota.caminho.toStdString();
    }
}

// The check itself: a registration digit, a CNPJ digit, the note number, a signed value, a numeric code the
// authority refuses (a run of digits, the note's number), a payment that is not the note's total and a barcode's
// check digit are each found.
TEST(FixturesNFe, ACheckFindsEachFault)
{
    const Nota base{fixtures() + QStringLiteral("/nfe/nfe-400.xml"), QStringLiteral("NFe")};
    ASSERT_EQ(recusas(base), QStringList());
    const QByteArray original = testfiles::readBytes(base.caminho);
    const struct
    {
        const char *de, *para, *recusa;
    } casos[] = {
        {"<IE>12345674</IE>", "<IE>12345675</IE>", "IE 12345675 (RJ) em dest"},
        {"<CNPJ>11222333000181</CNPJ>", "<CNPJ>11222333000182</CNPJ>", "CNPJ 11222333000182"},
        {"<nNF>1234</nNF>", "<nNF>1235</nNF>", "chave nNF: 000001234, nota 000001235"},
        {"<xProd>ARROZ TIPO 1 5KG</xProd>", "<xProd>ARROZ TIPO 2 5KG</xProd>", "assinatura: "},
        {"<cNF>42540505</cNF>", "<cNF>12345678</cNF>", "código numérico 12345678 recusado"},
        {"<cNF>42540505</cNF>", "<cNF>00001234</cNF>", "código numérico 00001234 recusado"},
        {"<vPag>443.79</vPag>", "<vPag>453.79</vPag>", "totais: Pagamento (vPag) não confere com o Total da Nota"},
        {"<cEAN>7891234567895</cEAN>", "<cEAN>7891234567896</cEAN>", "GTIN 7891234567896"},
    };
    QTemporaryDir pasta;
    for (const auto &c : casos)
    {
        QByteArray mudado = original;
        ASSERT_TRUE(mudado.contains(c.de)) << c.de;
        mudado.replace(c.de, c.para);
        const Nota n{pasta.filePath(QStringLiteral("nota.xml")), base.raiz};
        ASSERT_TRUE(testfiles::writeBytes(n.caminho, mudado));
        const QStringList r = recusas(n);
        EXPECT_TRUE(std::any_of(r.begin(), r.end(),
                                [&](const QString &e) { return e.startsWith(QString::fromUtf8(c.recusa)); }))
            << c.para << ": " << r.join(" / ").toStdString();
    }
}
} // namespace
