/*
 * Pulls the recipient's document, the card payments and single text fields out of NFC-e XML. Bytes
 * are parsed into a DOM, a depth-first search finds elements by local name, and the complementary
 * text is then cut into payments by plain string markers. A failed open, an oversized file or a
 * parser exception gives nullopt, while an absent element gives an empty value, so callers can
 * tell a failed read from a missing field.
 */
#include "pos/recepcao/XmlNfce.h"

#include "nfe/xml/DOVaXmlDom.h"

#include <QFile>
#include <algorithm>

namespace recepcao
{
namespace
{
// First element of this local name in document order below (and including) the node.
TDOVaXmlNode procura(const TDOVaXmlNode &no, const char *nome)
{
    if (no.isNull())
        return {};
    if (no.localName() == QLatin1String(nome))
        return no;
    // Each child's subtree is searched before its next sibling, which is what makes the result
    // first in document order; a null node ends the search as false.
    for (const TDOVaXmlNode &f : no.childNodes())
        if (const TDOVaXmlNode achado = procura(f, nome))
            return achado;
    return {};
}

// The text up to the first "|" (or the end).
QString ateBarra(const QString &s)
{
    const qsizetype p = s.indexOf(u'|');
    return p < 0 ? s : s.left(p);
}

QString ouBranco(const QString &s)
{
    return s.isEmpty() ? QStringLiteral(" ") : s;
}
} // namespace

QList<Cartao> cartoesDoTexto(const QString &infCpl)
{
    QList<Cartao> out;
    const QString Rede = QStringLiteral("Rede:");
    qsizetype p = infCpl.indexOf(Rede);
    while (p >= 0)
    {
        const qsizetype proxima = infCpl.indexOf(Rede, p + Rede.size());
        // each payment is read inside its own segment, up to the next "Rede:"
        const QString seg = infCpl.mid(p + Rede.size(), proxima < 0 ? -1 : proxima - p - Rede.size());
        // Advanced before the checks below, so that a skipped segment still moves the loop on.
        p = proxima;
        const qsizetype nsu = seg.indexOf(QLatin1String("|NSU"));
        const qsizetype valor = seg.indexOf(QLatin1String("Valor :"));
        if (nsu < 0 || valor < 0)
            continue;
        Cartao c;
        c.rede = seg.left(nsu).trimmed();
        // The 5 skips "|NSU" and one separator: "X|NSU:123|Cod.Autor:456|Valor : 1.234,56" gives
        // rede "X", nsu "123" and autorizacao "456".
        c.nsu = ouBranco(ateBarra(seg.mid(nsu + 5)).trimmed());
        const qsizetype aut = seg.indexOf(QLatin1String("|Cod.Autor:"), nsu);
        c.autorizacao = ouBranco(aut < 0 ? QString() : ateBarra(seg.mid(aut + 11)).trimmed());
        // Dropping everything else removes spaces and thousands dots, so " 1.234,56" becomes
        // "1234,56"; it stays text and is not checked as a number.
        for (const QChar ch : ateBarra(seg.mid(valor + 7)))
            if (ch.isDigit() || ch == u',' || ch == u'-')
                c.valor += ch;
        if (c.rede.isEmpty() || c.valor.isEmpty())
            continue;
        // The network name runs up to "|NSU", so it can still hold earlier bars: "A|B" becomes "A
        // B".
        c.rede.replace(u'|', u' ');
        out << c;
    }
    return out;
}

std::optional<LeituraNfce> leNfce(const QByteArray &xml, QString *erro)
{
    TDOVaXmlDocument doc;
    try
    {
        doc.parse(xml, QString(), TamanhoMaximoXml);
    }
    catch (const EDOVaXmlException &e)
    {
        if (erro)
            *erro = e.Message();
        return std::nullopt;
    }
    LeituraNfce r;
    if (const TDOVaXmlNode dest = procura(doc.root(), "dest"))
    {
        // Only direct children of dest count, and CNPJ wins over CPF when both are there.
        TDOVaXmlNode d = dest.childByLocalName("CNPJ");
        if (!d)
            d = dest.childByLocalName("CPF");
        if (d)
            r.documento = d.textContent().trimmed();
    }
    if (const TDOVaXmlNode adic = procura(doc.root(), "infAdic"))
        if (const TDOVaXmlNode cpl = adic.childByLocalName("infCpl"))
            r.cartoes = cartoesDoTexto(cpl.textContent());
    return r;
}

std::optional<LeituraNfce> leNfceArquivo(const QString &caminho, QString *erro)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
    {
        if (erro)
            *erro = f.errorString();
        return std::nullopt;
    }
    if (f.size() > TamanhoMaximoXml)
    {
        if (erro)
            *erro = QStringLiteral("XML maior que o limite: ") + caminho;
        return std::nullopt;
    }
    return leNfce(f.read(std::min<qint64>(f.size(), TamanhoMaximoXml) + 1), erro);
}

namespace
{
// The text of the first element `pai` of an NFC-e file (of its child `nome` when given), parsed by the safe reader.
std::optional<QString> textoDoArquivo(const QString &caminho, const char *pai, const char *nome, QString *erro)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly) || f.size() > TamanhoMaximoXml)
    {
        // An open file at this point means the size test failed, since the open is tried first.
        if (erro)
            *erro = f.isOpen() ? QStringLiteral("XML maior que o limite: ") + caminho : f.errorString();
        return std::nullopt;
    }
    TDOVaXmlDocument doc;
    try
    {
        // One byte over the cap, so a file that grew after the size test exceeds the parser's
        // limit instead of being cut to fit it.
        doc.parse(f.read(TamanhoMaximoXml + 1), QString(), TamanhoMaximoXml);
    }
    catch (const EDOVaXmlException &e)
    {
        if (erro)
            *erro = e.Message();
        return std::nullopt;
    }
    const TDOVaXmlNode achado = procura(doc.root(), pai);
    // Without a child name the element's own text is the answer, as vNFArquivo needs.
    if (!nome)
        return achado ? achado.textContent() : QString();
    if (achado)
        if (const TDOVaXmlNode filho = achado.childByLocalName(nome))
            return filho.textContent();
    return QString();
}
} // namespace

std::optional<QString> infCplArquivo(const QString &caminho, QString *erro)
{
    return textoDoArquivo(caminho, "infAdic", "infCpl", erro);
}

std::optional<QString> vNFArquivo(const QString &caminho, QString *erro)
{
    return textoDoArquivo(caminho, "vNF", nullptr, erro);
}
} // namespace recepcao
