/*
 * Signs XML, checks an enveloped XML signature and validates XML against a schema, using libxml2,
 * xmlsec and OpenSSL. Text enters through lerXml, which returns a tree or a reason for refusal;
 * entry points that take a ready tree skip that step. Both signing entry points meet in assinarEm,
 * which relies on the certificate check and iniciarXmlSec having run, edits the tree in place and
 * returns it as text. Verification builds its key from the certificate carried in the signature.
 * Compiled schemas are shared process-wide behind a mutex, and signing reports failure by
 * exception, while verifying and validating return false with MsgErro filled.
 */
#include "platform/dfessl/DFeSSL.h"
#include "platform/dfessl/DFeSSLCertificado.h"
#include "platform/sys/XmlAttributeCap.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>
#include <libxml/xmlschemas.h>
#include <mutex>
#include <openssl/err.h>
#include <xmlsec/base64.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/openssl/x509.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

namespace
{
// Upper bound of 32 MiB (33,554,432 bytes), measured on the UTF-8 form rather than on the
// QString's length.
constexpr int kMaxXml = 32 * 1024 * 1024;

void iniciarXmlSec()
{
    // A throw inside call_once leaves the flag unset, so the next caller tries the whole start-up
    // again.
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       xmlInitParser();
                       if (xmlSecInit() < 0 || xmlSecCryptoAppInit(nullptr) < 0 || xmlSecCryptoInit() < 0)
                           throw EDFeSSLException(QStringLiteral("Erro ao iniciar a biblioteca de assinatura XML."));
                       // Base64 values on one line, as the authorities' examples are written.
                       xmlSecBase64SetDefaultLineSize(1 << 20);
                       // Silences xmlsec's own error printing; callers learn of failures through
                       // return values and the OpenSSL error queue.
                       xmlSecErrorsDefaultCallbackEnableOutput(0);
                   });
}

// Frees the tree on every way out, including exceptions. It is for trees parsed here, not for one
// passed in by a caller.
struct Doc
{
    xmlDocPtr doc = nullptr;
    ~Doc() { xmlFreeDoc(doc); }
};

// Outside XML is read without network, DTD loading or entity substitution, and with a size limit.
xmlDocPtr lerXml(const QByteArray &utf8, QString &erro)
{
    // The size test comes first because xmlReadMemory takes an int length; within the limit the
    // cast below cannot overflow.
    if (utf8.size() > kMaxXml)
    {
        erro = QStringLiteral("XML grande demais.");
        return nullptr;
    }
    // An empty string means the text was accepted, so erro doubles as result and message.
    erro = XmlAttributeCap::refusalOf(utf8);
    if (!erro.isEmpty())
        return nullptr;
    xmlDocPtr doc = xmlReadMemory(utf8.constData(), int(utf8.size()), nullptr, "UTF-8",
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc)
    {
        // The parser is told to print nothing, so the reason is fetched from libxml2's last error,
        // which may be absent or have no message.
        const xmlError *e = xmlGetLastError();
        erro = QStringLiteral("XML mal formado: ") +
               (e && e->message ? QString::fromUtf8(e->message).trimmed() : QString());
        return nullptr;
    }
    // Without DTD loading an internal subset is still parsed into the tree, so the document is
    // refused here, after parsing, and must be freed first.
    if (doc->intSubset || doc->extSubset)
    {
        xmlFreeDoc(doc);
        erro = QStringLiteral("XML com declaração de tipo de documento (DOCTYPE) não é aceito.");
        return nullptr;
    }
    return doc;
}

// Compares the local name only; the namespace plays no part, and a null node simply does not
// match.
bool mesmoNome(xmlNodePtr no, const QByteArray &nome)
{
    return no && no->type == XML_ELEMENT_NODE && nome == reinterpret_cast<const char *>(no->name);
}

