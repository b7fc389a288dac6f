#pragma once

namespace purchasing
{
// Every purchase-order window under its class name.
void registraJanelas();
} // namespace purchasing
