#pragma once

namespace registries
{
// Every window of the registries under its class name.
void registraJanelas();
// One per area of the folder.
void registraFiscal();
} // namespace registries