// Depth-first search in document order that also covers the following siblings of the starting
// node. The first match wins, so an outer element is returned before one of the same name nested
// in it.
xmlNodePtr acharElemento(xmlNodePtr no, const QByteArray &nome)
{
    for (; no; no = no->next)
    {
        if (mesmoNome(no, nome))
            return no;
        if (no->type == XML_ELEMENT_NODE)
            if (xmlNodePtr achado = acharElemento(no->children, nome))
                return achado;
    }
    return nullptr;
}

// Unlike mesmoNome this also requires the XML signature namespace, so an element merely called
// Signature is not taken for one.
bool ehAssinatura(xmlNodePtr no)
{
    return no->type == XML_ELEMENT_NODE && xmlStrEqual(no->name, xmlSecNodeSignature) && no->ns &&
           xmlStrEqual(no->ns->href, xmlSecDSigNs);
}

// Looks at direct children only; a signature nested deeper belongs to another element and is not
// returned.
xmlNodePtr assinaturaEm(xmlNodePtr pai)
{
    for (xmlNodePtr no = pai ? pai->children : nullptr; no; no = no->next)
        if (ehAssinatura(no))
            return no;
    return nullptr;
}

// Removes whitespace-only text nodes at every depth. Inside SignedInfo such text is part of what
// gets signed, so this has to run before signing, never after.
void tirarEspacos(xmlNodePtr no)
{
    for (xmlNodePtr filho = no->children; filho;)
    {
        // The next sibling is read before the node may be freed; reading it afterwards would touch
        // released memory.
        xmlNodePtr proximo = filho->next;
        if (filho->type == XML_TEXT_NODE && xmlIsBlankNode(filho))
        {
            xmlUnlinkNode(filho);
            xmlFreeNode(filho);
        }
        else if (filho->type == XML_ELEMENT_NODE)
            tirarEspacos(filho);
        filho = proximo;
    }
}

// Registers the element's Id attribute as an ID, so "#Id" references resolve without a DTD.
QString registrarId(xmlDocPtr doc, xmlNodePtr elemento, const QByteArray &nomeAtributo)
{
    // Returns the attribute's value, or an empty string when the attribute is missing, which
    // callers treat as an error.
    xmlAttrPtr attr = xmlHasProp(elemento, reinterpret_cast<const xmlChar *>(nomeAtributo.constData()));
    if (!attr)
        return {};
    xmlChar *valor = xmlNodeListGetString(doc, attr->children, 1);
    const QString id = QString::fromUtf8(reinterpret_cast<const char *>(valor));
    // A value already registered in the document is left with its first holder, so calling this
    // twice for the same element does no harm.
    if (!xmlGetID(doc, valor))
        xmlAddID(nullptr, doc, valor, attr);
    xmlFree(valor);
    return id;
}

// Values outside SignedInfo may lose the line breaks xmlsec puts around them.
void compactarBase64(xmlNodePtr assinatura)
{
    // Handles the first node of each name. DigestValue is left alone because it sits inside
    // SignedInfo, and changing it after signing would invalidate SignatureValue.
    for (const xmlChar *nome : {xmlSecNodeSignatureValue, xmlSecNodeX509Certificate})
        if (xmlNodePtr no = xmlSecFindNode(assinatura, nome, xmlSecDSigNs))
        {
            xmlChar *texto = xmlNodeGetContent(no);
            QByteArray valor(reinterpret_cast<const char *>(texto));
            xmlFree(texto);
            // Runs of whitespace shrink to one space, then the spaces go: "MIIB", a line break and
            // "AB" become "MIIBAB".
            valor = valor.simplified().replace(' ', "");
            xmlNodeSetContent(no, reinterpret_cast<const xmlChar *>(valor.constData()));
        }
}

// Used when no element was named for verification: the reference may then point at any Id in the
// document, so each one has to be resolvable.
void registrarTodosIds(xmlDocPtr doc, xmlNodePtr no)
{
    for (; no; no = no->next)
        if (no->type == XML_ELEMENT_NODE)
        {
            registrarId(doc, no, "Id");
            registrarTodosIds(doc, no->children);
        }
}

