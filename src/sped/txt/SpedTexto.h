#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>
#include <iosfwd>
#include <string>
#include <vector>

namespace sped
{
// The byte buffer a line is built in: appends of a few bytes stay inline, with no terminator to keep.
class Linha
{
public:
    void clear() { m_n = 0; }
    size_t size() const { return m_n; }
    const char *data() const { return m_buf.data(); }
    char *data() { return m_buf.data(); }
    // Room for k more bytes at the end; avanca(k) then takes them into the line.
    char *reserva(size_t k)
    {
        if (m_n + k > m_buf.size())
            cresce(k);
        return m_buf.data() + m_n;
    }
    void avanca(size_t k) { m_n += k; }
    void resize(size_t n) { m_n = n < m_n ? n : m_n; }

    void push_back(char c)
    {
        *reserva(1) = c;
        ++m_n;
    }
    Linha &operator+=(char c)
    {
        push_back(c);
        return *this;
    }
    void append(const char *p, size_t k)
    {
        char *o = reserva(k);
        for (size_t i = 0; i < k; ++i)
            o[i] = p[i];
        m_n += k;
    }
    void append(const char *p, const char *e) { append(p, size_t(e - p)); }
    void append(size_t k, char c)
    {
        char *o = reserva(k);
        for (size_t i = 0; i < k; ++i)
            o[i] = c;
        m_n += k;
    }
    Linha &operator+=(const std::string &s)
    {
        append(s.data(), s.size());
        return *this;
    }
    Linha &operator+=(const char *s)
    {
        while (*s)
            push_back(*s++);
        return *this;
    }

private:
    void cresce(size_t k) { m_buf.resize(std::max<size_t>({m_buf.size() * 2, m_n + k, 256})); }

    std::string m_buf;
    size_t m_n = 0;
};

// Appends the Windows-1252 bytes of n UTF-16 units; characters the code page cannot hold become "?" (a surrogate
// pair becomes one "?"). The table comes from the platform's code-page conversion, built once.
void ansiAppend(std::string &out, const char16_t *u, qsizetype n);
inline void ansiAppend(std::string &out, const QString &s)
{
    ansiAppend(out, reinterpret_cast<const char16_t *>(s.constData()), s.size());
}
void ansiAppend(Linha &out, const char16_t *u, qsizetype n);
inline void ansiAppend(Linha &out, const QString &s)
{
    ansiAppend(out, reinterpret_cast<const char16_t *>(s.constData()), s.size());
}
QByteArray ansiBytes(const QString &text);
// Bytes of U+0080..U+00FF ("?" where the code page has none).
const char *latin1252();
}

// The line buffer of a SPED writer: lines as the file will hold them (Windows-1252, each followed by CR LF).
// Reading a line back gives its text as the file holds it.
class TSpedLinhas
{
public:
    qsizetype size() const { return qsizetype(m_inicio.size()); }
    qsizetype count() const { return size(); }
    bool isEmpty() const { return m_inicio.empty(); }
    void clear()
    {
        m_bytes.clear();
        m_inicio.clear();
    }

    void append(const QString &line);
    // A line built in place: its bytes go after the last line from `inicio` on (the buffer's size when it began);
    // fechaLinha ends it with its line break.
    sped::Linha &buffer() { return m_bytes; }
    void fechaLinha(size_t inicio)
    {
        m_inicio.push_back(inicio);
        m_bytes.append("\r\n", 2);
    }

    QString at(qsizetype i) const;
    QString operator[](qsizetype i) const { return at(i); }
    QString last() const { return at(size() - 1); }
    QStringList toStringList() const;
    operator QStringList() const { return toStringList(); }
    void setLines(const QStringList &lines);

    // Every line followed by CR LF: the bytes a flush writes.
    const char *bytes() const { return m_bytes.data(); }
    size_t tamanho() const { return m_bytes.size(); }

    friend bool operator==(const TSpedLinhas &a, const QStringList &b) { return a.toStringList() == b; }
    friend void PrintTo(const TSpedLinhas &l, std::ostream *os);

private:
    sped::Linha m_bytes;
    std::vector<size_t> m_inicio;
};
