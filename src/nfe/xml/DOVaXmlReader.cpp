/*
 * Turns the text of an XML file or stream into a parsed document, and the contents of its elements
 * into typed values. Loading checks the size, decodes to UTF-8 and keeps the text, its bytes and
 * the file name together; CarregarDocumento then parses them, so a load or a text set in Arquivo
 * has to come first. Numbers are read in two ways: ConteudoTipado is lenient and gives 0 for what
 * it cannot read, while the numeric Ler functions raise an error. The Ler functions also note the
 * group and element name being read in thread-local state, so that code handling an error can ask
 * for the place, and Localizar puts such a place in front of a message.
 */
#include "nfe/xml/DOVaXmlReader.h"

#include "nfe/DOVaValidador.h"
#include "nfe/model/pcnSignature.h"
#include "platform/sys/CodePage.h"
#include "platform/sys/TextoSaida.h"

#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <charconv>
#include <cstring>
#include <libxml/HTMLparser.h>
#include <stdexcept>

namespace
{
bool xmlSpaceByte(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The order of the parts within a date, chosen by field kind in ConteudoTipado: tcDatVcto reads
// day first, tcDatUSA month first, and the other kinds parsed by parseDateTime year first.
enum class DateOrder
{
    YMD,
    DMY,
    MDY
};

[[noreturn]] void invalidDate(const QString &text)
{
    throw EDOVaException(QStringLiteral("\"%1\" não é uma data válida").arg(text));
}

[[noreturn]] void invalidTime(const QString &text)
{
    throw EDOVaException(QStringLiteral("\"%1\" não é uma hora válida").arg(text));
}

// Compares with '0' to '9' instead of asking QChar::isDigit, which also accepts the digits of
// other scripts. An empty text is not a number here, so a missing date part raises in number() and
// does not pass as 0.
bool allDigitsXmlReader(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The error quotes `whole`, the complete field content, since the failing part alone would tell
// the user little.
int number(QStringView s, const QString &whole)
{
    if (!allDigitsXmlReader(s))
        invalidDate(whole);
    return s.toInt();
}

// Clock time "hh:mm[:ss]" after the fractions and the zone are gone.
QTime parseClock(QString t, const QString &whole)
{
    // The zone goes first: the offset has a colon of its own, and "10:20:30-03:00" would otherwise
    // split into four parts and be refused. What stays is "10:20:30".
    for (qsizetype i = 0; i < t.size(); ++i)
        if (t[i] == u'+' || t[i] == u'-')
        {
            t.truncate(i);
            break;
        }
    const qsizetype frac = t.indexOf(u'.');
    if (frac >= 0)
        t.truncate(frac);
    const QStringList parts = t.split(u':');
    // Hours and minutes are required; seconds may be absent and count as 0, so "10:20" is
    // 10:20:00.
    if (parts.size() < 2 || parts.size() > 3)
        invalidDate(whole);
    const QTime time(number(parts[0], whole), number(parts[1], whole), parts.size() == 3 ? number(parts[2], whole) : 0);
    if (!time.isValid())
        invalidDate(whole);
    return time;
}

// The date-time parser of the readers: "-" or "/" between the parts, an optional time after "T" or a blank, a
// final "Z", a zone offset and fractions dropped without converting between zones. A year of four zeros is no
// date (null); anything else that is not a date raises.
QDateTime parseDateTime(const QString &content, DateOrder order)
{
    QString text = content;
    if (text.endsWith(u'Z') || text.endsWith(u'z'))
        text.chop(1);
    QString datePart = text;
    QString timePart;
    // "T" is looked for before the blank. "2024-01-31T10:20:30" gives the date "2024-01-31" and
    // the time "10:20:30"; with neither separator the whole text is the date.
    qsizetype sep = text.indexOf(u'T');
    if (sep < 0)
        sep = text.indexOf(u' ');
    if (sep >= 0)
    {
        datePart = text.left(sep);
        timePart = text.mid(sep + 1).trimmed();
    }

    int y = 0, m = 0, d = 1;
    QString yearText;
    const QStringList parts = QString(datePart).replace(u'/', u'-').split(u'-');
    // Compact dates without separators. Eight digits are accepted in all three orders: "31012024"
    // is 31 January 2024 under DMY. Six digits are accepted only as year and month, "202401" being
    // 1 January 2024.
    if (parts.size() == 1 && allDigitsXmlReader(datePart) && (datePart.size() == 8 || datePart.size() == 6))
    {
        if (order == DateOrder::YMD)
        {
            yearText = datePart.left(4);
            m = datePart.mid(4, 2).toInt();
            d = datePart.size() == 8 ? datePart.mid(6, 2).toInt() : 1;
        }
        else if (datePart.size() == 8)
        {
            // The first two pairs of digits are day and month or month and day; the year is the
            // last four digits in both orders.
            const int a = datePart.left(2).toInt(), b = datePart.mid(2, 2).toInt();
            d = order == DateOrder::DMY ? a : b;
            m = order == DateOrder::DMY ? b : a;
            yearText = datePart.mid(4, 4);
        }
        else
            invalidDate(content);
    }
    else if (parts.size() == 3 || (parts.size() == 2 && order == DateOrder::YMD))
    {
        switch (order)
        {
        case DateOrder::YMD:
            yearText = parts[0];
            m = number(parts[1], content);
            // A year and month alone stand for the first day of that month, as in the compact
            // form.
            d = parts.size() == 3 ? number(parts[2], content) : 1;
            break;
        case DateOrder::DMY:
            d = number(parts[0], content);
            m = number(parts[1], content);
            yearText = parts[2];
            break;
        case DateOrder::MDY:
            m = number(parts[0], content);
            d = number(parts[1], content);
            yearText = parts[2];
            break;
        }
    }
    else
        invalidDate(content);

    y = number(yearText, content);
    // Tested before the QDate is built, because "0000-00-00" would fail the validity check and
    // raise. The result is a null date, and a time that follows such a year is not looked at.
    if (y == 0 && yearText.size() == 4)
        return QDateTime();
    const QDate date(y, m, d);
    if (!date.isValid())
        invalidDate(content);
    // A date without a time starts at midnight. The clock is taken as written, so "10:20:30-03:00"
    // stays 10:20:30 and is not moved to another zone.
    const QTime time = timePart.isEmpty() ? QTime(0, 0) : parseClock(timePart, content);
    return QDateTime(date, time);
}

// Fixed positions: hours, minutes and seconds.
QTime parseFixedTime(const QString &content, int hourAt, int minuteAt, int secondAt)
{
    // Positions let one routine serve both layouts: 0, 3, 6 for "hh:mm:ss" and 0, 2, 4 for
    // "hhmmss".
    bool okH = false, okM = false, okS = false;
    const int h = content.mid(hourAt, 2).toInt(&okH);
    const int m = content.mid(minuteAt, 2).toInt(&okM);
    int s = content.mid(secondAt, 2).toInt(&okS);
    if (!okH || !okM)
        invalidTime(content);
    // Seconds that are missing or unreadable count as 0, while hours and minutes must be readable.
    if (!okS)
        s = 0;
    const QTime time(h, m, s);
    if (!time.isValid())
        invalidTime(content);
    return time;
}

// Day, month and year at fixed positions without separators: "31012024" is 31 January 2024.
// Characters after the eighth are ignored.
QDateTime parseDatBol(const QString &content)
{
    bool okD = false, okM = false, okY = false;
    const int d = content.mid(0, 2).toInt(&okD);
    const int m = content.mid(2, 2).toInt(&okM);
    const int y = content.mid(4, 4).toInt(&okY);
    const QDate date(y, m, d);
    if (!okD || !okM || !okY || !date.isValid())
        invalidDate(content);
    return QDateTime(date, QTime(0, 0));
}

// The encoding named by the XML declaration, read by hand: this runs for every file.
CodePage declaredCodePage(const QByteArray &bytes)
{
    // Only the first 200 bytes are searched, which keeps the cost the same for a small and a large
    // file.
    const QByteArray head = bytes.left(200);
    qsizetype i = 0;
    while (i < head.size() && xmlSpaceByte(head[i]))
        ++i;
    if (!head.mid(i).startsWith("<?xml"))
        return CodePage::Utf8;
    const qsizetype end = head.indexOf("?>", i);
    const qsizetype at = head.indexOf("encoding", i);
    // An "encoding" found after the closing "?>" belongs to the document's content and says
    // nothing about its bytes.
    if (at < 0 || (end >= 0 && at > end))
        return CodePage::Utf8;
    qsizetype k = at + 8;
    while (k < head.size() && xmlSpaceByte(head[k]))
        ++k;
    if (k >= head.size() || head[k] != '=')
        return CodePage::Utf8;
    ++k;
    while (k < head.size() && xmlSpaceByte(head[k]))
        ++k;
    if (k >= head.size() || (head[k] != '"' && head[k] != '\''))
        return CodePage::Utf8;
    // The closing quote has to be the same character as the opening one, since XML allows both
    // kinds.
    const qsizetype close = head.indexOf(head[k], k + 1);
    if (close < 0)
        return CodePage::Utf8;
    const QByteArray enc = head.mid(k + 1, close - k - 1).toLower();
    if (enc == "iso-8859-1" || enc == "latin1" || enc == "latin-1")
        return CodePage::Latin1;
    if (enc == "windows-1252" || enc == "cp1252")
        return CodePage::Windows1252;
    // An unknown name is treated as UTF-8 too; the byte check in decodeXmlBytes then decides
    // whether the text is accepted.
    return CodePage::Utf8;
}

// The first byte that does not belong to a well-formed UTF-8 sequence; -1 when there is none.
qsizetype invalidUtf8At(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;)
    {
        // Eight ASCII bytes at a time: most of a note is ASCII.
        if (i + 8 <= n)
        {
            quint64 word;
            std::memcpy(&word, p + i, 8);
            // The mask picks the top bit of each of the eight bytes. When none is set, all eight
            // are ASCII and can be skipped; otherwise the block is walked byte by byte below.
            // Testing the top bits alone makes the machine's byte order irrelevant.
            if (!(word & 0x8080808080808080ull))
            {
                i += 8;
                continue;
            }
        }
        const unsigned char c = p[i];
        if (c < 0x80)
        {
            ++i;
            continue;
        }
        int len = 0;
        char32_t cp = 0;
        // The lead byte gives the length of the sequence and the first bits of the code point.
        // 0xC0 and 0xC1 could only begin overlong forms and bytes above 0xF4 lie past the last
        // plane, so both are refused along with stray continuation bytes.
        if (c >= 0xC2 && c <= 0xDF)
            len = 2, cp = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF)
            len = 3, cp = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4)
            len = 4, cp = c & 0x07;
        else
            return i;
        // A sequence cut off by the end of the text is invalid, and this test also keeps the loop
        // below from reading past the buffer. The position returned is that of the lead byte, even
        // when a later byte is the bad one.
        if (i + len > n)
            return i;
        for (int k = 1; k < len; ++k)
        {
            if ((p[i + k] & 0xC0) != 0x80)
                return i;
            // Each continuation byte adds six bits: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 =
            // 0xE9, "é".
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and code points past the last plane.
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return i;
        i += len;
    }
    return -1;
}

// Read as UTF-8 unless the declaration names Latin-1 or Windows-1252; bytes that are not UTF-8 are refused rather
// than turned into replacement characters. `utf8` receives the text's UTF-8 bytes.
QString decodeXmlBytes(QByteArray bytes, const QString &name, QByteArray &utf8)
{
    // The byte order mark is removed first, because declaredCodePage expects "<?xml" after blanks
    // at most.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const CodePage cp = declaredCodePage(bytes);
    if (cp != CodePage::Utf8)
    {
        const QString text = codepage::decode(bytes, cp);
        // From here on the bytes are UTF-8 although the declaration inside them may still name
        // Latin-1 or Windows-1252. That works because the document's parse() takes UTF-8 whatever
        // the declaration says.
        utf8 = text.toUtf8();
        return text;
    }
    const qsizetype bad = invalidUtf8At(bytes);
    if (bad >= 0)
    {
        // With no line break before the bad byte, lastIndexOf gives -1 and the line starts at 0.
        // Line and column count from 1, the column in bytes: a bad byte at 12 after a break at 9
        // is in column 3.
        const qsizetype lineStart = bytes.lastIndexOf('\n', bad) + 1;
        const qsizetype line = bytes.left(bad).count('\n') + 1;
        throw EDOVaXmlException(
            QStringLiteral("Arquivo %1: o texto não é UTF-8 válido (byte 0x%2 na linha %3, coluna %4); grave-o em "
                           "UTF-8 ou declare a codificação em que foi gravado.")
                .arg(name.isEmpty() ? QStringLiteral("XML") : name)
                .arg(QString::number(uchar(bytes[bad]), 16).toUpper().rightJustified(2, u'0'))
                .arg(line)
                .arg(bad - lineStart + 1));
    }
    utf8 = bytes;
    return QString::fromUtf8(bytes);
}

QString tooLarge(const QString &name, qint64 size)
{
    return QStringLiteral("Arquivo %1 com %2 bytes excede o limite de %3 bytes.")
        .arg(name)
        .arg(size)
        .arg(TDOVaXmlDocument::DefaultMaxSize);
}
} // namespace

