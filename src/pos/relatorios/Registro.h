#pragma once

namespace pos::relatorios
{
// The revenue, hour-band, operator and over/short windows and the closing reports, by class name.
void registraJanelas();
}
