#pragma once

namespace finance
{
// The voucher and agreement windows under their class names.
void registraConvenios();
} // namespace finance
