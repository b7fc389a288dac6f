#include "platform/sys/CodePage.h"

#include "platform/sys/TextoSaida.h"

#include <QtEndian>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <iconv.h>

namespace
{
const char *iconvName(CodePage cp)
{
    switch (cp)
    {
    case CodePage::Windows1252:
        return "WINDOWS-1252";
    case CodePage::Latin1:
        return "ISO-8859-1";
    case CodePage::Utf8:
        return "UTF-8";
    }
    return "UTF-8";
}

bool isCp1252Hole(char16_t u)
{
    return u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D;
}

class Iconv
{
public:
    Iconv(const char *to, const char *from) : m_cd(iconv_open(to, from)) {}
    ~Iconv()
    {
        if (m_cd != iconv_t(-1))
            iconv_close(m_cd);
    }
    Iconv(const Iconv &) = delete;
    Iconv &operator=(const Iconv &) = delete;
    bool valid() const { return m_cd != iconv_t(-1); }
    iconv_t handle() const { return m_cd; }

private:
    iconv_t m_cd;
};

// Windows-1252 byte by byte as the C library's converter reads it; a byte it leaves undefined is the code point
// of the same value, as Windows does. None without the converter.
std::optional<std::array<char16_t, 256>> tabelaWindows1252()
{
    Iconv cd("UTF-16LE", iconvName(CodePage::Windows1252));
    if (!cd.valid())
        return std::nullopt;
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 256; ++b)
    {
        char in1 = char(b);
        char *in = &in1;
        size_t inLeft = 1;
        char16_t res[2];
        char *o = reinterpret_cast<char *>(res);
        size_t outLeft = sizeof res;
        if (b < 0x80 || iconv(cd.handle(), &in, &inLeft, &o, &outLeft) == size_t(-1))
        {
            iconv(cd.handle(), nullptr, nullptr, nullptr, nullptr);
            t[b] = char16_t(b);
        }
        else
            t[b] = qFromLittleEndian(res[0]);
    }
    return t;
}
}

namespace codepage
{
QByteArray encode(const QString &text, CodePage cp)
{
    if (cp == CodePage::Utf8)
        return text.toUtf8();
    Iconv cd(iconvName(cp), "UTF-16LE");
    if (!cd.valid())
        return text.toLatin1();
    QByteArray out;
    out.reserve(text.size());
    const char16_t *units = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;)
    {
        // ASCII is the same in every code page here: no conversion call per character
        if (units[i] < 0x80)
        {
            out.append(char(units[i]));
            ++i;
            continue;
        }
        // The five bytes Windows-1252 leaves undefined read back as U+0081 etc.: write them back unchanged.
        if (cp == CodePage::Windows1252 && isCp1252Hole(units[i]))
        {
            out.append(char(units[i]));
            ++i;
            continue;
        }
        // a pair only when both halves are there: a lone half must not take the next character (a line end) with it
        const qsizetype len =
            (QChar::isHighSurrogate(units[i]) && i + 1 < n && QChar::isLowSurrogate(units[i + 1])) ? 2 : 1;
        char16_t buf[2] = {qToLittleEndian(units[i]), len == 2 ? qToLittleEndian(units[i + 1]) : char16_t(0)};
        char *in = reinterpret_cast<char *>(buf);
        size_t inLeft = size_t(len) * 2;
        char res[8];
        char *o = res;
        size_t outLeft = sizeof res;
        if (iconv(cd.handle(), &in, &inLeft, &o, &outLeft) == size_t(-1))
        {
            // what the code page lacks is replaced as every text leaving the program is
            iconv(cd.handle(), nullptr, nullptr, nullptr, nullptr);
            const char32_t c = len == 2 ? QChar::surrogateToUcs4(units[i], units[i + 1]) : char32_t(units[i]);
            const QString s = saida::substituto(c, cp == CodePage::Latin1 ? saida::Repertorio::Latin1
                                                                          : saida::Repertorio::Windows1252);
            // the replacement holds only characters the code page has: no second round of replacing
            out.append(encode(s, cp));
        }
        else
            out.append(res, o - res);
        i += len;
    }
    return out;
}

QString decodeBom(const QByteArray &bytes, CodePage cp)
{
    const qsizetype bom = bomLength(bytes.constData(), bytes.size());
    return bom > 0 ? QString::fromUtf8(bytes.constData() + bom, bytes.size() - bom) : decode(bytes, cp);
}

qsizetype bomLength(const char *bytes, qsizetype n)
{
    return n >= 3 && std::memcmp(bytes, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
}

QString decode(const QByteArray &bytes, CodePage cp)
{
    QString out;
    decodeInto(bytes.constData(), bytes.size(), cp, out);
    return out;
}

void decodeInto(const char *bytes, qsizetype n, CodePage cp, QString &out)
{
    if (cp == CodePage::Utf8)
    {
        out = QString::fromUtf8(bytes, n);
        return;
    }
    if (cp == CodePage::Latin1)
    {
        out = QString::fromLatin1(bytes, n);
        return;
    }
    // one character per byte: a table of the converter's answers, so a file costs no conversion call per byte
    static const std::optional<std::array<char16_t, 256>> tabela = tabelaWindows1252();
    if (!tabela)
    {
        out = QString::fromLatin1(bytes, n);
        return;
    }
    out.resize(n);
    QChar *d = out.data();
    for (qsizetype i = 0; i < n; ++i)
        d[i] = QChar((*tabela)[static_cast<unsigned char>(bytes[i])]);
}

}
