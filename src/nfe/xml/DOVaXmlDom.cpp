/*
 * Reads and builds XML on a libxml2 tree, through node handles that hold a bare pointer and a
 * document that owns the tree. Parsing empties the document, checks the input, then runs the
 * parser with its own element and DOCTYPE callbacks, so that a refused input ends in an exception
 * and an empty document. Lookups by name mark each element they return, and the unread elements
 * can be listed afterwards. For literal names the lookups share a per-thread cache tied to one
 * parsed document's dictionary, which is emptied whenever a document is cleared or destroyed. When
 * building, created elements stay on a list until they are freed, because an element that was
 * never attached is not released with the tree. Handles must not outlive the document or its next
 * clear or parse.
 */
#include "nfe/xml/DOVaXmlDom.h"

#include "platform/sys/XmlAttributeCap.h"

#include <algorithm>
#include <cstring>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

namespace
{
// The pointer is valid only while the byte array lives; a temporary passed here lasts until the
// end of the full expression, long enough for libxml2 calls that copy the string.
const xmlChar *xc(const QByteArray &b)
{
    return reinterpret_cast<const xmlChar *>(b.constData());
}

QString fromXml(const xmlChar *s)
{
    return s ? QString::fromUtf8(reinterpret_cast<const char *>(s)) : QString();
}

// Accepts null. The document node above the root fails the type test too, which is what ends
// upward walks.
bool isElement(const xmlNode *n)
{
    return n && n->type == XML_ELEMENT_NODE;
}

// libxml2 keeps the prefix apart from the name.
QString qualifiedName(const xmlNode *n)
{
    const QString local = fromXml(n->name);
    if (n->ns && n->ns->prefix)
        return fromXml(n->ns->prefix) + u':' + local;
    return local;
}

// The name as written ("prefix:local" or "local"), compared without building a string.
bool hasName(const xmlNode *n, const char *name)
{
    if (!n->ns || !n->ns->prefix)
        return xmlStrEqual(n->name, BAD_CAST name);
    return xmlStrQEqual(n->ns->prefix, n->name, BAD_CAST name);
}

// A found element is marked through the node's application pointer, which nothing else here uses.
void *const readMark = reinterpret_cast<void *>(1);

// Returns its argument so that the lookups can mark and wrap an element in one expression.
xmlNode *found(xmlNode *n)
{
    n->_private = readMark;
    return n;
}

// A parsed document keeps its element names once, in its dictionary. The readers ask for the same literal names
// again and again, so each literal is looked up there once per document: a name the document does not hold
// matches nothing, and one it holds is compared by address.
struct NameCache
{
    // Open addressing on the literal's address; the readers use a few hundred names.
    static constexpr size_t Size = 2048;
    struct Slot
    {
        // A null literal means a free slot. A filled slot with a null name records that the
        // dictionary lacks the name, so a repeated miss costs no new lookup; plain is false for a
        // literal with a colon.
        const char *literal = nullptr;
        const xmlChar *name = nullptr;
        bool plain = true;
    };
    const xmlDict *dict = nullptr;
    size_t used = 0;
    Slot table[Size];

