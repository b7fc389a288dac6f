#pragma once

namespace sped::geracao
{
// Every SPED window under its class name.
void registraJanelas();
} // namespace sped::geracao
