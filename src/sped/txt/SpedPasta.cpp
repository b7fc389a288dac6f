/*
 * Looks up the SPED folder in the settings file on every call.
 */
#include "sped/txt/SpedPasta.h"

#include "platform/sys/IniFile.h"
#include "platform/sys/ProgramDir.h"

namespace sped
{
QString pastaSped()
{
    const IniFile ini(programdir::file(QStringLiteral("Config_Velquor.Ini")));
    QString pasta = ini.readString(QStringLiteral("Sped"), QStringLiteral("Pasta"));
    // A key that is present but empty also takes the default.
    if (pasta.isEmpty())
        pasta = programdir::path() + QStringLiteral("Sped/");
    if (!pasta.endsWith(u'/'))
        pasta += u'/';
    return pasta;
}
}