namespace dovaxml
{
// Decodes in a single pass and does not look again at what it produced, so "&amp;lt;" becomes
// "&lt;" and not "<". Text that only resembles an entity is kept.
QString DecodificarEntidadesHtml(const QString &text)
{
    if (!text.contains(u'&'))
        return text;
    // &name; with a letter and up to 31 letters or digits, &#digits; (1 to 7) or &#x hex digits; (1 to 6).
    const auto isAlpha = [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const auto isHex = [&](QChar c) { return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); };
    QString result;
    result.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size())
    {
        if (text[i] != u'&')
        {
            result += text[i++];
            continue;
        }
        qsizetype k = i + 1;
        char32_t cp = 0;
        bool matched = false;
        if (k < text.size() && text[k] == u'#')
        {
            ++k;
            const bool hex = k < text.size() && (text[k] == u'x' || text[k] == u'X');
            if (hex)
                ++k;
            const qsizetype from = k;
            // The limits on the number of digits keep the value within 32 bits, so toUInt below
            // cannot overflow.
            while (k < text.size() && (hex ? isHex(text[k]) : isDigit(text[k])) && k - from < (hex ? 6 : 7))
                ++k;
            if (k > from && k < text.size() && text[k] == u';')
            {
                cp = QStringView(text).mid(from, k - from).toUInt(nullptr, hex ? 16 : 10);
                matched = true;
            }
        }
        else if (k < text.size() && isAlpha(text[k]))
        {
            const qsizetype from = k;
            while (k < text.size() && (isAlpha(text[k]) || isDigit(text[k])) && k - from < 32)
                ++k;
            if (k < text.size() && text[k] == u';')
            {
                matched = true;
                const QByteArray name = QStringView(text).mid(from, k - from).toLatin1();
                // A name libxml2 does not know leaves cp at 0, which counts as invalid below, and
                // the entity is copied as written.
                if (const htmlEntityDesc *e = htmlEntityLookup(reinterpret_cast<const xmlChar *>(name.constData())))
                    cp = e->value;
            }
        }
        if (!matched)
        {
            // Only the "&" is copied and the scan goes on right after it, so an entity that
            // follows closely is still found: "&&lt;" gives "&<".
            result += text[i++];
            continue;
        }
        const bool valid = cp > 0 && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        // Zero, surrogates and values past the last code point cannot become text, so such a
        // reference stays as written, from "&" through ";".
        result += valid ? QString::fromUcs4(&cp, 1) : QStringView(text).mid(i, k + 1 - i).toString();
        i = k + 1;
    }
    return result;
}

