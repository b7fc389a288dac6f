#pragma once

namespace receipt::xml
{
// Registers the XML receipt's windows under their class names.
void registraJanelas();
}
