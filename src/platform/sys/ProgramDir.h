#pragma once

#include <QString>

namespace programdir
{
// Folder of the program file with a trailing "/"; the environment variable VELQUOR_HOME overrides it.
QString path();
// path() + name, with name taken as a plain file name inside that folder.
QString file(const QString &name);
}