std::optional<QString> NormalizarDecimal(const QString &text)
{
    QString t = text.trimmed();
    // The last separator, point or comma, is taken as the decimal point and the earlier ones as
    // grouping: "1.234,56" and "1,234.56" both give "1234.56". A lone separator is therefore
    // always decimal, and "1.234" stays "1.234".
    const qsizetype lastSep = std::max(t.lastIndexOf(u'.'), t.lastIndexOf(u','));
    QString normal;
    normal.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i)
    {
        const QChar c = t[i];
        if (c == u'.' || c == u',')
        {
            if (i == lastSep)
                normal += u'.';
        }
        else
            normal += c;
    }
    // An optional sign, digits and at most one point, with a digit somewhere.
    qsizetype i = normal.startsWith(u'+') || normal.startsWith(u'-') ? 1 : 0;
    bool digit = false;
    for (qsizetype k = i; k < normal.size(); ++k)
    {
        const QChar c = normal[k];
        if (c >= u'0' && c <= u'9')
            digit = true;
        else if (c != u'.')
            return std::nullopt;
    }
    // Covers the empty text, a lone sign and a lone separator, none of which holds a number.
    if (!digit)
        return std::nullopt;
    if (normal.startsWith(u'+'))
        normal.remove(0, 1);
    return normal;
}

