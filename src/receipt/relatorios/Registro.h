#pragma once

namespace receipt::relatorios
{
// Registers the receipt mirrors and the entry/exit reports under their class names.
void registraJanelas();
}
