#pragma once

namespace sales
{
// Every sales window under its class name.
void registraJanelas();
} // namespace sales