// Serializes without reformatting, since added indentation inside the signed element would change
// its digest. NO_EMPTY writes an empty element as an opening and a closing tag.
QString gravarXml(xmlDocPtr doc, const QString &original)
{
    xmlBufferPtr buf = xmlBufferCreate();
    xmlSaveCtxtPtr ctx = xmlSaveToBuffer(buf, "UTF-8", XML_SAVE_NO_DECL | XML_SAVE_NO_EMPTY | XML_SAVE_AS_XML);
    xmlSaveDoc(ctx, doc);
    // Closing flushes the pending output into buf, so the buffer is read only after this.
    xmlSaveClose(ctx);
    QString texto = QString::fromUtf8(reinterpret_cast<const char *>(xmlBufferContent(buf)), xmlBufferLength(buf));
    xmlBufferFree(buf);
    while (texto.endsWith(QLatin1Char('\n')))
        texto.chop(1);
    // The text keeps its own declaration, if it had one.
    const QString inicio = original.trimmed();
    // The saved text has no declaration, so the original one is copied up to and including its
    // "?>". In <?xml version="1.0"?> the "?>" starts at index 19, so 21 characters are kept.
    if (inicio.startsWith(QLatin1String("<?xml")))
        texto = inicio.left(inicio.indexOf(QLatin1String("?>")) + 2) + texto;
    return texto;
}

// Builds an xmlsec key owned by the caller. Signing passes the certificate too, so that it can be
// written into the signature; verification passes null because the public key is enough.
xmlSecKeyPtr chaveDoCertificado(EVP_PKEY *pkey, X509 *cert)
{
    // Adopting takes over one reference. The extra one taken here leaves the caller's own
    // reference intact, and it is given back if adoption fails.
    EVP_PKEY_up_ref(pkey);
    xmlSecKeyDataPtr dados = xmlSecOpenSSLEvpKeyAdopt(pkey);
    if (!dados)
    {
        EVP_PKEY_free(pkey);
        return nullptr;
    }
    xmlSecKeyPtr chave = xmlSecKeyCreate();
    if (!chave || xmlSecKeySetValue(chave, dados) < 0)
    {
        // The key has not taken ownership of dados at this point, so both are released separately;
        // once the value is set, destroying the key is enough.
        xmlSecKeyDataDestroy(dados);
        xmlSecKeyDestroy(chave);
        return nullptr;
    }
    if (cert)
    {
        xmlSecKeyDataPtr x509 = xmlSecKeyEnsureData(chave, xmlSecOpenSSLKeyDataX509Id);
        // A duplicate is handed over because the key data frees the certificate it adopts, while
        // the caller goes on using its own.
        X509 *copia = X509_dup(cert);
        if (!x509 || xmlSecOpenSSLKeyDataX509AdoptCert(x509, copia) < 0)
        {
            X509_free(copia);
            xmlSecKeyDestroy(chave);
            return nullptr;
        }
    }
    return chave;
}

// Only what an NF-e signature uses; anything else (XSLT, XPath, outside URIs) is refused.
void restringir(xmlSecDSigCtxPtr ctx)
{
    // Accepts references inside the document, such as "#Id"; files and network addresses are not
    // followed.
    ctx->enabledReferenceUris = xmlSecTransformUriType(xmlSecTransformUriTypeSameDocument);
    for (auto id : {xmlSecTransformEnvelopedId, xmlSecTransformInclC14NId, xmlSecTransformInclC14NWithCommentsId,
                    xmlSecTransformExclC14NId, xmlSecTransformSha1Id, xmlSecTransformSha256Id})
        xmlSecDSigCtxEnableReferenceTransform(ctx, id);
    // This list governs SignedInfo: two canonicalization methods and RSA with SHA-1 or SHA-256.
    // assinarEm produces the SHA-1 forms; the SHA-256 ones matter when verifying.
    for (auto id :
         {xmlSecTransformInclC14NId, xmlSecTransformExclC14NId, xmlSecTransformRsaSha1Id, xmlSecTransformRsaSha256Id})
        xmlSecDSigCtxEnableSignatureTransform(ctx, id);
}

