#pragma once

#include <QString>
#include <QStringList>
#include <iosfwd>
#include <string>
#include <vector>

namespace sped
{
// Appends the Windows-1252 bytes of n UTF-16 units; characters the code page cannot hold become "?" (a surrogate
// pair becomes one "?"). The table comes from the platform's code-page conversion, built once.
void ansiAppend(std::string &out, const char16_t *u, qsizetype n);
inline void ansiAppend(std::string &out, const QString &s)
{
    ansiAppend(out, reinterpret_cast<const char16_t *>(s.utf16()), s.size());
}
QByteArray ansiBytes(const QString &text);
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
    // One line of bytes already in the file's code page, without its line break.
    void appendBytes(const char *data, size_t n)
    {
        m_inicio.push_back(m_bytes.size());
        m_bytes.append(data, n);
        m_bytes.append("\r\n", 2);
    }

    QString at(qsizetype i) const;
    QString operator[](qsizetype i) const { return at(i); }
    QString last() const { return at(size() - 1); }
    QStringList toStringList() const;
    operator QStringList() const { return toStringList(); }
    void setLines(const QStringList &lines);

    // Every line followed by CR LF: the bytes a flush writes.
    const std::string &bytes() const { return m_bytes; }

    friend bool operator==(const TSpedLinhas &a, const QStringList &b) { return a.toStringList() == b; }
    friend void PrintTo(const TSpedLinhas &l, std::ostream *os);

private:
    std::string m_bytes;
    std::vector<size_t> m_inicio;
};
