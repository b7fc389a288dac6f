#pragma once

namespace fiscal
{
// Registers every window of the fiscal revision under its class name.
void registraJanelas();
}