// The loader that was active before a schema is compiled. It is written under the lock in
// schemaCompilado and used by carregadorSemRede during that compilation.
xmlExternalEntityLoader g_carregadorPadrao = nullptr;

xmlParserInputPtr carregadorSemRede(const char *url, const char *id, xmlParserCtxtPtr ctxt)
{
    const QByteArray u = QByteArray(url ? url : "").toLower();
    if (u.contains("://") && !u.startsWith("file://"))
        return nullptr;
    return g_carregadorPadrao(url, id, ctxt);
}

// Collects schema compilation errors; destino is the QStringList registered together with this
// callback.
void juntarErro(void *destino, xmlErrorPtr erro)
{
    auto *lista = static_cast<QStringList *>(destino);
    if (erro && erro->message)
        lista->append(QString::fromUtf8(erro->message).trimmed());
}

// A schema refusal of one element as the user reads it: the item (the "det" above it), the field and its value,
// in Portuguese; one per element (the parser tells a pattern and then the type it belongs to).
struct ErrosSchema
{
    QStringList textos;
    // Elements already reported, compared by address only, so the list is meaningful just while
    // the validated tree exists.
    QList<const void *> nos;
};

// Long values are cut for display: one of 130 characters appears as its first 120 followed by
// "...".
QString valorDoNo(xmlNodePtr no)
{
    xmlChar *t = xmlNodeGetContent(no);
    QString v = QString::fromUtf8(reinterpret_cast<const char *>(t));
    xmlFree(t);
    return v.size() > 120 ? v.left(120) + QStringLiteral("...") : v;
}

// Maps libxml2 validation codes to the end of a sentence whose beginning, the field and its value,
// is built by juntarErroSchema. Codes not listed get the general wording.
QString motivoSchema(int codigo)
{
    switch (codigo)
    {
    case XML_SCHEMAV_CVC_PATTERN_VALID:
        return QStringLiteral("tem caracteres ou formato que o schema da NF-e não aceita");
    case XML_SCHEMAV_CVC_MAXLENGTH_VALID:
        return QStringLiteral("é maior que o tamanho máximo do schema da NF-e");
    case XML_SCHEMAV_CVC_MINLENGTH_VALID:
        return QStringLiteral("é menor que o tamanho mínimo do schema da NF-e");
    case XML_SCHEMAV_CVC_LENGTH_VALID:
        return QStringLiteral("não tem o tamanho que o schema da NF-e pede");
    case XML_SCHEMAV_CVC_ENUMERATION_VALID:
        return QStringLiteral("não é um dos valores que o schema da NF-e aceita");
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_2_4:
    case XML_SCHEMAV_ELEMENT_CONTENT:
        return QStringLiteral("está fora do lugar ou falta um campo que o schema da NF-e pede");
    default:
        return QStringLiteral("não é aceito pelo schema da NF-e");
    }
}

// Called by libxml2 for each validation error. A pattern failure on xProd, with value "A", in prod
// of the det with nItem 3 starts as: Item 3, campo xProd (em prod), valor "A".
void juntarErroSchema(void *destino, xmlErrorPtr erro)
{
    auto *erros = static_cast<ErrosSchema *>(destino);
    if (!erro)
        return;
    auto *no = static_cast<xmlNodePtr>(erro->node);
    if (!no || no->type != XML_ELEMENT_NODE)
    {
        erros->textos.append(QStringLiteral("O XML não é aceito pelo schema da NF-e."));
        return;
    }
    // The first error of an element is the one kept; later ones for the same node usually restate
    // it at the level of the type.
    if (erros->nos.contains(no))
        return;
    erros->nos.append(no);
    QString item;
    // The climb starts at the failing element itself, so an error on "det" also gets its item
    // number. Outside any "det" the item stays empty and the text begins with "Campo".
    for (xmlNodePtr p = no; p && p->type == XML_ELEMENT_NODE; p = p->parent)
        if (xmlStrEqual(p->name, BAD_CAST "det"))
        {
            xmlChar *n = xmlGetProp(p, BAD_CAST "nItem");
            item = QString::fromUtf8(reinterpret_cast<const char *>(n));
            xmlFree(n);
            break;
        }
    const QString campo = QString::fromUtf8(reinterpret_cast<const char *>(no->name));
    const QString grupo = no->parent && no->parent->type == XML_ELEMENT_NODE
                              ? QString::fromUtf8(reinterpret_cast<const char *>(no->parent->name))
                              : QString();
    // A leaf has no children or a single text node. Showing the value of a group would run
    // together the text of everything below it.
    const bool folha = !no->children || (no->children->type == XML_TEXT_NODE && !no->children->next);
    QString texto =
        item.isEmpty() ? QStringLiteral("Campo %1").arg(campo) : QStringLiteral("Item %1, campo %2").arg(item, campo);
    if (!grupo.isEmpty())
        texto += QStringLiteral(" (em %1)").arg(grupo);
    if (folha)
        texto += QStringLiteral(", valor \"%1\"").arg(valorDoNo(no));
    erros->textos.append(texto + u' ' + motivoSchema(erro->code) + u'.');
}

