#pragma once

namespace pos
{
// Every window of the terminal exchange under its class name.
void registraJanelas();
} // namespace pos