    void clear()
    {
        dict = nullptr;
        used = 0;
        std::fill(std::begin(table), std::end(table), Slot{});
    }
};

// One cache per thread, so lookups need no lock.
thread_local NameCache nameCache;
// Only the address matters: stored in a document's application pointer, it tells a parsed tree
// from one being built.
int parsedTag;
void *const parsedMark = &parsedTag;

// A dictionary's address can come back with the next document: the cache is emptied whenever one comes or goes.
void forgetNames()
{
    // Refilling 2048 slots for each document would be wasted work when nothing was looked up, so
    // an untouched cache is left alone.
    if (nameCache.used || nameCache.dict)
        nameCache.clear();
}

// Returns the dictionary's own pointer for the literal. With known true, a null result proves that
// no element has that name; with known false the result says nothing and the caller must compare
// strings.
const xmlChar *interned(const xmlNode *parent, const char *literal, bool &known)
{
    NameCache &cache = nameCache;
    // Only a parsed document's dictionary is complete; a document being built adds names as it grows.
    xmlDict *dict = parent->doc && parent->doc->_private == parsedMark ? parent->doc->dict : nullptr;
    known = dict != nullptr;
    if (!dict)
        return nullptr;
    // The cache serves one dictionary at a time, so switching between two parsed documents empties
    // it at each switch.
    if (cache.dict != dict)
    {
        forgetNames();
        cache.dict = dict;
    }
    // The low three address bits say little and are dropped; a collision moves on to the next slot
    // and wraps from 2047 to 0.
    size_t i = (reinterpret_cast<uintptr_t>(literal) >> 3) % NameCache::Size;
    for (;; i = (i + 1) % NameCache::Size)
    {
        NameCache::Slot &slot = cache.table[i];
        if (slot.literal == literal)
        {
            known = slot.plain;
            return slot.name;
        }
        if (!slot.literal)
            break;
    }
    // A prefixed name is matched the long way, so it is never taken as known.
    const bool plain = !std::strchr(literal, ':');
    const xmlChar *name = plain ? xmlDictExists(dict, BAD_CAST literal, -1) : nullptr;
    known = plain;
    // At most 1024 slots are filled, so the probe loop above is sure to meet a free one and end.
    // Past that number, new literals still work but are looked up in the dictionary each time.
    if (cache.used < NameCache::Size / 2)
    {
        cache.table[i] = {literal, name, plain};
        ++cache.used;
    }
    return name;
}

// Matches a name, by address where the document's dictionary allows it; prefixed names, and names that are not
// literals of the program (their address is not stable), go the long way.
template <bool Local> struct Matcher
{
    // The string is not copied, so the caller's name must outlive the matcher.
    const char *name;
    const xmlChar *atom = nullptr;
    bool fast = false;
    bool none = false;

    Matcher(const xmlNode *parent, const char *n, bool literal) : name(n)
    {
        if (!literal)
            return;
        bool known = false;
        atom = interned(parent, n, known);
        fast = known;
        // A plain name absent from the dictionary cannot match any child, which lets the callers
        // skip the walk.
        none = known && !atom;
    }
    bool operator()(const xmlNode *c) const
    {
        if (!isElement(c))
            return false;
        // With Local set the prefix is ignored. Otherwise only an element without a prefix may be
        // compared by its bare name; a prefixed one needs the full "prefix:local" comparison.
        if (Local)
            return fast ? c->name == atom : xmlStrEqual(c->name, BAD_CAST name);
        if (!c->ns || !c->ns->prefix)
            return fast ? c->name == atom : xmlStrEqual(c->name, BAD_CAST name);
        return hasName(c, name);
    }
};

// Marks only the first match, so a second element of the same name stays unread and shows up in
// unreadDescendants.
template <bool Local> xmlNode *firstChild(xmlNode *parent, const char *name, bool literal)
{
    if (!parent)
        return nullptr;
    const Matcher<Local> match(parent, name, literal);
    if (match.none)
        return nullptr;
    for (xmlNode *c = parent->children; c; c = c->next)
        if (match(c))
            return found(c);
    return nullptr;
}

// Marks every match, in document order; an empty handle gives an empty list.
template <bool Local> QList<TDOVaXmlNode> allChildren(xmlNode *parent, const char *name, bool literal)
{
    QList<TDOVaXmlNode> result;
    if (!parent)
        return result;
    const Matcher<Local> match(parent, name, literal);
    if (match.none)
        return result;
    for (xmlNode *c = parent->children; c; c = c->next)
        if (match(c))
            result.append(TDOVaXmlNode(found(c)));
    return result;
}

// Lives on parseText's stack and is reached through the parser context's application pointer, the
// context being all that the callbacks receive.
struct ParseState
{
    bool doctype = false;
    qsizetype elements = 0;
    const TDOVaXmlDocument::ElementLimit *limit = nullptr;
    qsizetype limited = 0;
    bool overLimit = false;
    startElementNsSAX2Func startElement = nullptr;
};



// A note of the layout's 990 items has some 100 000 elements; far more only costs memory.
constexpr qsizetype maxElements = 1000000;

// Stands in front of libxml2's own start handler, which builds the node, so an element over a
// limit is counted but never created. With a maximum of 990, the 990th element of the limited name
// passes and the 991st stops the parse. The name is compared without its prefix.
void countElement(void *ctx, const xmlChar *localname, const xmlChar *prefix, const xmlChar *URI, int nb_namespaces,
                  const xmlChar **namespaces, int nb_attributes, int nb_defaulted, const xmlChar **attributes)
{
    auto *ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    auto *state = static_cast<ParseState *>(ctxt->_private);
    if (++state->elements > maxElements)
    {
        xmlStopParser(ctxt);
        return;
    }
    if (state->limit && xmlStrEqual(localname, BAD_CAST state->limit->localName) &&
        ++state->limited > state->limit->maximum)
    {
        state->overLimit = true;
        xmlStopParser(ctxt);
        return;
    }
    state->startElement(ctx, localname, prefix, URI, nb_namespaces, namespaces, nb_attributes, nb_defaulted,
                        attributes);
}

// A document type declaration is where entity tricks live; an NF-e never carries one.
void refuseDoctype(void *ctx, const xmlChar *, const xmlChar *, const xmlChar *)
{
    // The flag lets parseText name the real cause, since a stopped parse would otherwise look like
    // malformed XML.
    auto *ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    static_cast<ParseState *>(ctxt->_private)->doctype = true;
    xmlStopParser(ctxt);
}

void quiet(void *, const char *, ...) {}

// UTF-8 of a text, without a heap copy when it is short ASCII (element names and most values).
class Utf8
{
public:
    // Up to 255 ASCII characters fit in the buffer with their terminator. The first character from
    // 0x80 up ends the loop early, i stays below n, and the whole text is converted again on the
    // heap.
    explicit Utf8(const QString &s)
    {
        const qsizetype n = s.size();
        if (n < qsizetype(sizeof(m_buf)))
        {
            const char16_t *u = reinterpret_cast<const char16_t *>(s.constData());
            qsizetype i = 0;
            for (; i < n && u[i] < 0x80; ++i)
                m_buf[i] = char(u[i]);
            if (i == n)
            {
                m_buf[n] = 0;
                m_data = m_buf;
                m_size = n;
                return;
            }
        }
        m_heap = s.toUtf8();
        m_data = m_heap.constData();
        m_size = m_heap.size();
    }
    const xmlChar *xml() const { return reinterpret_cast<const xmlChar *>(m_data); }
    int size() const { return int(m_size); }

private:
    char m_buf[256];
    QByteArray m_heap;
    // May point into this object's own buffer, so a copy of the object would still refer to the
    // original.
    const char *m_data = nullptr;
    qsizetype m_size = 0;
};

// A note written without accents is ASCII, which Latin-1 decoding turns into text faster than UTF-8 decoding.
QString asciiOrUtf8(const char *data, qsizetype size)
{
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8)
    {
        // Tests eight bytes at once: a byte outside ASCII has its top bit set, and the mask keeps
        // just those bits. The copy avoids an unaligned read. Of 13 bytes, one word covers eight
        // and the loop below the other five.
        quint64 word;
        std::memcpy(&word, data + i, 8);
        if (word & 0x8080808080808080ull)
            return QString::fromUtf8(data, size);
    }
    for (; i < size; ++i)
        if (uchar(data[i]) >= 0x80)
            return QString::fromUtf8(data, size);
    return QString::fromLatin1(data, size);
}

