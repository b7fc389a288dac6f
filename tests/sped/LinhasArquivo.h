#pragma once

#include "support/TestFiles.h"

#include <QString>
#include <QStringList>

// What the SPED file tests read: their fixtures and the files they write.
namespace testsped
{
// A file of the SPED fixtures folder.
inline QByteArray fixture(const char *name)
{
    return testfiles::readBytes(qEnvironmentVariable("VELQUOR_FIXTURES") + QStringLiteral("/sped/") +
                                QLatin1String(name));
}

// The file's lines, without their CR LF.
inline QStringList linesOf(const QString &path)
{
    QStringList lines = QString::fromLatin1(testfiles::readBytes(path)).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The register of each line ("0000", "C100", ...).
inline QStringList regsOf(const QStringList &lines)
{
    QStringList out;
    for (const QString &l : lines)
        out << l.section(u'|', 1, 1);
    return out;
}
} // namespace testsped
