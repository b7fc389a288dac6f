#pragma once

#include "platform/sys/CodePage.h"

#include <QFileDevice>
#include <QStringList>
#include <optional>

// Line files in a given code page and line end. Writes go to a temporary name in the same folder and replace
// the old file only when complete.
namespace textfile
{
// Lines split on CR LF, LF or a lone CR; a final line end adds no empty line. nullopt when unreadable.
std::optional<QStringList> readLines(const QString &path, CodePage cp, QString *error = nullptr);
std::optional<QString> readAll(const QString &path, CodePage cp, QString *error = nullptr);
// The same split of a text already read.
QStringList splitLines(const QString &text);

// Every line is closed by the line end.
bool writeLines(const QString &path, const QStringList &lines, CodePage cp, LineEnd le, QString *error = nullptr,
                QFileDevice::Permissions permissions = {});
bool writeAll(const QString &path, const QString &text, CodePage cp, QString *error = nullptr,
              QFileDevice::Permissions permissions = {});
// The bytes as given, under a temporary name replaced only when complete.
bool writeBytes(const QString &path, const QByteArray &bytes, QString *error = nullptr,
                QFileDevice::Permissions permissions = {});

QString lineEndText(LineEnd le);
}
