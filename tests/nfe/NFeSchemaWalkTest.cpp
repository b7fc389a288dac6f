// Walks the official NF-e schemas (layout 4.00 of PL_009_V4 and of PL_010_V1.30) and reads, for every element they
// define, a note holding that element: each one must be read into the document, none may be skipped unseen.

#include "nfe/model/pcnNFe.h"
#include "nfe/xml/NFeXmlReader.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
std::string attr(xmlNodePtr n, const char *name)
{
    xmlChar *v = xmlGetProp(n, BAD_CAST name);
    std::string s = v ? reinterpret_cast<const char *>(v) : "";
    xmlFree(v);
    return s;
}

bool is(xmlNodePtr n, const char *localName)
{
    return n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST localName);
}

struct Schema
{
    std::vector<xmlDocPtr> docs;
    std::map<std::string, xmlNodePtr> complexTypes, simpleTypes;

    explicit Schema(const QString &folder)
    {
        for (const char *file : {"leiauteNFe_v4.00.xsd", "tiposBasico_v4.00.xsd", "DFeTiposBasicos_v1.00.xsd"})
        {
            const QByteArray path = (folder + u'/' + QLatin1String(file)).toUtf8();
            if (!QFile::exists(QString::fromUtf8(path)))
                continue;
            xmlDocPtr doc = xmlReadFile(path.constData(), nullptr, XML_PARSE_NONET);
            if (!doc)
                continue;
            docs.push_back(doc);
            for (xmlNodePtr n = xmlDocGetRootElement(doc)->children; n; n = n->next)
                if (is(n, "complexType"))
                    complexTypes[attr(n, "name")] = n;
                else if (is(n, "simpleType"))
                    simpleTypes[attr(n, "name")] = n;
        }
    }
    ~Schema()
    {
        for (xmlDocPtr d : docs)
            xmlFreeDoc(d);
    }
};

// One element of the layout: its path from nfeProc, whether it holds text, a value its type accepts, and the
// text elements its group cannot go without.
struct Element
{
    bool leaf = true;
    std::string sample;
    std::vector<std::pair<std::string, std::string>> required;
};

class Walk
{
public:
    Walk(const Schema &s, std::map<std::string, Element> &out) : m_s(s), m_out(out) {}

    void complex(xmlNodePtr type, const std::string &path, bool inChoice = false)
    {
        for (xmlNodePtr c = type->children; c; c = c->next)
        {
            if (is(c, "sequence"))
                complex(c, path, inChoice);
            else if (is(c, "choice"))
                complex(c, path, true);
            else if (is(c, "element"))
                element(c, path, inChoice);
        }
    }

private:
    void element(xmlNodePtr e, const std::string &parent, bool inChoice)
    {
        const std::string name = attr(e, "name");
        if (name.empty())
            return; // a reference: the XML signature, which is not the layout's own
        const std::string path = parent + "/" + name;
        Element &el = m_out[path];
        const std::string type = attr(e, "type");
        xmlNodePtr inlineComplex = nullptr, inlineSimple = nullptr;
        for (xmlNodePtr c = e->children; c; c = c->next)
            if (is(c, "complexType"))
                inlineComplex = c;
            else if (is(c, "simpleType"))
                inlineSimple = c;
        const auto ct = m_s.complexTypes.find(type);
        if (inlineComplex || ct != m_s.complexTypes.end())
        {
            el.leaf = false;
            complex(inlineComplex ? inlineComplex : ct->second, path);
            return;
        }
        if (el.sample.empty())
            el.sample = sample(name, inlineSimple, type);
        if (!inChoice && attr(e, "minOccurs") != "0")
            m_out[parent].required.emplace_back(name, el.sample);
    }

