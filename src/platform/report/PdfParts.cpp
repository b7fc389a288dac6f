#include "platform/report/PdfParts.h"

#include <QByteArray>
#include <QIODevice>
#include <algorithm>
#include <functional>
#include <utility>

namespace report
{
namespace
{
constexpr qint64 TailSize = 4096;
constexpr qsizetype XrefEntrySize = 20; // "nnnnnnnnnn ggggg n \n"

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isDelimiter(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0' || c == '[' || c == ']' ||
           c == '<' || c == '>' || c == '(' || c == ')' || c == '/' || c == '{' || c == '}' || c == '%';
}

// The whole number after `key` in `text`, -1 when there is none.
qint64 numberAfter(const QByteArray &text, QByteArrayView key, qsizetype from = 0)
{
    qsizetype at = text.indexOf(key, from);
    if (at < 0)
        return -1;
    at += key.size();
    while (at < text.size() && (text[at] == ' ' || text[at] == '\n' || text[at] == '\r'))
        ++at;
    qint64 value = -1;
    for (; at < text.size() && isDigit(text[at]); ++at)
        value = (value < 0 ? 0 : value * 10) + (text[at] - '0');
    return value;
}

// The number an object's bytes begin with ("n 0 obj").
qint64 leadingNumber(const QByteArray &text)
{
    qint64 value = -1;
    for (qsizetype at = 0; at < text.size() && isDigit(text[at]) && at < 12; ++at)
        value = (value < 0 ? 0 : value * 10) + (text[at] - '0');
    return value;
}

// Every "n 0 R" of a dictionary (never a stream's bytes), renumbered by `map`.
QByteArray renumbered(const QByteArray &text, const std::function<qint64(qint64)> &map)
{
    QByteArray out;
    out.reserve(text.size() + 32);
    const qsizetype n = text.size();
    qsizetype copied = 0;
    for (qsizetype i = 0; i < n;)
    {
        if (!isDigit(text[i]) || (i > 0 && !isDelimiter(text[i - 1])))
        {
            ++i;
            continue;
        }
        qsizetype j = i;
        qint64 value = 0;
        for (; j < n && isDigit(text[j]) && j - i < 12; ++j)
            value = value * 10 + (text[j] - '0');
        if (j + 4 <= n && QByteArrayView(text.constData() + j, 4) == " 0 R" && (j + 4 == n || isDelimiter(text[j + 4])))
        {
            out.append(text.constData() + copied, i - copied);
            out += QByteArray::number(map(value));
            copied = j;
        }
        i = j;
    }
    out.append(text.constData() + copied, n - copied);
    return out;
}

// Where a stream's bytes begin in an object ("stream" and its end of line, after the dictionary), -1 for none.
qsizetype streamStart(const QByteArray &object)
{
    for (qsizetype at = object.indexOf("stream"); at >= 0; at = object.indexOf("stream", at + 6))
    {
        if (at == 0 || (!isDelimiter(object[at - 1]) && object[at - 1] != '>'))
            continue;
        const qsizetype eol = at + 6;
        if (eol < object.size() && object[eol] == '\n')
            return eol + 1;
        if (eol + 1 < object.size() && object[eol] == '\r' && object[eol + 1] == '\n')
            return eol + 2;
    }
    return -1;
}

struct Part
{
    QIODevice *device = nullptr;
    QList<std::pair<qint64, qint64>> inFileOrder; // offset, object number
    qint64 xrefAt = 0;
    qint64 size = 0; // the trailer's /Size: objects 0 to size - 1
    qint64 root = 0;
    qint64 info = 0;
    qint64 pageTree = 0;
    QList<qint64> pages;
    qint64 headerSize = 0;

    // An object's bytes, from its number to where the next one (or the table) begins.
    QByteArray object(qsizetype index) const
    {
        const qint64 from = inFileOrder[index].first;
        const qint64 to = index + 1 < inFileOrder.size() ? inFileOrder[index + 1].first : xrefAt;
        if (!device->seek(from))
            return {};
        return device->read(to - from);
    }