QString located(const QString &sourceName, const QString &msg)
{
    return sourceName.isEmpty() ? msg : QStringLiteral("Arquivo %1: %2").arg(sourceName, msg);
}
} // namespace

QString TDOVaXmlNode::name() const
{
    return m_node ? qualifiedName(m_node) : QString();
}

QString TDOVaXmlNode::localName() const
{
    return m_node ? fromXml(m_node->name) : QString();
}

// The root's parent is the document node, not an element, so the root answers an empty handle.
TDOVaXmlNode TDOVaXmlNode::parent() const
{
    return m_node && isElement(m_node->parent) ? TDOVaXmlNode(m_node->parent) : TDOVaXmlNode();
}

// Lists the child elements without marking them as read, unlike the lookups by name.
QList<TDOVaXmlNode> TDOVaXmlNode::childNodes() const
{
    QList<TDOVaXmlNode> result;
    if (m_node)
        for (xmlNode *c = m_node->children; c; c = c->next)
            if (isElement(c))
                result.append(TDOVaXmlNode(c));
    return result;
}

TDOVaXmlNode TDOVaXmlNode::child(const QString &name) const
{
    // The converted name is a temporary whose address may be reused for another name, so it must
    // not enter the cache: hence false for literal.
    return TDOVaXmlNode(firstChild<false>(m_node, name.toUtf8().constData(), false));
}