// Compiled schemas, one per file, for the life of the process.
xmlSchemaPtr schemaCompilado(const QString &arquivo, QString &erro)
{
    static std::mutex trava;
    static QHash<QString, xmlSchemaPtr> cache;
    // Held through compilation too, because the entity loader swapped below is global to libxml2
    // and two compilations must not interleave.
    std::lock_guard<std::mutex> lock(trava);
    // The absolute path is the key, so relative and absolute spellings of one file share an entry.
    // A file changed on disk is not read again once cached.
    const QString chave = QFileInfo(arquivo).absoluteFilePath();
    if (xmlSchemaPtr s = cache.value(chave))
        return s;
    if (!QFileInfo(arquivo).isFile())
    {
        erro = QStringLiteral("Arquivo de schema não encontrado: ") + arquivo;
        return nullptr;
    }
    QStringList erros;
    g_carregadorPadrao = xmlGetExternalEntityLoader();
    xmlSetExternalEntityLoader(carregadorSemRede);
    xmlSchemaParserCtxtPtr ctx = xmlSchemaNewParserCtxt(QFile::encodeName(chave).constData());
    xmlSchemaSetParserStructuredErrors(ctx, juntarErro, &erros);
    xmlSchemaPtr schema = xmlSchemaParse(ctx);
    xmlSchemaFreeParserCtxt(ctx);
    // Restored before the result is examined, so a failed parse also leaves the previous loader in
    // place.
    xmlSetExternalEntityLoader(g_carregadorPadrao);
    if (!schema)
    {
        erro =
            QStringLiteral("Erro ao ler o schema ") + arquivo + QStringLiteral(": ") + erros.join(QLatin1String("; "));
        return nullptr;
    }
    cache.insert(chave, schema);
    return schema;
}
} // namespace

QString TDFeSSL::Assinar(const QString &ConteudoXML, const QString &docElement, const QString &infElement,
                         const QString &SignatureNode, const QString &SelectionNamespaces, const QString &IdSignature,
                         const QString &IdAttr, const QString &IdSignatureValue)
{
    Q_UNUSED(SignatureNode)
    Q_UNUSED(SelectionNamespaces)
    Q_UNUSED(IdSignatureValue)
    exigirCertificado();
    iniciarXmlSec();
    // The hook works on a copy and runs before parsing, so whatever it changes is part of what
    // gets signed.
    QString xml = ConteudoXML;
    if (AntesDeAssinar)
        AntesDeAssinar(xml);

    QString erro;
    Doc d;
    d.doc = lerXml(xml.toUtf8(), erro);
    if (!d.doc)
        throw EDFeSSLException(QStringLiteral("Erro ao assinar: ") + erro);
    return assinarEm(d.doc, xml, docElement, infElement, IdSignature, IdAttr);
}

