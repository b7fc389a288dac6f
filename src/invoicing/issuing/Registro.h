#pragma once

namespace nfe::issuing
{
// Every NF-e issuing window under its class name.
void registraJanelas();
} // namespace nfe::issuing