// Keeps the digits and drops everything else, signs included, so the result is never negative:
// "12.345-6" gives 123456. No digits, or more than 64 bits can hold, gives 0.
qint64 SomenteDigitosInt64(const QString &text)
{
    QString digits;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    bool ok = false;
    const qint64 v = digits.toLongLong(&ok);
    return ok ? v : 0;
}
} // namespace dovaxml

QString ObterConteudoTag(const std::optional<QString> &AAtt)
{
    return AAtt ? AAtt->trimmed() : QString();
}

// A null node is read as empty content, which gives an empty text, 0, false or a null date
// depending on the kind. A kind ConteudoTipado has no case for arrives as std::invalid_argument
// and leaves as an EDOVaException naming the node.
QVariant ObterConteudoTag(const TDOVaXmlNode &ANode, TDOVaTipoCampo Tipo)
{
    const QString content = ANode ? ANode.textContent().trimmed() : QString();
    try
    {
        return dovaxml::ConteudoTipado(content, Tipo);
    }
    catch (const std::invalid_argument &)
    {
        throw EDOVaException(QStringLiteral("Node <%1> com conteúdo inválido. %2").arg(ANode.name(), content));
    }
}

// Unreadable numbers become 0 without an error, but a date or time that is not empty and cannot be
// read raises. Content is expected to be trimmed already.
QVariant dovaxml::ConteudoTipado(const QString &content, TDOVaTipoCampo Tipo)
{
    switch (Tipo)
    {
    case tcStr:
    case tcEsp:
    case tcStrOrig:
    case tcNumStr:
        return content;
    case tcInt:
    {
        const qint64 v = dovaxml::SomenteDigitosInt64(content);
        // The digits may fit 64 bits and still exceed an int; such a value becomes 0 and is not
        // cut to its low bits.
        return v > std::numeric_limits<int>::max() ? 0 : int(v);
    }
    case tcInt64:
        return dovaxml::SomenteDigitosInt64(content);
    case tcDe1:
    case tcDe2:
    case tcDe3:
    case tcDe4:
    case tcDe5:
    case tcDe6:
    case tcDe7:
    case tcDe8:
    case tcDe10:
    {
        const auto normal = dovaxml::NormalizarDecimal(content);
        return normal ? normal->toDouble() : 0.0;
    }
    case tcDat:
    case tcDatHor:
    case tcDatCFe:
    case tcDatHorCFe:
        return content.isEmpty() ? QDateTime() : parseDateTime(content, DateOrder::YMD);
    case tcDatVcto:
        return content.isEmpty() ? QDateTime() : parseDateTime(content, DateOrder::DMY);
    case tcDatUSA:
        return content.isEmpty() ? QDateTime() : parseDateTime(content, DateOrder::MDY);
    case tcDatBol:
        return content.isEmpty() ? QDateTime() : parseDatBol(content);
    case tcHor:
        return content.isEmpty() ? QTime() : parseFixedTime(content, 0, 3, 6);
    case tcHorCFe:
        return content.isEmpty() ? QTime() : parseFixedTime(content, 0, 2, 4);
    case tcBool:
    case tcBoolStr:
        return !content.isEmpty() && NormatizarBoolean(content) == u"True";
    }
    throw std::invalid_argument("field kind");
}

