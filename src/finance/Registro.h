#pragma once

namespace finance
{
// Every payables, receivables, banks and cards window under its class name.
void registraJanelas();
} // namespace finance
