#pragma once

// A small DOM over libxml2 for the fiscal-document readers and writers. Outside XML is untrusted: the parser never
// touches the network, loads no DTD, substitutes no entity and refuses a document type declaration.

#include "nfe/DOVaException.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

struct _xmlNode;
struct _xmlDoc;

// The XML text is not well formed, too large, or carries a document type declaration.
class EDOVaXmlException : public EDOVaException
{
public:
    using EDOVaException::EDOVaException;
};

// A handle to an element of a TDOVaXmlDocument; it does not own the element and is valid while its document lives.
class TDOVaXmlNode
{
public:
    TDOVaXmlNode() = default;
    explicit TDOVaXmlNode(_xmlNode *node) : m_node(node) {}

    bool isNull() const { return m_node == nullptr; }
    explicit operator bool() const { return m_node != nullptr; }
    _xmlNode *handle() const { return m_node; }

    QString name() const;      // as written, with its prefix
    QString localName() const; // without the prefix

    // The element holding this one; null at the root.
    TDOVaXmlNode parent() const;
    // Child elements, in document order.
    QList<TDOVaXmlNode> childNodes() const;
    TDOVaXmlNode child(const QString &name) const; // first child element with this exact name
    TDOVaXmlNode childByLocalName(const QString &localName) const;
    QList<TDOVaXmlNode> children(const QString &name) const;
    QList<TDOVaXmlNode> childrenByLocalName(const QString &localName) const;
    // The same with names in UTF-8, for the readers' fixed element names.
    TDOVaXmlNode child(const char *name) const;
    TDOVaXmlNode childByLocalName(const char *localName) const;
    QList<TDOVaXmlNode> children(const char *name) const;
    QList<TDOVaXmlNode> childrenByLocalName(const char *localName) const;

    // The local names from the document's root down to this element, joined by "/".
    QString path() const;

    // Every lookup above marks the element it finds as read; a reader marks what it knowingly skips, and the
    // elements left unmarked are the ones nobody looked at.
    void markRead(bool withDescendants = false) const;
    bool isRead() const;
    // The unmarked elements under this one, each without its own descendants, in document order.
    QList<TDOVaXmlNode> unreadDescendants() const;

    std::optional<QString> attribute(const QString &name) const;
    // The text of the element and of everything inside it.
    QString textContent() const;
    // The element's own text without a copy, when it is one plain text node or nothing (the common case of a
    // value); false when it holds anything else and textContent() must be asked.
    bool plainText(const char *&data, qsizetype &size) const;

    // Writing.
    void appendChild(const TDOVaXmlNode &child);
    // A content holding "<![CDATA[" becomes a CDATA section of the text between it and "]]>"; any other content
    // is stored as text and escaped on output.
    void setContent(const QString &content);
    void setAttribute(const QString &name, const QString &value);

private:
    _xmlNode *m_node = nullptr;
};

// At most `maximum` elements of this local name; the parse stops at the first one over, before the tree grows.
struct TDOVaXmlElementLimit
{
    const char *localName = nullptr;
    qsizetype maximum = 0;
    QString message; // the error text when the limit is passed
};

class TDOVaXmlDocument
{
public:
    // Outside texts larger than this are refused before parsing.
    static constexpr qsizetype DefaultMaxSize = 32 * 1024 * 1024;

    TDOVaXmlDocument();
    ~TDOVaXmlDocument();
    TDOVaXmlDocument(const TDOVaXmlDocument &) = delete;
    TDOVaXmlDocument &operator=(const TDOVaXmlDocument &) = delete;

    using ElementLimit = TDOVaXmlElementLimit;

    // Replaces the document with the parsed text (UTF-8, whatever the declaration says). sourceName, when given,
    // names the file in error messages. Raises EDOVaXmlException.
    void parse(const QByteArray &utf8, const QString &sourceName = QString(), qsizetype maxSize = DefaultMaxSize,
               const ElementLimit &limit = {});
    void parse(const QString &text, const QString &sourceName = QString(), qsizetype maxSize = DefaultMaxSize,
               const ElementLimit &limit = {});
    // The same for a text the program itself wrote (its generated notes): read without the outside-text checks
    // (the attribute scan and the size limit).
    void parseOwn(const QByteArray &utf8);
    // An empty document.
    void clear();
    // The libxml2 document, for signing and validating it in place.
    _xmlDoc *handle() const { return m_doc; }

    TDOVaXmlNode root() const;
    void setRoot(const TDOVaXmlNode &node);

    // A new element of this document, attached to nothing. A namespace, when given, is declared on the element.
    TDOVaXmlNode createElement(const QString &name, const QString &namespaceUri = QString(),
                               const QString &prefix = QString());

    // The root element without XML declaration and with every empty element as a start and an end tag.
    QString toString() const;
    static QString toString(const TDOVaXmlNode &node);

private:
    void freeUnattached();
    void parseText(const QByteArray &utf8, const QString &sourceName, const ElementLimit &limit);

    _xmlDoc *m_doc = nullptr;
    QList<_xmlNode *> m_created; // elements made here; those never attached are freed with the document
};