namespace dovaxml
{
namespace
{
// The group and name of the latest read, one pair for each thread, so readers on different threads
// do not mix their places. The node is only a handle and must not be used once its document is
// gone.
thread_local TDOVaXmlNode grupoLido;
// Only the pointer is kept, so the name has to outlive the read, as a string literal does.
thread_local const char *nomeLido = nullptr;

[[noreturn]] void notANumber(const QString &text)
{
    throw EDOVaException(QStringLiteral("\"%1\" não é um número válido.").arg(text));
}

[[noreturn]] void emptyRequired()
{
    throw EDOVaException(QStringLiteral("elemento obrigatório sem valor."));
}

// The content of a child, the place remembered first. Values are read from the parsed text in place; only an
// element holding more than plain text (CDATA, comments) is copied out.
struct Content
{
    // Points into the parsed tree or into `copy`, so a Content is to be used while the document is
    // alive and unchanged. It is not zero-terminated at `size`.
    const char *data = "";
    qsizetype size = 0;
    // Tells an absent element from an empty one, a difference `size` alone cannot show; required()
    // relies on it.
    bool present = false;
    QByteArray copy;

    QByteArrayView view() const { return QByteArrayView(data, size); }
    QString text() const { return QString::fromUtf8(data, size); }
};

bool xmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

void contentOf(const TDOVaXmlNode &n, Content &c)
{
    c.present = bool(n);
    if (!n.plainText(c.data, c.size))
    {
        c.copy = n.textContent().toUtf8();
        c.data = c.copy.constData();
        c.size = c.copy.size();
    }
    // Trimming moves the pointer and shortens the size; the bytes of the tree itself are not
    // touched.
    while (c.size > 0 && xmlSpace(*c.data))
        ++c.data, --c.size;
    while (c.size > 0 && xmlSpace(c.data[c.size - 1]))
        --c.size;
}

void content(const TDOVaXmlNode &group, const char *name, bool byLocalName, Content &c)
{
    // Noted before the lookup and the conversion, so that an error raised by either finds this
    // element as the current place, not the one before.
    Lendo(group, name);
    contentOf(byLocalName ? group.childByLocalName(name) : group.child(name), c);
}

// Trimmed the way the readers always trimmed, blanks outside ASCII included.
QString asText(const Content &c)
{
    QString s = c.text();
    // The ASCII blanks are already gone; this catches others such as the no-break space, and looks
    // at the two ends first so that the usual text needs no trimming.
    if (!s.isEmpty() && (s.front().isSpace() || s.back().isSpace()))
        s = s.trimmed();
    return s;
}

QString content(const TDOVaXmlNode &group, const char *name, bool byLocalName)
{
    Content c;
    content(group, name, byLocalName, c);
    return asText(c);
}

bool digit(char c)
{
    return c >= '0' && c <= '9';
}

// Decimal digits only; empty is 0.
int strictInt(const Content &c)
{
    qint64 v = 0;
    for (qsizetype i = 0; i < c.size; ++i)
    {
        if (!digit(c.data[i]))
            throw EDOVaException(QStringLiteral("\"%1\" não é um número inteiro válido.").arg(asText(c)));
        v = v * 10 + (c.data[i] - '0');
        // Checked after every digit: v is at most 2147483647 before a step, so the 64-bit product
        // cannot overflow however long the text is.
        if (v > std::numeric_limits<int>::max())
            throw EDOVaException(QStringLiteral("\"%1\" excede o maior valor do campo.").arg(asText(c)));
    }
    return int(v);
}

// The layout's own form: an optional minus, at most `maxDigits` digits, and a point with at most `maxDecimals`.
bool plainNumber(const Content &c, int maxDigits, int maxDecimals)
{
    qsizetype i = c.size > 0 && c.data[0] == '-' ? 1 : 0;
    const qsizetype start = i;
    while (i < c.size && digit(c.data[i]))
        ++i;
    // A digit is required before the point, so ".5" is not in this form and goes the slower way
    // through NormalizarDecimal, as do "+5" and "1,5".
    if (i == start || i - start > maxDigits)
        return false;
    if (i == c.size)
        return true;
    if (c.data[i] != '.')
        return false;
    const qsizetype dot = ++i;
    while (i < c.size && digit(c.data[i]))
        ++i;
    // Needs at least one decimal and nothing after them. In "12.50" dot is 3 and i ends at 5,
    // which makes two decimals.
    return i == c.size && i > dot && i - dot <= maxDecimals;
}

double strictDouble(const Content &c)
{
    if (c.size == 0)
        return 0.0;
    // The usual form is converted straight from the parsed bytes, without a copy and independent
    // of the locale.
    if (plainNumber(c, 15, 10))
    {
        double v = 0;
        if (std::from_chars(c.data, c.data + c.size, v).ec == std::errc())
            return v;
    }
    // Reached by other spellings, such as a decimal comma, a plus sign or blanks outside ASCII;
    // only what NormalizarDecimal cannot make a number of raises.
    const QString text = asText(c);
    const auto normal = NormalizarDecimal(text);
    if (!normal)
        notANumber(text);
    return normal->toDouble();
}

Money strictMoney(const Content &c)
{
    if (c.size == 0)
        return Money();
    // Fourteen whole digits and four decimals make at most 18 digits, which fit in an int64_t, so
    // the arithmetic below needs no overflow check.
    if (plainNumber(c, 14, 4))
    {
        const bool negative = c.data[0] == '-';
        int64_t raw = 0;
        // Stays -1 until the point is met, then counts the digits after it.
        int decimals = -1;
        for (qsizetype i = negative ? 1 : 0; i < c.size; ++i)
        {
            if (c.data[i] == '.')
            {
                decimals = 0;
                continue;
            }
            raw = raw * 10 + (c.data[i] - '0');
            if (decimals >= 0)
                ++decimals;
        }
        // Brings the amount to four decimals, the scale of the raw value, without passing through
        // a double: "12.5" leaves raw at 125 with one decimal, and three more steps give 125000.
        // "12" takes four steps to 120000.
        for (int k = std::max(decimals, 0); k < 4; ++k)
            raw *= 10;
        return Money::fromRaw(negative ? -raw : raw);
    }
    const QString text = asText(c);
    const auto normal = NormalizarDecimal(text);
    if (!normal)
        notANumber(text);
    const auto value = Money::fromString(*normal);
    if (!value)
        throw EDOVaException(QStringLiteral("\"%1\" excede o maior valor do campo.").arg(text));
    return *value;
}

// Raises for an element that is there but holds nothing except blanks. An absent element is let
// through, so this is no test of presence.
const Content &required(const Content &c)
{
    if (c.size == 0 && c.present)
        emptyRequired();
    return c;
}
} // namespace

void Lendo(const TDOVaXmlNode &group, const char *name)
{
    grupoLido = group;
    nomeLido = name;
}

TDOVaXmlNode GrupoLido()
{
    return grupoLido;
}

QString NomeLido()
{
    return nomeLido ? QString::fromUtf8(nomeLido) : QString();
}

// The name has to match with its prefix; LerTextoPorNome and the other PorNome functions ignore
// the prefix.
QString LerTexto(const TDOVaXmlNode &group, const char *name)
{
    return content(group, name, false);
}

QString LerTextoPorNome(const TDOVaXmlNode &group, const char *localName)
{
    return content(group, localName, true);
}

// Stricter than the tcInt kind: "12x" raises here, whereas ConteudoTipado drops the "x" and gives
// 12. A minus sign raises as well.
int LerInteiro(const TDOVaXmlNode &group, const char *name)
{
    Content c;
    content(group, name, false, c);
    return strictInt(c);
}

int LerInteiroPorNome(const TDOVaXmlNode &group, const char *localName)
{
    Content c;
    content(group, localName, true, c);
    return strictInt(c);
}

Money LerDecimal(const TDOVaXmlNode &group, const char *name)
{
    Content c;
    content(group, name, false, c);
    return strictMoney(c);
}

double LerFlutuante(const TDOVaXmlNode &group, const char *name)
{
    Content c;
    content(group, name, false, c);
    return strictDouble(c);
}

double LerFlutuantePorNome(const TDOVaXmlNode &group, const char *localName)
{
    Content c;
    content(group, localName, true, c);
    return strictDouble(c);
}

// Expects one of the date kinds. A kind ConteudoTipado does not handle leaves here as
// std::invalid_argument, since only ObterConteudoTag translates it.
QDateTime LerData(const TDOVaXmlNode &group, const char *name, TDOVaTipoCampo Tipo)
{
    return ConteudoTipado(LerTexto(group, name), Tipo).toDateTime();
}

QDateTime LerHora(const TDOVaXmlNode &group, const char *name)
{
    const QTime time = ConteudoTipado(LerTexto(group, name), tcHor).toTime();
    // A clock time has no day of its own, so it is placed on the fixed day 1899-12-30. Midnight
    // thus stays a valid value, distinct from the null result of an empty element.
    return time.isValid() ? QDateTime(QDate(1899, 12, 30), time) : QDateTime();
}

int LerInteiroObrigatorio(const TDOVaXmlNode &group, const char *name)
{
    Content c;
    content(group, name, false, c);
    return strictInt(required(c));
}

Money LerDecimalObrigatorio(const TDOVaXmlNode &group, const char *name)
{
    Content c;
    content(group, name, false, c);
    return strictMoney(required(c));
}

double LerFlutuanteObrigatorio(const TDOVaXmlNode &group, const char *name)
{
    Content c;
    content(group, name, false, c);
    return strictDouble(required(c));
}

QDateTime LerDataObrigatoria(const TDOVaXmlNode &group, const char *name, TDOVaTipoCampo Tipo)
{
    Content c;
    content(group, name, false, c);
    // required() runs before the conversion, because ConteudoTipado would turn an empty content
    // into a null date without complaint.
    return ConteudoTipado(asText(required(c)), Tipo).toDateTime();
}
} // namespace dovaxml

