/*
 * Builds paths to files in the program's folder, which comes from the environment, from Qt or from
 * the running executable's /proc link.
 */
#include "platform/sys/ProgramDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace programdir
{
QString path()
{
    QString dir = qEnvironmentVariable("VELQUOR_HOME");
    if (dir.isEmpty())
    {
        // applicationDirPath() needs an application object; the /proc link also works before one
        // exists.
        if (QCoreApplication::instance())
            dir = QCoreApplication::applicationDirPath();
        else
            dir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
    }
    dir = QDir::cleanPath(dir);
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir;
}

QString file(const QString &name)
{
    // Directory parts of name are dropped: "a/b.ini" becomes "b.ini" in the folder.
    return path() + QFileInfo(name).fileName();
}
}