TDOVaXmlNode TDOVaXmlNode::childByLocalName(const QString &localName) const
{
    return TDOVaXmlNode(firstChild<true>(m_node, localName.toUtf8().constData(), false));
}

QList<TDOVaXmlNode> TDOVaXmlNode::children(const QString &name) const
{
    return allChildren<false>(m_node, name.toUtf8().constData(), false);
}

QList<TDOVaXmlNode> TDOVaXmlNode::childrenByLocalName(const QString &localName) const
{
    return allChildren<true>(m_node, localName.toUtf8().constData(), false);
}

// Pass only string literals to the char overloads. The cache is keyed by address, so a buffer
// refilled with another name would get the answer for the old one.
TDOVaXmlNode TDOVaXmlNode::child(const char *name) const
{
    return TDOVaXmlNode(firstChild<false>(m_node, name, true));
}

TDOVaXmlNode TDOVaXmlNode::childByLocalName(const char *localName) const
{
    return TDOVaXmlNode(firstChild<true>(m_node, localName, true));
}

QList<TDOVaXmlNode> TDOVaXmlNode::children(const char *name) const
{
    return allChildren<false>(m_node, name, true);
}

QList<TDOVaXmlNode> TDOVaXmlNode::childrenByLocalName(const char *localName) const
{
    return allChildren<true>(m_node, localName, true);
}

// Joins local names from the root down, as in "NFe/infNFe/ide"; prefixes are left out.
QString TDOVaXmlNode::path() const
{
    QStringList names;
    for (const xmlNode *n = m_node; isElement(n); n = n->parent)
        names.prepend(fromXml(n->name));
    return names.join(u'/');
}

void TDOVaXmlNode::markRead(bool withDescendants) const
{
    if (!m_node)
        return;
    m_node->_private = readMark;
    if (withDescendants)
        for (xmlNode *c = m_node->children; c; c = c->next)
            if (isElement(c))
                TDOVaXmlNode(c).markRead(true);
}

bool TDOVaXmlNode::isRead() const
{
    return m_node && m_node->_private == readMark;
}

namespace
{
void collectUnread(xmlNode *node, QList<TDOVaXmlNode> &result)
{
    for (xmlNode *c = node->children; c; c = c->next)
        if (isElement(c))
        {
            // An unread element is reported alone, without its descendants. If B under a read A is
            // unread and holds C, the list has B and not C.
            if (c->_private != readMark)
                result.append(TDOVaXmlNode(c));
            else
                collectUnread(c, result);
        }
}
} // namespace

QList<TDOVaXmlNode> TDOVaXmlNode::unreadDescendants() const
{
    QList<TDOVaXmlNode> result;
    if (m_node)
        collectUnread(m_node, result);
    return result;
}

// An absent attribute gives no value, while one present but empty gives an empty string.
std::optional<QString> TDOVaXmlNode::attribute(const QString &name) const
{
    if (!m_node)
        return std::nullopt;
    const QByteArray n = name.toUtf8();
    xmlAttr *attr = xmlHasProp(m_node, xc(n));
    if (!attr)
        return std::nullopt;
    xmlChar *value = xmlNodeGetContent(reinterpret_cast<xmlNode *>(attr));
    const QString result = fromXml(value);
    xmlFree(value);
    return result;
}

// Gives the text without copying it: data points into the tree and holds only while the node is
// unchanged. No node or no children counts as empty text and answers true. False means that the
// content is not a single text node, such as CDATA or mixed content, and textContent has to be
// used.
bool TDOVaXmlNode::plainText(const char *&data, qsizetype &size) const
{
    data = "";
    size = 0;
    if (!m_node)
        return true;
    const xmlNode *c = m_node->children;
    if (!c)
        return true;
    if (c->next || c->type != XML_TEXT_NODE)
        return false;
    data = reinterpret_cast<const char *>(c->content);
    size = qsizetype(std::strlen(data));
    return true;
}