// Signs a tree the caller already holds: the tree is modified and stays the caller's to free.
// original only supplies the XML declaration of the returned text, and AntesDeAssinar is not
// called on this path.
QString TDFeSSL::AssinarDocumento(_xmlDoc *doc, const QString &original, const QString &docElement,
                                  const QString &infElement)
{
    exigirCertificado();
    iniciarXmlSec();
    if (!doc)
        throw EDFeSSLException(QStringLiteral("Erro ao assinar: documento vazio."));
    return assinarEm(doc, original, docElement, infElement, QString(), QString());
}

QString TDFeSSL::assinarEm(_xmlDoc *doc, const QString &xml, const QString &docElement, const QString &infElement,
                           const QString &IdSignature, const QString &IdAttr)
{
    xmlNodePtr inf = acharElemento(xmlDocGetRootElement(doc), infElement.toUtf8());
    if (!inf)
        throw EDFeSSLException(QStringLiteral("Erro ao assinar: elemento ") + infElement +
                               QStringLiteral(" não encontrado."));
    // The signature goes into the nearest ancestor called docElement, or into the direct parent
    // when no name is given. For infNFe inside NFe it becomes the last child of NFe, beside the
    // signed element.
    xmlNodePtr pai = inf->parent;
    if (!docElement.isEmpty())
    {
        const QByteArray nomeDoc = docElement.toUtf8();
        while (pai && pai->type == XML_ELEMENT_NODE && !mesmoNome(pai, nomeDoc))
            pai = pai->parent;
        if (!pai || pai->type != XML_ELEMENT_NODE)
            throw EDFeSSLException(QStringLiteral("Erro ao assinar: elemento ") + docElement +
                                   QStringLiteral(" não encontrado."));
    }
    // Reached with an empty docElement when the element is the root: its parent is then the
    // document node, which cannot hold the signature.
    if (!pai || pai->type != XML_ELEMENT_NODE)
        throw EDFeSSLException(QStringLiteral("Erro ao assinar: elemento ") + infElement +
                               QStringLiteral(" sem elemento pai."));
    // Registration must precede signing, since xmlsec looks up "#Id" among the document's
    // registered IDs.
    const QString id = registrarId(doc, inf, (IdAttr.isEmpty() ? QStringLiteral("Id") : IdAttr).toUtf8());
    if (id.isEmpty())
        throw EDFeSSLException(QStringLiteral("Erro ao assinar: elemento ") + infElement +
                               QStringLiteral(" sem atributo Id."));

    // A document signed before gets a new signature, not a second one.
    while (xmlNodePtr velha = assinaturaEm(pai))
    {
        xmlUnlinkNode(velha);
        xmlFreeNode(velha);
    }

    const QByteArray idAssinatura = IdSignature.toUtf8();
    // Only a skeleton at this stage: xmlSecDSigCtxSign later fills in the digest, the signature
    // value and the certificate.
    xmlNodePtr assinatura = xmlSecTmplSignatureCreate(
        doc, xmlSecTransformInclC14NId, xmlSecTransformRsaSha1Id,
        idAssinatura.isEmpty() ? nullptr : reinterpret_cast<const xmlChar *>(idAssinatura.constData()));
    const QByteArray uri = ("#" + id).toUtf8();
    xmlNodePtr ref = xmlSecTmplSignatureAddReference(assinatura, xmlSecTransformSha1Id, nullptr,
                                                     reinterpret_cast<const xmlChar *>(uri.constData()), nullptr);
    xmlNodePtr keyInfo = xmlSecTmplSignatureEnsureKeyInfo(assinatura, nullptr);
    xmlNodePtr x509 = keyInfo ? xmlSecTmplKeyInfoAddX509Data(keyInfo) : nullptr;
    // One test covers the whole construction, as the template functions return null on failure and
    // when given a null node.
    if (!assinatura || !ref || !xmlSecTmplReferenceAddTransform(ref, xmlSecTransformEnvelopedId) ||
        !xmlSecTmplReferenceAddTransform(ref, xmlSecTransformInclC14NId) || !x509 ||
        !xmlSecTmplX509DataAddCertificate(x509))
    {
        // The template is not yet linked to the tree, so it must be freed here; after xmlAddChild
        // the document owns it.
        xmlFreeNode(assinatura);
        throw EDFeSSLException(QStringLiteral("Erro ao assinar: modelo de assinatura inválido."));
    }
    xmlAddChild(pai, assinatura);
    tirarEspacos(assinatura);

    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
    // The context takes ownership of the key and frees it in xmlSecDSigCtxDestroy, so there is no
    // separate release.
    ctx->signKey = chaveDoCertificado(m_cert->chave, m_cert->cert);
    restringir(ctx);
    const bool ok = ctx->signKey && xmlSecDSigCtxSign(ctx, assinatura) >= 0;
    xmlSecDSigCtxDestroy(ctx);
    if (!ok)
        throw EDFeSSLException(QStringLiteral("Erro ao assinar o documento: ") + dfessl::textoErroOpenSSL());
    compactarBase64(assinatura);
    return gravarXml(doc, xml);
}

