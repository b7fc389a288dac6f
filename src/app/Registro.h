#pragma once

// The one registration function of the application folder: its windows under their class names.
namespace app
{
void registraJanelas();
}