    QByteArray objectNumbered(qint64 number) const
    {
        for (qsizetype i = 0; i < inFileOrder.size(); ++i)
            if (inFileOrder[i].second == number)
                return object(i);
        return {};
    }
};

// The trailer alone: where the table is, how many objects, the catalogue and the information.
bool readTrailer(QIODevice *device, Part &p)
{
    p.device = device;
    const qint64 total = device->size();
    if (!device->seek(std::max<qint64>(0, total - TailSize)))
        return false;
    const QByteArray tail = device->read(TailSize);
    const qsizetype trailerAt = tail.lastIndexOf("trailer");
    const qsizetype startAt = tail.lastIndexOf("startxref");
    if (trailerAt < 0 || startAt < trailerAt)
        return false;
    p.xrefAt = numberAfter(tail, "startxref", startAt);
    p.size = numberAfter(tail, "/Size", trailerAt);
    p.root = numberAfter(tail, "/Root", trailerAt);
    p.info = numberAfter(tail, "/Info", trailerAt);
    return p.xrefAt > 0 && p.xrefAt < total && p.size >= 2 && p.size <= 10'000'000 && p.root > 0 && p.root < p.size;
}

// The trailer, the objects in the order of the file and the pages.
bool readPart(QIODevice *device, Part &p)
{
    if (!readTrailer(device, p))
        return false;
    // the table: "xref", "0 <size>", then an entry of 20 bytes per object
    if (!device->seek(p.xrefAt))
        return false;
    const QByteArray head = device->read(64);
    const qsizetype first = head.indexOf('\n', head.indexOf('\n') + 1) + 1;
    if (!head.startsWith("xref") || first <= 0 || numberAfter(head, "xref") != 0)
        return false;
    if (!device->seek(p.xrefAt + first))
        return false;
    const QByteArray table = device->read(p.size * XrefEntrySize);
    if (table.size() != p.size * XrefEntrySize)
        return false;
    p.headerSize = p.xrefAt;
    for (qint64 n = 1; n < p.size; ++n)
    {
        const char *e = table.constData() + n * XrefEntrySize;
        if (e[17] != 'n')
            continue;
        qint64 at = 0;
        for (int i = 0; i < 10; ++i)
            at = at * 10 + (e[i] - '0');
        if (at <= 0 || at >= p.xrefAt)
            continue;
        p.inFileOrder.append({at, n});
        p.headerSize = std::min(p.headerSize, at);
    }
    std::sort(p.inFileOrder.begin(), p.inFileOrder.end());
    // the catalogue names the page tree; its kids are the pages, in order
    p.pageTree = numberAfter(p.objectNumbered(p.root), "/Pages");
    const QByteArray tree = p.objectNumbered(p.pageTree);
    const qsizetype kidsAt = tree.indexOf("/Kids");
    const qsizetype open = tree.indexOf('[', kidsAt);
    const qsizetype close = tree.indexOf(']', open);
    if (p.pageTree <= 0 || kidsAt < 0 || open < 0 || close < 0)
        return false;
    const QByteArray kids = tree.mid(open + 1, close - open - 1);
    renumbered(kids,
               [&](qint64 n)
               {
                   p.pages.append(n);
                   return n;
               });
    return !p.pages.isEmpty();
}

// Writes to the device, keeping the count of bytes written (the objects' offsets).
class Writer
{
public:
    explicit Writer(QIODevice &out) : m_out(out) {}
    bool write(const QByteArray &bytes)
    {
        if (!m_pending.isEmpty() && !flush())
            return false;
        return put(bytes);
    }
    bool put(const QByteArray &bytes)
    {
        if (m_failed || m_out.write(bytes) != bytes.size())
            m_failed = true;
        m_at += bytes.size();
        return !m_failed;
    }
    // Text given in pieces (a long table), written in blocks rather than held whole.
    bool add(const QByteArray &bytes)
    {
        m_pending += bytes;
        return m_pending.size() < Block || flush();
    }
    bool flush()
    {
        const bool ok = m_pending.isEmpty() || put(m_pending);
        m_pending.clear();
        return ok;
    }
    qint64 at() const { return m_at + m_pending.size(); }
    bool failed() const { return m_failed; }

private:
    static constexpr qsizetype Block = 64 * 1024;
    QIODevice &m_out;
    QByteArray m_pending;
    qint64 m_at = 0;
    bool m_failed = false;
};
} // namespace

bool joinPdfParts(const QList<QIODevice *> &devices, QIODevice &out, int skipped)
{
    // Only the trailers are read ahead; each part's objects are listed when it is copied and let go after it, and
    // the page tree and the table go out in blocks: what the join holds is a few bytes per object of the document.
    QList<Part> trailers(devices.size());
    for (qsizetype k = 0; k < devices.size(); ++k)
        if (!readTrailer(devices[k], trailers[k]))
            return false;
    if (trailers.isEmpty())
        return false;
    QList<qint64> firstNumber; // what a part's object 1 becomes
    qint64 objects = 1;
    for (const Part &p : std::as_const(trailers))
    {
        firstNumber.append(objects);
        objects += p.size - 1;
    }
    trailers.clear();
    QList<qint64> offsets(objects, 0);
    QList<qint64> pages;
    qint64 basePageTree = 0, baseRoot = 0, baseInfo = 0;

    Writer w(out);
    for (qsizetype k = 0; k < devices.size(); ++k)
    {
        Part p;
        if (!readPart(devices[k], p))
            return false;
        if (k == 0)
        {
            basePageTree = p.pageTree;
            baseRoot = p.root;
            baseInfo = p.info;
            if (!p.device->seek(0) || !w.write(p.device->read(p.headerSize)))
                return false;
        }
        const qint64 shift = firstNumber[k] - 1;
        // a part's own page tree is the first part's
        const auto map = [&](qint64 n) { return n == p.pageTree ? basePageTree : n + shift; };
        for (qsizetype i = k == 0 ? 0 : skipped; i < p.pages.size(); ++i)
            pages.append(map(p.pages[i]));
        for (qsizetype i = 0; i < p.inFileOrder.size(); ++i)
        {
            const qint64 number = p.inFileOrder[i].second;
            if (k == 0 && number == basePageTree)
                continue; // written again at the end, with every page
            QByteArray bytes = p.object(i);
            if (k > 0)
            {
                // "n 0 obj" first, then the dictionary's references; a stream's bytes as they are
                const qsizetype headEnd = bytes.indexOf(" 0 obj");
                if (headEnd <= 0 || leadingNumber(bytes) != number)
                    return false;
                const qsizetype start = streamStart(bytes);
                const qsizetype dictEnd = start < 0 ? bytes.size() : start;
                bytes = QByteArray::number(number + shift) + renumbered(bytes.mid(headEnd, dictEnd - headEnd), map) +
                        bytes.mid(dictEnd);
            }
            offsets[number + shift] = w.at();
            if (!w.write(bytes))
                return false;
        }
    }
    offsets[basePageTree] = w.at();
    if (!w.add(QByteArray::number(basePageTree) + " 0 obj\n<<\n/Type /Pages\n/Kids \n[\n"))
        return false;
    for (const qint64 page : std::as_const(pages))
        if (!w.add(QByteArray::number(page) + " 0 R\n"))
            return false;
    if (!w.add("]\n/Count " + QByteArray::number(pages.size()) +
               "\n/ProcSet [/PDF /Text /ImageB /ImageC]\n>>\nendobj\n"))
        return false;

    const qint64 xrefAt = w.at();
    if (!w.add("xref\n0 " + QByteArray::number(objects) + "\n0000000000 65535 f \n"))
        return false;
    for (qint64 n = 1; n < objects; ++n)
        if (!w.add(offsets[n] > 0 ? QByteArray::number(offsets[n]).rightJustified(10, '0') + " 00000 n \n"
                                  : QByteArray("0000000000 65535 f \n")))
            return false;
    QByteArray trailer = "trailer\n<<\n/Size " + QByteArray::number(objects) + "\n";
    if (baseInfo > 0)
        trailer += "/Info " + QByteArray::number(baseInfo) + " 0 R\n";
    trailer +=
        "/Root " + QByteArray::number(baseRoot) + " 0 R\n>>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return w.add(trailer) && w.flush();
}
} // namespace report
