#pragma once

namespace pricing
{
// Registers every window of the price editors under its class name.
void registraJanelas();
}