QString TDOVaXmlNode::textContent() const
{
    if (!m_node)
        return QString();
    xmlChar *value = xmlNodeGetContent(m_node);
    const QString result = fromXml(value);
    xmlFree(value);
    return result;
}

// Attaching gives the child a parent, and from then on it is freed with the tree instead of by
// freeUnattached.
void TDOVaXmlNode::appendChild(const TDOVaXmlNode &child)
{
    if (m_node && child.m_node)
        xmlAddChild(m_node, child.m_node);
}

// Adds to the existing content rather than replacing it. Plain text is stored unescaped and
// escaped when serialized.
void TDOVaXmlNode::setContent(const QString &content)
{
    if (!m_node)
        return;
    static const QString cdataStart = QStringLiteral("<![CDATA[");
    const qsizetype start = content.contains(u'<') ? content.indexOf(cdataStart) : -1;
    if (start >= 0)
    {
        // Only what lies between the markers is kept, and the CDATA section is rebuilt around it.
        // The opening marker has 9 characters: with it at 0 and "abc" inside, from is 9, end is 12
        // and three characters are taken. Without a closing marker the rest of the text is taken.
        const qsizetype from = start + cdataStart.size();
        const qsizetype end = content.indexOf(QStringLiteral("]]>"), from);
        const QByteArray data = content.mid(from, end < 0 ? -1 : end - from).toUtf8();
        xmlAddChild(m_node, xmlNewCDataBlock(m_node->doc, xc(data), int(data.size())));
        return;
    }
    const Utf8 text(content);
    xmlAddChild(m_node, xmlNewDocTextLen(m_node->doc, text.xml(), text.size()));
}

void TDOVaXmlNode::setAttribute(const QString &name, const QString &value)
{
    if (m_node)
        xmlSetProp(m_node, xc(name.toUtf8()), xc(value.toUtf8()));
}

TDOVaXmlDocument::TDOVaXmlDocument()
{
    clear();
}

TDOVaXmlDocument::~TDOVaXmlDocument()
{
    forgetNames();
    // Has to come before the tree is freed, because it reads the parent of each created node,
    // including those inside the tree.
    freeUnattached();
    xmlFreeDoc(m_doc);
}

// Frees the created elements that have no parent. The root set by setRoot has the document as its
// parent, so it is spared.
void TDOVaXmlDocument::freeUnattached()
{
    // Collect first: freeing a parent frees the children that were appended to it.
    QList<xmlNode *> loose;
    for (xmlNode *n : std::as_const(m_created))
        if (!n->parent)
            loose.append(n);
    for (xmlNode *n : std::as_const(loose))
        xmlFreeNode(n);
    m_created.clear();
}

// Leaves a new, empty document, ready for building or for parseText to replace.
void TDOVaXmlDocument::clear()
{
    forgetNames();
    freeUnattached();
    if (m_doc)
        xmlFreeDoc(m_doc);
    m_doc = xmlNewDoc(reinterpret_cast<const xmlChar *>("1.0"));
}

void TDOVaXmlDocument::parse(const QString &text, const QString &sourceName, qsizetype maxSize,
                             const ElementLimit &limit)
{
    parse(text.toUtf8(), sourceName, maxSize, limit);
}

void TDOVaXmlDocument::parse(const QByteArray &utf8, const QString &sourceName, qsizetype maxSize,
                             const ElementLimit &limit)
{
    // Clearing comes before the checks, so a refused input does not leave the previous document in
    // place.
    clear();
    if (utf8.size() > maxSize)
        throw EDOVaXmlException(located(
            sourceName, QStringLiteral("XML com %1 bytes excede o limite de %2 bytes.").arg(utf8.size()).arg(maxSize)));
    if (const QString recusa = XmlAttributeCap::refusalOf(utf8); !recusa.isEmpty())
        throw EDOVaXmlException(located(sourceName, recusa));
    parseText(utf8, sourceName, limit);
}

// Skips the size, attribute and per-name limits of parse; the DOCTYPE refusal and the overall
// element maximum still apply.
void TDOVaXmlDocument::parseOwn(const QByteArray &utf8)
{
    clear();
    parseText(utf8, QString(), {});
}

