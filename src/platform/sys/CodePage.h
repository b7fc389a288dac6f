#pragma once

#include <QByteArray>
#include <QString>

enum class CodePage
{
    Windows1252,
    Latin1,
    Utf8
};

enum class LineEnd
{
    CrLf,
    Lf
};

namespace codepage
{
// Characters the code page cannot hold become "?".
QByteArray encode(const QString &text, CodePage cp);
// Bytes the code page leaves undefined map to the code point of the same value, as Windows does.
QString decode(const QByteArray &bytes, CodePage cp);
// As decode, but a file that starts with the UTF-8 byte order mark (Notepad's "UTF-8") is read as UTF-8 without it.
QString decodeBom(const QByteArray &bytes, CodePage cp);
// The length of the UTF-8 byte order mark the bytes start with: 3, or 0 without it (or when fewer than 3 bytes).
qsizetype bomLength(const char *bytes, qsizetype n);
// As decode, into `out` (replaced), for a piece of a file read a block at a time.
void decodeInto(const char *bytes, qsizetype n, CodePage cp, QString &out);
}