bool TDFeSSL::VerificarAssinatura(const QString &ConteudoXML, QString &MsgErro, const QString &infElement,
                                  const QString &SignatureNode, const QString &SelectionNamespaces,
                                  const QString &IdSignature, const QString &IdAttr)
{
    Q_UNUSED(SignatureNode)
    Q_UNUSED(SelectionNamespaces)
    Q_UNUSED(IdSignature)
    MsgErro.clear();
    iniciarXmlSec();
    Doc d;
    d.doc = lerXml(ConteudoXML.toUtf8(), MsgErro);
    if (!d.doc)
        return false;
    xmlNodePtr raiz = xmlDocGetRootElement(d.doc);
    xmlNodePtr inf = infElement.isEmpty() ? nullptr : acharElemento(raiz, infElement.toUtf8());
    if (!infElement.isEmpty() && !inf)
    {
        MsgErro = QStringLiteral("Elemento ") + infElement + QStringLiteral(" não encontrado.");
        return false;
    }
    // With a named element the signature must be a direct child of that element's parent; without
    // one, the first signature found in the document is used.
    xmlNodePtr assinatura = inf ? assinaturaEm(inf->parent) : xmlSecFindNode(raiz, xmlSecNodeSignature, xmlSecDSigNs);
    if (!assinatura)
    {
        MsgErro = QStringLiteral("Assinatura não encontrada.");
        return false;
    }
    // The one reference must point at the element checked: a signature of something else proves nothing.
    xmlNodePtr signedInfo = xmlSecFindChild(assinatura, xmlSecNodeSignedInfo, xmlSecDSigNs);
    // uri ends up holding the last reference, which is unambiguous because the check below demands
    // exactly one. For Id "NFe35" the URI must be "#NFe35".
    int referencias = 0;
    QString uri;
    for (xmlNodePtr no = signedInfo ? signedInfo->children : nullptr; no; no = no->next)
        if (no->type == XML_ELEMENT_NODE && xmlStrEqual(no->name, xmlSecNodeReference))
        {
            ++referencias;
            xmlChar *u = xmlGetProp(no, xmlSecAttrURI);
            uri = QString::fromUtf8(reinterpret_cast<const char *>(u));
            xmlFree(u);
        }
    if (inf)
    {
        const QString id = registrarId(d.doc, inf, (IdAttr.isEmpty() ? QStringLiteral("Id") : IdAttr).toUtf8());
        if (referencias != 1 || id.isEmpty() || uri != QLatin1Char('#') + id)
        {
            MsgErro = QStringLiteral("A assinatura não se refere ao elemento ") + infElement + QLatin1Char('.');
            return false;
        }
    }
    else
        registrarTodosIds(d.doc, raiz);

    xmlNodePtr certNo = xmlSecFindNode(assinatura, xmlSecNodeX509Certificate, xmlSecDSigNs);
    xmlChar *certTexto = certNo ? xmlNodeGetContent(certNo) : nullptr;
    QByteArray certBase64(reinterpret_cast<const char *>(certTexto));
    xmlFree(certTexto);
    certBase64 = certBase64.simplified().replace(' ', "");
    // Decoding skips characters outside the Base64 alphabet rather than failing, so damaged
    // content shows up as a certificate that d2i_X509 cannot read.
    const QByteArray der = QByteArray::fromBase64(certBase64);
    const unsigned char *p = reinterpret_cast<const unsigned char *>(der.constData());
    X509 *cert = der.isEmpty() ? nullptr : d2i_X509(nullptr, &p, long(der.size()));
    if (!cert)
    {
        MsgErro = QStringLiteral("Certificado da assinatura (X509Certificate) ausente ou inválido.");
        return false;
    }
    EVP_PKEY *publica = X509_get_pubkey(cert);
    xmlSecKeyPtr chave = publica ? chaveDoCertificado(publica, nullptr) : nullptr;
    // X509_get_pubkey returned a reference of our own and the key took another, so both this one
    // and the certificate can go before verification.
    EVP_PKEY_free(publica);
    X509_free(cert);

    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
    ctx->signKey = chave;
    restringir(ctx);
    const bool executou = chave && xmlSecDSigCtxVerify(ctx, assinatura) >= 0;
    // A non-negative return only says that the verification ran; whether the signature matches is
    // in the status.
    bool ok = executou && ctx->status == xmlSecDSigStatusSucceeded;
    if (!ok)
    {
        // Tells apart the two ways a completed check fails: a reference whose digest differs means
        // the content changed, while matching digests leave SignatureValue as the cause.
        bool digestOk = executou;
        for (xmlSecSize i = 0; executou && i < xmlSecPtrListGetSize(&ctx->signedInfoReferences); ++i)
        {
            auto *r = static_cast<xmlSecDSigReferenceCtxPtr>(xmlSecPtrListGetItem(&ctx->signedInfoReferences, i));
            if (r && r->status != xmlSecDSigStatusSucceeded)
                digestOk = false;
        }
        MsgErro = !executou   ? QStringLiteral("Assinatura inválida ou incompleta.")
                  : !digestOk ? QStringLiteral("Valor do DigestValue não confere com o conteúdo assinado.")
                              : QStringLiteral("Valor da assinatura (SignatureValue) inválido.");
    }
    xmlSecDSigCtxDestroy(ctx);
    // Empties this thread's OpenSSL error queue, so that a later error report does not pick up
    // leftovers from this check.
    ERR_clear_error();
    return ok;
}