    // A value of the type: its first enumerated value, a date or time where the type is one, else "1", which is
    // a valid number, code and text alike.
    std::string sample(const std::string &name, xmlNodePtr simple, std::string type)
    {
        for (int depth = 0; depth < 10; ++depth)
        {
            if (type == "TDateTimeUTC")
                return "2025-01-02T10:00:00-03:00";
            if (type == "TData")
                return "2025-01-02";
            if (type == "TTime")
                return "10:00:00";
            if (name == "competApur")
                return "2025-01";
            if (name == "cCredPres")
                return "01";
            if (!simple)
            {
                const auto st = m_s.simpleTypes.find(type);
                if (st == m_s.simpleTypes.end())
                    break;
                simple = st->second;
            }
            xmlNodePtr restriction = nullptr;
            for (xmlNodePtr c = simple->children; c; c = c->next)
                if (is(c, "restriction"))
                    restriction = c;
            if (!restriction)
                break;
            for (xmlNodePtr c = restriction->children; c; c = c->next)
            {
                if (is(c, "enumeration"))
                    return attr(c, "value");
                const std::string pattern = is(c, "pattern") ? attr(c, "value") : std::string();
                if (pattern.find("-02-29") != std::string::npos)
                    return pattern.find("T(") != std::string::npos ? "2025-01-02T10:00:00-03:00" : "2025-01-02";
                // A code of fixed width: all zeros.
                for (const char *digits : {"[0-9]{", "\\d{"})
                    if (pattern.rfind(digits, 0) == 0 && pattern.back() == '}' &&
                        pattern.find_first_not_of("0123456789", strlen(digits)) == pattern.size() - 1)
                        return std::string(std::stoul(pattern.substr(strlen(digits))), '0');
            }
            type = attr(restriction, "base");
            simple = nullptr;
        }
        return "1";
    }

    const Schema &m_s;
    std::map<std::string, Element> &m_out;
};

// A small tree that becomes the note's text.
struct Node
{
    std::string name, text;
    std::vector<Node> kids;

    Node &child(const std::string &n)
    {
        for (Node &k : kids)
            if (k.name == n)
                return k;
        kids.push_back({n, {}, {}});
        return kids.back();
    }
    std::string xml(bool root = false) const
    {
        std::string s = "<" + name;
        if (root)
            s += " xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"";
        if (name == "infNFe")
            s += " versao=\"4.00\" Id=\"NFe1\"";
        if (name == "forDia")
            s += " dia=\"1\"";
        s += ">" + text;
        for (const Node &k : kids)
            s += k.xml();
        return s + "</" + name + ">";
    }
};

// The path within a note, with each group on the way holding what it requires.
void insert(Node &root, const std::map<std::string, Element> &layout, const std::string &path)
{
    Node *at = &root;
    std::string sofar = "nfeProc";
    size_t from = sofar.size() + 1;
    while (from <= path.size())
    {
        const size_t to = std::min(path.find('/', from), path.size());
        const std::string name = path.substr(from, to - from);
        sofar += "/" + name;
        const bool fresh = std::none_of(at->kids.begin(), at->kids.end(), [&](const Node &k) { return k.name == name; });
        at = &at->child(name);
        const auto el = layout.find(sofar);
        if (fresh && el != layout.end())
        {
            if (el->second.leaf)
                at->text = el->second.sample;
            for (const auto &[req, value] : el->second.required)
                at->child(req).text = value;
        }
        from = to + 1;
    }
}

// The elements of the layout that a read leaves unread, and the reads that fail, one line each.
QStringList unreadElements(const QString &folder)
{
    Schema schema(folder);
    std::map<std::string, Element> layout;
    const auto proc = schema.complexTypes.find("TNfeProc");
    if (proc == schema.complexTypes.end())
        return {QStringLiteral("schema not found in ") + folder};
    Walk(schema, layout).complex(proc->second, "nfeProc");

    QStringList result;
    for (const auto &[path, el] : layout)
    {
        Node root{"nfeProc", {}, {}};
        insert(root, layout, "nfeProc/NFe/infNFe/ide");
        insert(root, layout, path);
        TNFe nfe;
        TNFeXmlReader reader(&nfe);
        reader.Arquivo = QString::fromStdString(root.xml(true));
        try
        {
            reader.LerXml();
        }
        catch (const EDOVaException &e)
        {
            result << QString::fromStdString(path) + QStringLiteral(" fails: ") + e.Message();
            continue;
        }
        for (const QString &alerta : std::as_const(reader.ListaDeAlertas))
        {
            const QString p = QString::fromStdString(path);
            const qsizetype at = alerta.indexOf(QStringLiteral("elemento nfeProc/"));
            if (at < 0 || !alerta.contains(QStringLiteral("desconhecido")))
                continue;
            const QString unread = alerta.mid(at + 9, alerta.indexOf(u':', at) - at - 9);
            if (p == unread || p.startsWith(unread + u'/'))
                result << unread;
        }
    }
    result.removeDuplicates();
    return result;
}

TEST(NFeSchemaWalk, EveryElementOfBothLayoutsIsRead)
{
    const QString base = qEnvironmentVariable("VELQUOR_FIXTURES") + QStringLiteral("/nfe/schemas/");
    for (const char *version : {"PL_009_V4", "PL_010_V1.30"})
        EXPECT_EQ(unreadElements(base + QLatin1String(version)).join(u'\n').toStdString(), "") << version;
}
} // namespace
