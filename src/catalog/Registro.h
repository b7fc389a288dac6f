#pragma once

namespace catalog
{
// Every window of the catalog under its class name.
void registraJanelas();
} // namespace catalog
