#pragma once

namespace reports
{
// Every report window under its class name.
void registraJanelas();
} // namespace reports
