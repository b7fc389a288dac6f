#pragma once

namespace stock
{
// Every stock window under its class name.
void registraJanelas();
} // namespace stock
