#pragma once

#include <QString>

namespace sped
{
// Folder of the SPED files: key "Pasta" of section "Sped" in Config_Velquor.Ini, by default the folder "Sped"
// beside the program. Always ends with "/".
QString pastaSped();
}
