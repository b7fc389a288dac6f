#pragma once

// The one registration function of the registries folder: every window of the registries under its class name.
namespace registries
{
void registraJanelas();
}
