#pragma once

namespace finance
{
// The payment authorisation, single and batch payment and reversal windows, with their look-ups.
void registraPagamentos();
} // namespace finance
