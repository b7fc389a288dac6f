#pragma once

namespace pos::recepcao
{
// The reception, end-of-day and their viewer windows under their class names.
void registraJanelas();
} // namespace pos::recepcao
