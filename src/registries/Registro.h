#pragma once

namespace registries
{
// Every window of the registries under its class name.
void registraJanelas();
} // namespace registries
