#include "platform/sys/CodePage.h"

#include <QtEndian>
#include <cerrno>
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
            iconv(cd.handle(), nullptr, nullptr, nullptr, nullptr);
            out.append('?');
        }
        else
            out.append(res, o - res);
        i += len;
    }
    return out;
}

QString decodeBom(const QByteArray &bytes, CodePage cp)
{
    static const QByteArray Bom("\xEF\xBB\xBF");
    return bytes.startsWith(Bom) ? QString::fromUtf8(bytes.mid(Bom.size())) : decode(bytes, cp);
}

QString decode(const QByteArray &bytes, CodePage cp)
{
    if (cp == CodePage::Utf8)
        return QString::fromUtf8(bytes);
    if (cp == CodePage::Latin1)
        return QString::fromLatin1(bytes);
    Iconv cd("UTF-16LE", iconvName(cp));
    if (!cd.valid())
        return QString::fromLatin1(bytes);
    QString out;
    out.reserve(bytes.size());
    for (const char ch : bytes)
    {
        const unsigned char b = static_cast<unsigned char>(ch);
        if (b < 0x80)
        {
            out.append(QChar(b));
            continue;
        }
        char in1 = ch;
        char *in = &in1;
        size_t inLeft = 1;
        char16_t res[2];
        char *o = reinterpret_cast<char *>(res);
        size_t outLeft = sizeof res;
        if (iconv(cd.handle(), &in, &inLeft, &o, &outLeft) == size_t(-1))
        {
            iconv(cd.handle(), nullptr, nullptr, nullptr, nullptr);
            out.append(QChar(b));
        }
        else
            out.append(QChar(qFromLittleEndian(res[0])));
    }
    return out;
}
}
