/*
 * Reads and writes whole files, converting between text and bytes through the code page functions.
 * Reading by lines goes through readAll and then splitLines; writing goes from writeLines to
 * writeAll to writeBytes, the one place that touches the disk. Failure comes back as nullopt or
 * false, with the reason in error when the caller passed a pointer.
 */
#include "platform/sys/TextFile.h"

#include <QFile>
#include <QSaveFile>

namespace textfile
{
QString lineEndText(LineEnd le)
{
    return le == LineEnd::CrLf ? QStringLiteral("\r\n") : QStringLiteral("\n");
}

std::optional<QString> readAll(const QString &path, CodePage cp, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
    {
        if (error)
            *error = f.errorString();
        return std::nullopt;
    }
    return codepage::decode(f.readAll(), cp);
}

std::optional<QStringList> readLines(const QString &path, CodePage cp, QString *error)
{
    const auto text = readAll(path, cp, error);
    if (!text)
        return std::nullopt;
    return splitLines(*text);
}

QStringList splitLines(const QString &t)
{
    QStringList lines;
    QString cur;
    for (qsizetype i = 0; i < t.size(); ++i)
    {
        const QChar c = t[i];
        if (c == u'\r' || c == u'\n')
        {
            lines << cur;
            cur.clear();
            // The LF of a CR LF pair is skipped, or it would count as a second, empty line.
            if (c == u'\r' && i + 1 < t.size() && t[i + 1] == u'\n')
                ++i;
        }
        else
            cur += c;
    }
    // "a\n\nb\n" gives "a", "" and "b": empty lines inside the text are kept, but nothing is added
    // after the last line end.
    if (!cur.isEmpty())
        lines << cur;
    return lines;
}

bool writeAll(const QString &path, const QString &text, CodePage cp, QString *error,
              QFileDevice::Permissions permissions)
{
    return writeBytes(path, codepage::encode(text, cp), error, permissions);
}

bool writeBytes(const QString &path, const QByteArray &bytes, QString *error, QFileDevice::Permissions permissions)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
    {
        if (error)
            *error = f.errorString();
        return false;
    }
    // Restricting the temporary file before anything is written keeps a secret from ever being readable.
    if (permissions != QFileDevice::Permissions{} && !f.setPermissions(permissions))
    {
        if (error)
            *error = f.errorString();
        // Cancelling discards the temporary file and leaves the one at path as it was.
        f.cancelWriting();
        return false;
    }
    // A short write skips commit(), so the incomplete temporary file does not replace the old one;
    // it is discarded when f is destroyed.
    if (f.write(bytes) != bytes.size() || !f.commit())
    {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

bool writeLines(const QString &path, const QStringList &lines, CodePage cp, LineEnd le, QString *error,
                QFileDevice::Permissions permissions)
{
    const QString eol = lineEndText(le);
    QString text;
    for (const QString &line : lines)
        text += line + eol;
    return writeAll(path, text, cp, error, permissions);
}
}
