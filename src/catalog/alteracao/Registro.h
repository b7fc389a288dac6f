#pragma once

namespace catalog::alteracao
{
// The product alteration windows, by class name.
void registraJanelas();
} // namespace catalog::alteracao
