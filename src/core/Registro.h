#pragma once

// The one registration function of the core folder: every window of the core layer under its class name.
namespace core
{
void registraJanelas();
}