// CNPJ wins when both are filled; CPF is looked up, and so marked as read, only when CNPJ is
// empty. Unlike TDOVaXmlReader::ObterCNPJCPF, this neither checks the number nor notes the place.
QString ObterConteudoTagCNPJCPF(const TDOVaXmlNode &ANode)
{
    const QString cnpj = ANode.child(QStringLiteral("CNPJ")).textContent().trimmed();
    return cnpj.isEmpty() ? ANode.child(QStringLiteral("CPF")).textContent().trimmed() : cnpj;
}

// Goes by local names, so a signature written with a namespace prefix is read as well. A null node
// leaves Signature as it was, earlier values included.
void LerSignature(const TDOVaXmlNode &ASignatureNode, TSignature &Signature)
{
    if (!ASignatureNode)
        return;
    const auto at = [](TDOVaXmlNode node, std::initializer_list<const char *> path)
    {
        for (const char *name : path)
            node = node.childByLocalName(QLatin1String(name));
        return node;
    };
    const TDOVaXmlNode reference = at(ASignatureNode, {"SignedInfo", "Reference"});
    Signature.URI = ObterConteudoTag(reference.attribute(QStringLiteral("URI")));
    Signature.DigestValue = reference.childByLocalName(QStringLiteral("DigestValue")).textContent().trimmed();
    Signature.SignatureValue =
        ASignatureNode.childByLocalName(QStringLiteral("SignatureValue")).textContent().trimmed();
    Signature.X509Certificate = at(ASignatureNode, {"KeyInfo", "X509Data", "X509Certificate"}).textContent().trimmed();
}

