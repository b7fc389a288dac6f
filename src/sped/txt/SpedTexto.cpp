#include "sped/txt/SpedTexto.h"

#include "platform/sys/CodePage.h"
#include "platform/sys/TextoSaida.h"

#include <QByteArray>
#include <algorithm>
#include <array>
#include <ostream>

namespace sped
{
namespace
{
// Byte of every character of U+0080..U+00FF, and the few characters above it that Windows-1252 holds.
struct Tabela1252
{
    std::array<char, 128> latin{};
    std::vector<std::pair<char16_t, char>> outros;

    Tabela1252()
    {
        latin.fill('?');
        QByteArray altos;
        for (int b = 0x80; b <= 0xFF; ++b)
            altos.append(char(b));
        // The characters the code page's upper half stands for, then their bytes back through the same conversion:
        // a character the conversion refuses keeps "?".
        const QString chars = codepage::decode(altos, CodePage::Windows1252);
        for (QChar c : chars)
        {
            const QByteArray enc = codepage::encode(QString(c), CodePage::Windows1252);
            if (enc.size() != 1 || enc[0] == '?')
                continue;
            if (c.unicode() >= 0x80 && c.unicode() <= 0xFF)
                latin[c.unicode() - 0x80] = enc[0];
            else if (c.unicode() > 0xFF)
                outros.emplace_back(c.unicode(), enc[0]);
        }
        std::sort(outros.begin(), outros.end());
    }

    char byte(char16_t c) const
    {
        if (c <= 0xFF)
            return latin[c - 0x80];
        const auto it = std::lower_bound(outros.begin(), outros.end(), c,
                                         [](const std::pair<char16_t, char> &p, char16_t k) { return p.first < k; });
        return it != outros.end() && it->first == c ? it->second : '?';
    }
};

const Tabela1252 &tabela()
{
    static const Tabela1252 t;
    return t;
}
}

namespace
{
// Writes the n units' bytes from o on (at most n bytes); answers the end.
char *ansiEscreve(char *o, const char16_t *u, qsizetype n)
{
    qsizetype i = 0;
    // ASCII runs are copied byte by byte; the table is only reached for the rest.
    for (; i < n && u[i] < 0x80; ++i)
        *o++ = char(u[i]);
    if (i == n)
        return o;
    const Tabela1252 &t = tabela();
    for (; i < n; ++i)
    {
        const char16_t c = u[i];
        if (c < 0x80)
            *o++ = char(c);
        else if (QChar::isSurrogate(c))
        {
            *o++ = '?';
            if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(u[i + 1]))
                ++i;
        }
        else
            *o++ = t.byte(c);
    }
    return o;
}
}

namespace
{
// A character the code page lacks (or a surrogate): the text then goes through the rule of text leaving the
// program before it is written, so it is replaced as in every other file.
bool foraDoCodigo(const char16_t *u, qsizetype n)
{
    qsizetype i = 0;
    for (; i < n && u[i] < 0x80; ++i)
    {
    }
    if (i == n)
        return false;
    const Tabela1252 &t = tabela();
    for (; i < n; ++i)
        if (u[i] >= 0x80 && (QChar::isSurrogate(u[i]) || t.byte(u[i]) == '?'))
            return true;
    return false;
}
}

void ansiAppend(std::string &out, const char16_t *u, qsizetype n)
{
    if (foraDoCodigo(u, n))
    {
        const QString c = saida::converte(QStringView(u, n), saida::Repertorio::Windows1252);
        ansiAppend(out, reinterpret_cast<const char16_t *>(c.constData()), c.size());
        return;
    }
    const size_t base = out.size();
    out.resize(base + size_t(n));
    char *e = ansiEscreve(out.data() + base, u, n);
    out.resize(size_t(e - out.data()));
}

void ansiAppend(Linha &out, const char16_t *u, qsizetype n)
{
    if (foraDoCodigo(u, n))
    {
        const QString c = saida::converte(QStringView(u, n), saida::Repertorio::Windows1252);
        ansiAppend(out, reinterpret_cast<const char16_t *>(c.constData()), c.size());
        return;
    }
    char *o = out.reserva(size_t(n));
    out.avanca(size_t(ansiEscreve(o, u, n) - o));
}

const char *latin1252()
{
    return tabela().latin.data();
}

QByteArray ansiBytes(const QString &text)
{
    std::string s;
    ansiAppend(s, text);
    return QByteArray(s.data(), qsizetype(s.size()));
}
}

void TSpedLinhas::append(const QString &line)
{
    const size_t inicio = m_bytes.size();
    sped::ansiAppend(m_bytes, line);
    fechaLinha(inicio);
}

QString TSpedLinhas::at(qsizetype i) const
{
    const size_t b = m_inicio.at(size_t(i));
    const size_t e = (size_t(i) + 1 < m_inicio.size() ? m_inicio[size_t(i) + 1] : m_bytes.size()) - 2;
    return codepage::decode(QByteArray(m_bytes.data() + b, qsizetype(e - b)), CodePage::Windows1252);
}

QStringList TSpedLinhas::toStringList() const
{
    QStringList out;
    out.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        out << at(i);
    return out;
}

void TSpedLinhas::setLines(const QStringList &lines)
{
    clear();
    for (const QString &l : lines)
        append(l);
}

void PrintTo(const TSpedLinhas &l, std::ostream *os)
{
    *os << l.toStringList().join(QStringLiteral("\n")).toStdString();
}
