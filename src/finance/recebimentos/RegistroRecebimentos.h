#pragma once

namespace finance
{
// The hand-typed receivable titles, batch and customer receipt and receipt reversal windows, with their look-ups.
void registraRecebimentos();
} // namespace finance