bool TDFeSSL::Validar(const QString &ConteudoXML, const QString &ArqSchema, QString &MsgErro)
{
    MsgErro.clear();
    xmlInitParser();
    // Obtained before parsing so that a missing or broken schema is reported first;
    // ValidarDocumento then finds it in the cache.
    xmlSchemaPtr schema = schemaCompilado(ArqSchema, MsgErro);
    if (!schema)
        return false;
    Doc d;
    d.doc = lerXml(ConteudoXML.toUtf8(), MsgErro);
    if (!d.doc)
        return false;
    return ValidarDocumento(d.doc, ArqSchema, MsgErro);
}

bool TDFeSSL::ValidarDocumento(_xmlDoc *doc, const QString &ArqSchema, QString &MsgErro)
{
    MsgErro.clear();
    xmlInitParser();
    xmlSchemaPtr schema = schemaCompilado(ArqSchema, MsgErro);
    if (!schema)
        return false;
    ErrosSchema erros;
    xmlSchemaValidCtxtPtr ctx = xmlSchemaNewValidCtxt(schema);
    xmlSchemaSetValidStructuredErrors(ctx, juntarErroSchema, &erros);
    // Zero means valid, a positive value is a validation error and a negative one an internal
    // failure. The last may leave no collected text, hence the fallback message.
    const int r = xmlSchemaValidateDoc(ctx, doc);
    xmlSchemaFreeValidCtxt(ctx);
    if (r == 0)
        return true;
    MsgErro = erros.textos.isEmpty() ? QStringLiteral("XML inválido pelo schema.")
                                     : erros.textos.join(QStringLiteral("\r\n"));
    return false;
}