void TDOVaXmlDocument::parseText(const QByteArray &utf8, const QString &sourceName, const ElementLimit &limit)
{
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt)
        throw EDOVaXmlException(QStringLiteral("Não foi possível carregar a biblioteca LibXml2."));
    ParseState state;
    // A limit without a name means no limit.
    if (limit.localName)
        state.limit = &limit;
    ctxt->_private = &state;
    ctxt->sax->internalSubset = refuseDoctype;
    // The original handler must be saved before it is replaced, as countElement forwards to it.
    state.startElement = ctxt->sax->startElementNs;
    ctxt->sax->startElementNs = countElement;
    ctxt->sax->error = quiet;
    ctxt->sax->warning = quiet;
    // No network, no DTD loading, no entity substitution; errors are collected, not printed.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt, utf8.constData(), int(utf8.size()), nullptr, "UTF-8", options);

    QString error;
    // The causes recorded by the callbacks are tested first: each of them stops the parser, which
    // also leaves the document not well formed and would be reported as a syntax error.
    if (state.doctype)
        error = QStringLiteral("XML com declaração de tipo de documento (DOCTYPE) não é aceito.");
    else if (state.elements > maxElements)
        error = QStringLiteral("XML com mais de %1 elementos não é aceito.").arg(maxElements);
    else if (state.overLimit)
        error = limit.message;
    else if (!doc || !ctxt->wellFormed)
    {
        const xmlError *e = xmlCtxtGetLastError(ctxt);
        // The message is copied into a QString here because the error belongs to the context freed
        // below.
        const QString msg = e && e->message ? fromXml(reinterpret_cast<const xmlChar *>(e->message)).trimmed()
                                            : QStringLiteral("documento vazio");
        error = QStringLiteral("XML mal formado (linha %1): %2").arg(e ? e->line : 0).arg(msg);
    }
    else if (!xmlDocGetRootElement(doc))
        error = QStringLiteral("XML mal formado: documento vazio");
    xmlFreeParserCtxt(ctxt);
    if (!error.isEmpty())
    {
        // The partial tree may be null, which xmlFreeDoc accepts. The empty document made by clear
        // stays in place.
        xmlFreeDoc(doc);
        throw EDOVaXmlException(located(sourceName, error));
    }
    xmlFreeDoc(m_doc);
    m_doc = doc;
    // Set only after a complete parse; it is what allows lookups by dictionary address.
    m_doc->_private = parsedMark;
}

TDOVaXmlNode TDOVaXmlDocument::root() const
{
    return TDOVaXmlNode(xmlDocGetRootElement(m_doc));
}

void TDOVaXmlDocument::setRoot(const TDOVaXmlNode &node)
{
    if (node)
        xmlDocSetRootElement(m_doc, node.handle());
}

// The element belongs to this document but has no place in it until appendChild or setRoot. An
// empty prefix declares the namespace as the default one, and an empty URI declares none.
TDOVaXmlNode TDOVaXmlDocument::createElement(const QString &name, const QString &namespaceUri, const QString &prefix)
{
    xmlNode *n = xmlNewDocNode(m_doc, nullptr, Utf8(name).xml(), nullptr);
    if (!namespaceUri.isEmpty())
    {
        const QByteArray p = prefix.toUtf8();
        xmlNs *ns = xmlNewNs(n, xc(namespaceUri.toUtf8()), prefix.isEmpty() ? nullptr : xc(p));
        xmlSetNs(n, ns);
    }
    m_created.append(n);
    return TDOVaXmlNode(n);
}

QString TDOVaXmlDocument::toString() const
{
    return toString(root());
}

QString TDOVaXmlDocument::toString(const TDOVaXmlNode &node)
{
    if (!node)
        return QString();
    xmlBufferPtr buf = xmlBufferCreateSize(64 * 1024); // a note of 30 items in one piece
    // No XML declaration is written, and an empty element comes out as an opening and a closing
    // tag.
    xmlSaveCtxtPtr save = xmlSaveToBuffer(buf, "UTF-8", XML_SAVE_NO_DECL | XML_SAVE_NO_EMPTY);
    xmlSaveTree(save, node.handle());
    // Closing flushes the pending output, so the buffer may be read only after it.
    xmlSaveClose(save);
    const QString result = asciiOrUtf8(reinterpret_cast<const char *>(xmlBufferContent(buf)), xmlBufferLength(buf));
    xmlBufferFree(buf);
    return result;
}