QString FiltrarTextoXML(bool RetirarEspacos, QString aTexto, bool RetirarAcentos, bool SubstituirQuebrasLinha,
                        const QString &QuebraDeLinha)
{
    // Printable ASCII with single inner blanks comes out as it went in, whatever the options.
    {
        const char16_t *u = reinterpret_cast<const char16_t *>(aTexto.constData());
        const qsizetype n = aTexto.size();
        // An empty text is left to the general path below, and this also keeps u[0] and u[n - 1]
        // within the text.
        bool plain = n > 0 && u[0] != u' ' && u[n - 1] != u' ';
        for (qsizetype i = 0; plain && i < n; ++i)
            plain = u[i] >= 0x20 && u[i] < 0x7F && !(u[i] == u' ' && i + 1 < n && u[i + 1] == u' ');
        if (plain)
            return aTexto;
    }
    // Converted once to the schema's characters (printable ASCII with "Retirar Acentos"), line breaks aside: they
    // become the chosen break.
    const saida::Repertorio alvo = RetirarAcentos ? saida::Repertorio::Ascii : saida::Repertorio::Latin1;
    // A text of blanks and breaks alone skips this branch; with a visible break such as ";" it
    // would otherwise turn into a row of them and no longer be trimmed to nothing.
    if (SubstituirQuebrasLinha && !aTexto.trimmed().isEmpty())
    {
        // The pair is replaced before the single "\r"; the other way round "\r\n" would become two
        // breaks.
        aTexto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        aTexto.replace(u'\r', u'\n');
        QStringList partes = aTexto.split(u'\n');
        // The pieces are converted one by one and joined afterwards, so QuebraDeLinha goes into
        // the text exactly as the caller gave it.
        for (QString &p : partes)
            p = saida::converte(p, alvo);
        aTexto = partes.join(QuebraDeLinha);
    }
    else
        aTexto = saida::converte(aTexto, alvo);
    if (RetirarEspacos)
        while (aTexto.contains(QStringLiteral("  ")))
            aTexto.replace(QStringLiteral("  "), QStringLiteral(" "));
    return aTexto.trimmed();
}

// Only "true", in any letter case, gives "True". The text is not trimmed here, so blanks around it
// lead to "False".
QString NormatizarBoolean(const QString &aBool)
{
    return aBool.toLower() == u"true" ? QStringLiteral("True") : QStringLiteral("False");
}

// Raises on failure, so a returned value is always true. The size is tested before reading, which
// keeps an oversized file out of memory.
bool TDOVaXmlReader::CarregarArquivo(const QString &CaminhoArquivo)
{
    QFile file(CaminhoArquivo);
    if (!file.open(QIODevice::ReadOnly))
        throw EDOVaException(
            QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(CaminhoArquivo, file.errorString()));
    if (file.size() > TDOVaXmlDocument::DefaultMaxSize)
        throw EDOVaXmlException(tooLarge(CaminhoArquivo, file.size()));
    Arquivo = decodeXmlBytes(file.readAll(), CaminhoArquivo, m_bytesArquivo);
    m_nomeArquivo = CaminhoArquivo;
    // A snapshot of the loaded text. Arquivo can be changed afterwards, and comparing the two
    // tells whether the file name and the kept bytes still belong to it.
    m_textoArquivo = Arquivo;
    return true;
}

