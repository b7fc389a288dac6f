#pragma once

namespace receipt
{
// Registers every window of goods receipt under its class name.
void registraJanelas();
}
