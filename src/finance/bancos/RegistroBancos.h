#pragma once

namespace finance
{
// The bank-movement, history-code and cheque windows under their class names.
void registraBancos();
} // namespace finance