bool TDOVaXmlReader::CarregarArquivo(QIODevice &Stream)
{
    // Read in pieces up to one byte over the limit: asking for the whole limit at once reserves it.
    QByteArray bytes;
    constexpr qint64 piece = 1 << 16;
    if (!Stream.isSequential())
        bytes.reserve(qsizetype(std::min<qint64>(Stream.size() - Stream.pos(), TDOVaXmlDocument::DefaultMaxSize) + 1));
    // With "<=" a stream of exactly the limit is read once more, finds its end and is accepted,
    // while a longer one leaves the loop above the limit and is refused below.
    while (bytes.size() <= TDOVaXmlDocument::DefaultMaxSize)
    {
        const QByteArray chunk = Stream.read(piece);
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    if (bytes.size() > TDOVaXmlDocument::DefaultMaxSize)
        throw EDOVaXmlException(tooLarge(QStringLiteral("XML"), bytes.size()));
    // Cleared before decoding, so that if it raises, neither the name nor the snapshot of an
    // earlier load is taken for this stream's. A stream has no file name to report.
    m_nomeArquivo.clear();
    m_textoArquivo.clear();
    Arquivo = decodeXmlBytes(bytes, QString(), m_bytesArquivo);
    m_textoArquivo = Arquivo;
    return true;
}

// Empty once Arquivo no longer equals the loaded text, so that messages do not blame a file for
// content it does not hold.
QString TDOVaXmlReader::NomeArquivo() const
{
    return !m_nomeArquivo.isEmpty() && Arquivo == m_textoArquivo ? m_nomeArquivo : QString();
}

QVariant TDOVaXmlReader::ObterConteudo(const TDOVaXmlNode &ANode, TDOVaTipoCampo Tipo)
{
    return ObterConteudoTag(ANode, Tipo);
}

// A number that fails validation is returned all the same, with an entry in ListaDeAlertas giving
// its place. CPF is consulted only when CNPJ is empty, and no alert is added when both are.
QString TDOVaXmlReader::ObterCNPJCPF(const TDOVaXmlNode &ANode)
{
    const QString cnpj = dovaxml::LerTexto(ANode, "CNPJ");
    if (!cnpj.isEmpty())
    {
        if (!DOVaValidador::ValidarCNPJ(cnpj))
            ListaDeAlertas << Localizar(QStringLiteral("CNPJ \"%1\" inválido; lido como está.").arg(cnpj), ANode,
                                        QStringLiteral("CNPJ"));
        return cnpj;
    }
    const QString cpf = dovaxml::LerTexto(ANode, "CPF");
    if (!cpf.isEmpty() && !DOVaValidador::ValidarCPF(cpf))
        ListaDeAlertas << Localizar(QStringLiteral("CPF \"%1\" inválido; lido como está.").arg(cpf), ANode,
                                    QStringLiteral("CPF"));
    return cpf;
}

// Parsing replaces the document, so node handles taken from an earlier one, including the one kept
// by Lendo, must not be used afterwards.
void TDOVaXmlReader::CarregarDocumento(const TDOVaXmlDocument::ElementLimit &limit)
{
    // The bytes of the load serve while the text is the one loaded; a text set by hand is encoded here.
    const bool carregado = !m_textoArquivo.isNull() && Arquivo == m_textoArquivo;
    const QString nome = carregado ? m_nomeArquivo : QString();
    if (carregado)
        m_document.parse(m_bytesArquivo, nome, TDOVaXmlDocument::DefaultMaxSize, limit);
    else
        m_document.parse(Arquivo, nome, TDOVaXmlDocument::DefaultMaxSize, limit);
}

// Builds the place from what is known, as in "Arquivo nota.xml, item 2, elemento
// NFe/infNFe/det/prod/CFOP: " before the message. `name` serves for a child that may be absent and
// so has no node to ask for a path.
QString TDOVaXmlReader::Localizar(const QString &msg, const TDOVaXmlNode &group, const QString &name) const
{
    QStringList onde;
    const QString arquivo = NomeArquivo();
    if (!arquivo.isEmpty())
        onde << QStringLiteral("Arquivo %1").arg(arquivo);
    // The item is the position of the det among its siblings, counted from 1.
    for (TDOVaXmlNode n = group; n; n = n.parent())
        if (n.localName() == u"det" && n.parent())
        {
            int item = 0;
            for (const TDOVaXmlNode &irmao : n.parent().childNodes())
            {
                // Siblings with other names do not count: the second det is item 2 whatever stands
                // before it. The count comes before the handle test, so the det itself is
                // included.
                if (irmao.localName() == u"det")
                    ++item;
                if (irmao.handle() == n.handle())
                    break;
            }
            onde << QStringLiteral("item %1").arg(item);
            break;
        }
    if (group)
        onde << QStringLiteral("elemento %1").arg(name.isEmpty() ? group.path() : group.path() + u'/' + name);
    // With neither file nor group known the message stays unchanged; this also guarantees that the
    // prefix below has a first character to capitalise, as "item 2" becomes "Item 2".
    if (onde.isEmpty())
        return msg;
    QString prefixo = onde.join(QStringLiteral(", "));
    prefixo[0] = prefixo[0].toUpper();
    return prefixo + QStringLiteral(": ") + msg;
}
